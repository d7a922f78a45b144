/*
 * Builds SVG markup as strings. boardSvg stacks three bands: the next jewel of each column at the
 * top margin, the field below a 12-unit gap, then a caption band. jewelShape and cellSquare draw
 * single pieces, placed by cell corners and centres 32 units apart; cellOrRock and nextJewelOf
 * read the game for them.
 */
#include "tool/svg.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "level/level.h"
#include "tool/svg_document.h"

namespace {

constexpr double kCellSize = kPictureCellSize;
constexpr double kMargin = 16.0;
constexpr double kGapBelowNextRow = 12.0;
constexpr double kCaptionHeight = 28.0;
constexpr double kJewelRadius = 12.0;

// A jewel is a regular polygon (or a star, when its inner corners sit closer in),
// or a circle when it has no corners.
struct JewelLook {
    const char* colour;
    unsigned corners;
    double turnDegrees;
    double innerRadiusShare;  // 1 for a plain polygon
};

// Indexed directly by a cell's kind in jewelShape, so a kind must be below kJewelKinds.
constexpr std::array<JewelLook, kJewelKinds> kJewelLooks = {{
    {"#e6194b", 0, 0.0, 1.0},    // red circle
    {"#4363d8", 4, 45.0, 1.0},   // blue square
    {"#3cb44b", 4, 0.0, 1.0},    // green diamond
    {"#f58231", 3, 0.0, 1.0},    // orange triangle
    {"#911eb4", 6, 0.0, 1.0},    // purple hexagon
    {"#ffe119", 5, 0.0, 0.45},   // yellow star
    {"#42d4f4", 3, 180.0, 1.0},  // cyan triangle, point down
    {"#f032e6", 5, 0.0, 1.0},    // magenta pentagon
    {"#9a6324", 8, 22.5, 1.0},   // brown octagon
    {"#469990", 4, 0.0, 0.4},    // teal four-pointed star
}};

struct Point {
    double x;
    double y;
};

std::string polygonPoints(const JewelLook& look, Point centre) {
    const bool isStar = look.innerRadiusShare < 1.0;
    // A star alternates outer and inner corners, doubling the points: the yellow star has 10, the
    // odd ones at 12 × 0.45 = 5.4 from the centre.
    const unsigned pointCount = isStar ? 2 * look.corners : look.corners;
    std::string points;
    for (unsigned i = 0; i < pointCount; ++i) {
        // SVG's y axis points down, so -90 degrees puts the first corner straight above the
        // centre; the blue square's 45-degree turn moves it to -45 degrees, giving flat sides
        // where the green diamond stands on a point.
        const double degrees = -90.0 + look.turnDegrees + 360.0 * i / pointCount;
        const double radius = isStar && i % 2 == 1 ? kJewelRadius * look.innerRadiusShare : kJewelRadius;
        const double radians = degrees * std::numbers::pi / 180.0;
        if (i > 0) points += ' ';
        points += formatted("%.1f,%.1f", centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians));
    }
    return points;
}

Point cellCorner(std::uint32_t column, double top, std::uint32_t row) {
    // Column 2, row 1 with top 60 gives (16 + 64, 60 + 32) = (80, 92).
    return {kMargin + column * kCellSize, top + row * kCellSize};
}

Point centreOf(Point corner) { return {corner.x + kCellSize / 2, corner.y + kCellSize / 2}; }

std::string nextJewelRow(const Game& game) {
    std::string row;
    for (std::uint32_t column = 0; column < Level.columnCount; ++column) {
        const std::optional<Cell> next = nextJewelOf(game, column);
        // A column with no supply leaves its place in the top row blank.
        if (!next) continue;
        const Point corner = cellCorner(column, kMargin, 0);
        row += cellSquare(corner.x, corner.y, "next-space");
        const Point centre = centreOf(corner);
        row += jewelShape(*next, centre.x, centre.y, "next");
    }
    return row;
}

std::string fieldCells(const Game& game, double fieldTop) {
    std::string cells;
    for (std::uint32_t row = 0; row < Level.rowCount; ++row) {
        for (std::uint32_t column = 0; column < Level.columnCount; ++column) {
            const Cell cell = cellOrRock(game, column, row);
            const Point corner = cellCorner(column, fieldTop, row);
            if (cell == kRock) {
                cells += cellSquare(corner.x, corner.y, "rock");
                continue;
            }
            cells += cellSquare(corner.x, corner.y, "space");
            const Point centre = centreOf(corner);
            // A value that is neither rock nor a jewel kind is drawn as an empty space.
            if (cell < kJewelKinds) cells += jewelShape(cell, centre.x, centre.y, "jewel");
        }
    }
    return cells;
}

}  // namespace

std::string jewelShape(Cell kind, double x, double y, const char* role) {
    const JewelLook& look = kJewelLooks[kind];
    const std::string paint = formatted("class=\"%s kind-%u\" fill=\"%s\" stroke=\"#222222\"", role,
                                        static_cast<unsigned>(kind), look.colour);
    if (look.corners == 0)
        return formatted("<circle %s cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\"/>\n", paint.c_str(), x, y, kJewelRadius);
    return "<polygon " + paint + " points=\"" + polygonPoints(look, {x, y}) + "\"/>\n";
}

std::string cellSquare(double x, double y, const char* role) {
    const std::string_view name = role;
    // Any role but "rock" or "next-space" is filled white.
    const char* fill = name == "rock" ? "#3b3b3b" : name == "next-space" ? "#ece6d8" : "#ffffff";
    return formatted(
        "<rect class=\"%s\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" "
        "stroke=\"#d8d2c4\"/>\n",
        role, x, y, kCellSize, kCellSize, fill);
}

Cell cellOrRock(const Game& game, std::uint32_t column, std::uint32_t row) {
    // Rows at or beyond Level.stride are never read from the game.
    return row < Level.stride ? cellAt(game, column, row) : kRock;
}

std::optional<Cell> nextJewelOf(const Game& game, std::uint32_t column) {
    const SupplyColumn& supply = Level.supply[column];
    if (supply.length() == 0) return std::nullopt;
    // The cursor wraps, so the supply repeats: a supply of 4 jewels with cursor 9 shows jewels[1].
    return supply.jewels[game.supplyCursor[column] % supply.length()];
}

std::string boardSvg(const Game& game, std::uint32_t movesPlayed) {
    const double width = 2 * kMargin + Level.columnCount * kCellSize;
    // 16 + 32 + 12 = 60: the field starts below the margin, the next row and the gap. With 8 rows
    // and 8 columns the picture is 288 wide and 60 + 256 + 28 + 16 = 360 high.
    const double fieldTop = kMargin + kCellSize + kGapBelowNextRow;
    // The caption sits 70% of the way down its band.
    const double captionBaseline = fieldTop + Level.rowCount * kCellSize + kCaptionHeight * 0.7;
    const double height = fieldTop + Level.rowCount * kCellSize + kCaptionHeight + kMargin;
    const std::string caption = formatted("score %u after %u moves", game.score, movesPlayed);

    std::string svg = svgOpening(width, height, "jewels: " + caption);
    svg += nextJewelRow(game);
    svg += fieldCells(game, fieldTop);
    svg += formatted(
        "<text class=\"caption\" x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" "
        "font-size=\"14\">%s</text>\n",
        kMargin, captionBaseline, caption.c_str());
    // Closes the svg element that svgOpening began.
    svg += "</svg>\n";
    return svg;
}
