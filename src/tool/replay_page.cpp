/*
 * Renders a ReplayRecord as one HTML page. The field picture holds only definitions, one per
 * square kind and per jewel kind. recordData writes the start field, the next jewels and every
 * move's passes as JSON, naming cells by column-major indices. The embedded kReplayScript and
 * kReplayStyle read and style this data. A score chart with a movable marker line and controls
 * bounded to the held moves complete the page.
 */
#include "tool/replay_page.h"

#include <algorithm>
#include <cmath>

#include "level/level.h"
#include "tool/chart_frame.h"
#include "tool/replay_page_parts.h"
#include "tool/svg.h"
#include "tool/svg_document.h"

namespace {

constexpr double kCell = kPictureCellSize;
constexpr double kMargin = 16.0;
constexpr double kFieldTop = kMargin + kCell + 12.0;
// The score chart under the field.
constexpr double kChartWidth = 720.0;
constexpr double kChartLeft = 72.0;
constexpr double kChartRight = kChartWidth - 16.0;
constexpr double kChartTop = 12.0;
constexpr double kChartBottom = 132.0;
constexpr std::size_t kMostChartPoints = 1000;

// Jewel kinds are numbered from 0 up to kJewelKinds, which is excluded.
bool isJewel(Cell cell) { return cell < kJewelKinds; }

// A cell as the page's data spells it: the kind's digit, "." empty, "x" rock.
char cellLetter(Cell cell) {
    if (isJewel(cell)) return static_cast<char>('0' + cell);
    // Every non-jewel other than kRock is spelled '.'.
    return cell == kRock ? 'x' : '.';
}

// Column-major: with 8 rows, column 2 row 3 gives 2*8+3 = 19. Every column uses rowCount rows,
// matching the rowCount letters that recordData writes per column.
std::uint32_t cellIndex(std::uint32_t column, std::uint32_t row) { return column * Level.rowCount + row; }

// The field's picture without its cells: each square and jewel of show's
// picture once, which the script places for every cell, as the cells of a
// 50x50 field drawn out would outweigh a thousand moves.
std::string fieldSvg() {
    const double width = 2 * kMargin + Level.columnCount * kCell;
    const double height = kFieldTop + Level.rowCount * kCell + kMargin;
    std::string svg = formatted(
        "<svg id=\"field\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
        "%.0f\">\n<defs>\n",
        width, height, width, height);
    for (const char* square : {"space", "next-space", "rock"})
        svg += formatted("<g id=\"square-%s\">", square) + cellSquare(0.0, 0.0, square) + "</g>\n";
    for (Cell kind = 0; kind < kJewelKinds; ++kind)
        svg += formatted("<g id=\"jewel-%u\">", static_cast<unsigned>(kind)) +
               jewelShape(kind, kCell / 2, kCell / 2, "jewel") + "</g>\n";
    return svg + "</defs>\n</svg>\n";
}

// Reads the last pass, so the move must have at least one.
std::uint32_t scoreAfter(const MovePhases& move) { return move.passes.back().scoreAfterClearing; }

double chartX(double moveIndex, std::size_t moveCount) {
    // Spreads indices 0 to count over 72 to 704: with 4 moves, index 2 lands at 72 + 632*2/4 =
    // 388. With no moves the divisor is 1, so the single point sits at the left edge.
    return kChartLeft + (kChartRight - kChartLeft) * moveIndex / std::max<std::size_t>(moveCount, 1);
}

// The game's score over the moves the page holds, on an axis of round steps
// around it, with a marker that the script moves to the move shown.
std::string scoreChartSvg(const ReplayRecord& record) {
    const std::size_t count = record.moves.size();
    const auto scoreAt = [&](std::size_t index) {
        // Index 0 is the page's start score, and index i is the score after the i-th held move.
        return static_cast<double>(index == 0 ? record.start.score : scoreAfter(record.moves[index - 1]));
    };
    const double step = roundAxis(scoreAt(count) - scoreAt(0)).step;
    const double bottom = std::floor(scoreAt(0) / step) * step;
    // The axis runs from the start score rounded down to a whole step up to the end score rounded
    // up: with a step of 1000, 1234 to 5678 gives 1000 to 6000. A score that does not grow still
    // gets an axis one step tall.
    const double top = std::max(std::ceil(scoreAt(count) / step) * step, bottom + step);
    const auto y = [&](double score) {
        return kChartBottom - (kChartBottom - kChartTop) * (score - bottom) / (top - bottom);
    };
    const double height = kChartBottom + 34.0;
    std::string svg = formatted(
        "<svg id=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
        "%.0f\">\n",
        kChartWidth, height, kChartWidth, height);
    // Half a step of slack keeps the top line when repeated additions overshoot top by a rounding
    // error.
    for (double value = bottom; value <= top + step / 2; value += step) {
        svg += formatted("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#dcd6ca\"/>\n", kChartLeft,
                         y(value), kChartRight, y(value));
        svg += chartText(kChartLeft - 6.0, y(value) + 4.0, compactNumber(value), "end");
    }
    // Ticks at whole moves only, however few the page holds.
    const double moveStep = std::max(1.0, roundAxis(static_cast<double>(count)).step);
    for (double value = 0.0; value <= count + 0.5; value += moveStep)
        svg += chartText(chartX(value, count), kChartBottom + 16.0, compactNumber(record.firstMove + value), "middle");
    svg += chartText((kChartLeft + kChartRight) / 2, kChartBottom + 30.0, "the game's score over the moves played",
                     "middle");
    // At most about kMostChartPoints points: the score only grows, so a sample keeps its shape.
    const std::size_t sample = std::max<std::size_t>(1, (count + kMostChartPoints - 1) / kMostChartPoints);
    std::string points;
    // The min clamp makes the last point index count, so the line always ends at the final score.
    // With no moves, the single point at index 0 ends the loop.
    for (std::size_t index = 0;; index = std::min(index + sample, count)) {
        points += formatted("%.1f,%.1f ", chartX(static_cast<double>(index), count), y(scoreAt(index)));
        if (index == count) break;
    }
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"2\"/>\n";
    svg += formatted(
        "<line id=\"marker\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#d62728\" "
        "stroke-width=\"2\"/>\n",
        kChartLeft, kChartTop, kChartLeft, kChartBottom);
    return svg + "</svg>\n";
}

std::string quoted(const std::vector<Cell>& cells) {
    std::string text = "\"";
    for (const Cell cell : cells) text += cellLetter(cell);
    return text + "\"";
}

// A move as data: its line, the indices of its two cells, its passes (the
// score after the clearing, the cells cleared, the columns refilled: column,
// top cells, next jewel or -1) and whether its cascade was cut off.
std::string moveData(const MovePhases& phases) {
    const Move& move = phases.move;
    const Move other = neighbourOf(move);
    std::string data = formatted("[\"%u %u %c\",%u,%u,[", move.column, move.row, kDirectionLetters[move.direction],
                                 cellIndex(move.column, move.row), cellIndex(other.column, other.row));
    for (std::size_t p = 0; p < phases.passes.size(); ++p) {
        const CascadePass& pass = phases.passes[p];
        // Each pass is written as [score, cleared indices, refilled columns], with passes
        // separated by commas.
        data += formatted("%s[%u,[", p == 0 ? "" : ",", pass.scoreAfterClearing);
        for (std::size_t c = 0; c < pass.cleared.size(); ++c)
            data += formatted("%s%u", c == 0 ? "" : ",", cellIndex(pass.cleared[c].column, pass.cleared[c].row));
        data += "],[";
        for (std::size_t c = 0; c < pass.refilled.size(); ++c) {
            const RefilledColumn& refilled = pass.refilled[c];
            data += formatted("%s[%u,%s,%d]", c == 0 ? "" : ",", refilled.column, quoted(refilled.topCells).c_str(),
                              refilled.nextJewel ? static_cast<int>(*refilled.nextJewel) : -1);
        }
        data += "]]";
    }
    // The cut-off flag closes the move as 1 or 0.
    return data + (phases.cutOff ? "],1]" : "],0]");
}

std::string recordData(const ReplayRecord& record) {
    std::string data = formatted(
        "{\"columns\":%u,\"rows\":%u,\"first\":%u,\"startScore\":%u,\"startPoints\":%u,"
        "\"cell\":%.1f,\"margin\":%.1f,\"fieldTop\":%.1f,\"chart\":[%.1f,%.1f],\"start\":[",
        Level.columnCount, Level.rowCount, record.firstMove, record.start.score, record.pointsBeforeStart, kCell,
        kMargin, kFieldTop, kChartLeft, kChartRight);
    for (std::uint32_t column = 0; column < Level.columnCount; ++column) {
        std::vector<Cell> cells;
        // Each column string has rowCount letters, so a letter's position matches the row part of
        // cellIndex.
        for (std::uint32_t row = 0; row < Level.rowCount; ++row) cells.push_back(cellOrRock(record.start, column, row));
        if (column > 0) data += ',';
        data += quoted(cells);
    }
    data += "],\"next\":[";
    for (std::uint32_t column = 0; column < Level.columnCount; ++column) {
        const std::optional<Cell> next = nextJewelOf(record.start, column);
        data += formatted("%s%d", column == 0 ? "" : ",", next ? static_cast<int>(*next) : -1);
    }
    data += "],\"moves\":[\n";
    for (std::size_t index = 0; index < record.moves.size(); ++index) {
        if (index > 0) data += ",\n";
        data += moveData(record.moves[index]);
    }
    return data + "]}";
}

std::string controls(const ReplayRecord& record) {
    const std::uint32_t last = record.firstMove + static_cast<std::uint32_t>(record.moves.size());
    // The slider and the number box both range from firstMove to the last move held, and both
    // start at firstMove.
    return formatted(
        "<div id=\"controls\">\n"
        "<button id=\"first\" title=\"The first move held (Home)\">|&#9664;</button>\n"
        "<button id=\"back\" title=\"One move back (left arrow)\">&#9664;</button>\n"
        "<button id=\"play\" title=\"Play or pause (space)\">play</button>\n"
        "<button id=\"forward\" title=\"One move forward (right arrow)\">&#9654;</button>\n"
        "<button id=\"last\" title=\"The last move held (End)\">&#9654;|</button>\n"
        "<input id=\"slider\" type=\"range\" min=\"%u\" max=\"%u\" value=\"%u\" aria-label=\"move\">\n"
        "<label>move <input id=\"jump\" type=\"number\" min=\"%u\" max=\"%u\" value=\"%u\"></label>\n"
        "<label>speed <select id=\"speed\" title=\"Faster and slower (+ and -)\">"
        "<option value=\"0.5\">1 move in 2 s</option><option value=\"1\" selected>1 move/s</option>"
        "<option value=\"3\">3 moves/s</option><option value=\"10\">10 moves/s, no phases</option>"
        "<option value=\"50\">50 moves/s, no phases</option><option value=\"250\">250 moves/s, no phases</option>"
        "</select></label>\n</div>\n",
        record.firstMove, last, record.firstMove, record.firstMove, last, record.firstMove);
}

}  // namespace

