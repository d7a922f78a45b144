/*
 * Builds a replay page for a stretch of a level's move file. runReplay settles the starting game
 * and replays the whole file through replayMoveFile. Its observer captures the field at move from,
 * then takes each of the next moves apart with playInPhases on a separate copy and checks that
 * copy against the engine's own play. The record becomes the HTML page, and a summary line is
 * printed.
 */
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tool/commands.h"
#include "tool/level_loading.h"
#include "tool/move_phases.h"
#include "tool/replay_page.h"
#include "tool/text_file.h"
#include "tool/tool_errors.h"

int runReplay(const ReplayOptions& options) {
    loadLevelFrom(options.levelFolder);
    Game game = settledStartingGame();
    const std::filesystem::path moveFile = moveFileOrDefault(options.levelFolder, options.moveFile);
    ReplayRecord record;
    std::filesystem::path levelName = std::filesystem::absolute(options.levelFolder).lexically_normal();
    // A folder given with a trailing separator, such as levels/a/, normalises to an empty file
    // name, so its parent levels/a supplies the name a.
    if (!levelName.has_filename()) levelName = levelName.parent_path();
    record.title = moveFile.filename().string() + " on " + levelName.filename().string();
    // Covers from 0, which the observer never reports because its count starts at 1;
    // pointsBeforeStart then stays 0.
    record.firstMove = options.from;
    record.start = game;
    Game phased = game;
    // Tracks the score before the move being reported, so pointsBeforeStart is what move from
    // alone scored.
    std::uint32_t scoreBefore = game.score;
    // Verify's own replay checks every line of the file; the moves the page
    // holds are played once more step by step, and must end where it ends.
    const auto takeApart = [&](std::uint32_t movesPlayed, const Game& played, const Move& move) {
        if (movesPlayed == options.from) {
            record.start = played;
            record.pointsBeforeStart = played.score - scoreBefore;
            phased = played;
        } else if (movesPlayed > options.from && movesPlayed - options.from <= options.moves) {
            record.moves.push_back(playInPhases(phased, move));
            if (!(phased == played))
                throw std::logic_error("move " + std::to_string(movesPlayed) + " taken apart differs from its play");
        }
        scoreBefore = played.score;
    };
    record.movesInFile = replayMoveFile(game, moveFile, kEveryMove, takeApart);
    // If from equals the file's move count, the page holds no moves.
    if (record.movesInFile < options.from)
        throw ToolError(moveFile.string() + " holds only " + std::to_string(record.movesInFile) + " moves");
    record.scoreAtEnd = game.score;
    writeTextFile(options.htmlFile, replayPageHtml(record));
    const std::uint32_t last = options.from + static_cast<std::uint32_t>(record.moves.size());
    std::printf("%s: moves %u to %u of %u, score %u after %u moves\n", options.htmlFile.c_str(), options.from, last,
                record.movesInFile, phased.score, last);
    return 0;
}