std::string replayPageHtml(const ReplayRecord& record) {
    const std::uint32_t last = record.firstMove + static_cast<std::uint32_t>(record.moves.size());
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>jewels replay: " + xmlEscaped(record.title) + "</title>\n";
    page += std::string("<style>\n") + kReplayStyle + "</style>\n</head>\n<body>\n";
    page += "<h1>" + xmlEscaped(record.title) + "</h1>\n";
    page += formatted(
        "<p class=\"summary\">Moves %u to %u of the %u the file holds; the game's score after all of them: %u.</p>\n",
        record.firstMove, last, record.movesInFile, record.scoreAtEnd);
    page += fieldSvg();
    // The readout starts at the page's first field: the moves played before it, its score, and the
    // points of move firstMove.
    page += formatted(
        "<p id=\"readout\">moves played <b id=\"move\">%u</b> &middot; score <b id=\"score\">%u</b> &middot; "
        "points of the move <b id=\"points\">%u</b> <span id=\"phase\"></span></p>\n",
        record.firstMove, record.start.score, record.pointsBeforeStart);
    page += controls(record);
    page += scoreChartSvg(record);
    page +=
        "<p class=\"keys\">Keys: space plays and pauses, the arrows step one move back and forth, Home and End go "
        "to the first and last move, + and - play faster and slower. Playing shows each move in its phases: the two "
        "cells exchanged, the cells "
        "each clearing takes, then the fall and refill of each pass of the cascade. A link to this page ending "
        "in #move=N opens it at move N.</p>\n";
    // The JSON sits in a script element of type application/json, which the browser does not run;
    // the page script reads it through its id.
    page += "<script id=\"replay-data\" type=\"application/json\">" + recordData(record) + "</script>\n";
    page += std::string("<script>\n") + kReplayScript + "</script>\n</body>\n</html>\n";
    return page;
}
