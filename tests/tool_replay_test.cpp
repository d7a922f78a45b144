// jewels-tool replay: the page it writes, opened in headless Chromium, draws
// at each move asked for (by its address, or by the page's own keys) the field
// and score that show prints after as many moves; bad input gets verify's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "driver/move_file.h"
#include "engine/gravity.h"
#include "level/level.h"
#include "support/level_fixture.h"
#include "support/run_program.h"
#include "support/tool_run.h"

namespace {

// What the page shows after each "show" step, as page_driver.py draws it: one
// drawing per step, each ending in its score line.
std::vector<std::string> drivePage(const TempDir& dir, const std::vector<std::string>& steps) {
    // The script gets the browser's path first and then each step as a separate argument, and it
    // runs inside dir.
    std::vector<std::string> arguments = {sourcePath("tests/support/page_driver.py").string(), CHROMIUM_EXECUTABLE};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    const ProgramRun run = runProgramIn(dir.path(), PYTHON3_EXECUTABLE, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    // Drawings start with one empty entry. Each line is appended to the last entry, and a line
    // starting "score " closes it and opens the next. The pop_back then drops the entry opened
    // last, together with any lines after the final score line. For example, "A\nscore 5\nB\nscore
    // 7\n" gives "A\nscore 5\n" and "B\nscore 7\n".
    std::vector<std::string> drawings(1);
    for (const std::string& line : linesOf(run.output)) {
        drawings.back() += line + "\n";
        if (line.rfind("score ", 0) == 0) drawings.emplace_back();
    }
    drawings.pop_back();
    return drawings;
}

// The move, after the first `from`, whose cascade made the most refill passes
// in the library's own settle: the heart of a cascade-rich stretch.
std::uint32_t mostCascadingMove(const std::vector<std::string>& lines, std::uint32_t from, std::uint32_t last) {
    // The game is first brought to move `from`, so only moves from + 1 to last are measured. Move
    // m is line m - 1 of the file.
    Game game = replayWithLibrary(lines, from);
    // best starts at from + 1, so a stretch where no move refills anything still yields a real
    // move. The strict comparison keeps the earliest move among equal counts.
    std::uint32_t best = from + 1, mostPasses = 0;
    for (std::uint32_t move = from + 1; move <= last; ++move) {
        swap(game, parseMoveLine(lines[move - 1]).value());
        const std::uint32_t passes = settle(game).drops;
        if (passes > mostPasses) best = move, mostPasses = passes;
    }
    return best;
}

struct PageCase {
    const char* name;
    // Writes moves.txt in the folder and answers the level's folder.
    std::function<std::string(const TempDir&)> prepare;
    // The page's --from: the first move of the range it replays.
    std::uint32_t from;
    std::uint32_t moves;  // the page's --moves
};

TEST(ToolReplay, PageDrawsTheFieldAndScoreShowPrintsAtEachMoveOpenedOrSteppedTo) {
    const PageCase cases[] = {
        {"a strategy's game on the 20x15 level",
         [](const TempDir& dir) {
             const std::string level = bundledLevelFolder("medium-20x15");
             // 400 moves are played but the page is given 2000, so last is clamped to the file's
             // length: 400 when play wrote every move.
             playInto(dir, level, "MagicAi", 400);
             return level;
         },
         0, 2000},
        {"solve's game on the 50x50 level, from move 100",
         [](const TempDir& dir) {
             const std::string level = bundledLevelFolder("large-50x50");
             // With --from 100 and --moves 150, last is at most 250.
             runTool(dir, {"solve", "--level", level, "--moves", "300", "--width", "2", "--out", "moves.txt"});
             return level;
         },
         100, 150},
        {"a cascade cut off at the refill cap",
         [](const TempDir& dir) {
             writeLevelWhoseFirstMoveNeverSettles(dir);
             // A single move on a level whose cascade never settles: last = min(2000, 1) = 1,
             // cascade = 1, and open(cascade - 1) opens move 0.
             dir.write("moves.txt", "0 1 Z\n");
             return dir.path().string();
         },
         0, 2000},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string level = c.prepare(dir);
        const ProgramRun replay = runTool(dir, {"replay", "--level", level, "moves.txt", "--html", "page.html",
                                                "--from", std::to_string(c.from), "--moves", std::to_string(c.moves)});
        ASSERT_EQ(replay.exitStatus, 0) << replay.errors;

        // Both files are read into the library here because replayWithLibrary, used by
        // mostCascadingMove, plays the level the library has loaded.
        readLayoutFile(level + "/speelveld.txt");
        readSupplyFile(level + "/kolommen.txt");
        const std::vector<std::string> lines = linesOf(readFileBytes(dir.path() / "moves.txt"));
        // The page never goes past the file's last move, so the range end is the smaller of from +
        // moves and the number of lines.
        const auto last = static_cast<std::uint32_t>(std::min<std::size_t>(c.from + c.moves, lines.size()));
        const std::uint32_t cascade = mostCascadingMove(lines, c.from, last);
        const auto open = [&](std::uint32_t move) {
            return "open file://" + (dir.path() / "page.html").string() + "#move=" + std::to_string(move);
        };
        const std::vector<std::string> drawings =
            drivePage(dir, {open(c.from), "show", open(cascade), "show", open(last), "show", open(cascade - 1),
                            "key ArrowRight", "show", "key ArrowLeft", "show", "key End", "show", "key Home", "show"});
        // The steps map to these moves as follows. The three opens show from, cascade and last.
        // Opening cascade - 1 and pressing ArrowRight shows cascade, and ArrowLeft goes back to
        // cascade - 1. End and Home go to last and from, the ends of the page's range. Since
        // cascade is at least from + 1, cascade - 1 never drops below from.
        const std::uint32_t shown[] = {c.from, cascade, last, cascade, cascade - 1, last, c.from};
        ASSERT_EQ(drawings.size(), std::size(shown));
        for (std::size_t step = 0; step < drawings.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step) + ", after " + std::to_string(shown[step]) + " moves");
            const ProgramRun show = runTool(
                dir, {"show", "--level", level, "--moves", "moves.txt", "--after", std::to_string(shown[step])});
            // Each drawing must equal show's output after the same number of moves byte for byte,
            // score line included.
            EXPECT_EQ(drawings[step], show.output);
        }
    }
}

// A move file and extra arguments that replay must refuse, with the exit status expected.
struct RefusalCase {
    const char* name;
    std::string moveLines;
    std::vector<std::string> arguments;  // after the level and the move file
    int status;
    std::string errorPart;  // empty: verify's output, errors and status on the same file
};

TEST(ToolReplay, RefusesBadInputAsVerifyDoesAndMoreMovesThanItHolds) {
    const std::string small = bundledLevelFolder("small-8x8");
    TempDir dir;
    // Twelve moves played by MagicAi give legal lines that the cases cut short, corrupt or
    // overrun.
    const std::vector<std::string> lines = playInto(dir, small, "MagicAi", 12).lines;
    // The malformed line and the illegal move are both expected to get status 1. --moves 20001 and
    // --from 13 on this 12-move file get status 2 with a message naming the limit.
    const RefusalCase cases[] = {
        {"a malformed line", joinLines({lines[0], lines[1], "3 4"}), {}, 1, ""},
        {"an illegal move", joinLines({lines[0], "0 0 N"}), {}, 1, ""},
        {"more moves than the bound", joinLines(lines), {"--moves", "20001"}, 2, "20000"},
        {"a start past the file's end", joinLines(lines), {"--from", "13"}, 2, "holds only 12 moves"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("given.txt", c.moveLines);
        std::vector<std::string> replay = {"replay", "--level", small, "given.txt", "--html", "page.html"};
        replay.insert(replay.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = runTool(dir, replay);
        EXPECT_EQ(run.exitStatus, c.status);
        // No page may be written, even when part of the file is valid.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "page.html"));
        if (!c.errorPart.empty()) {
            EXPECT_NE(run.errors.find(c.errorPart), std::string::npos) << run.errors;
            continue;
        }
        // Verify runs on the same file, and replay must match its output, errors and status
        // exactly.
        const ProgramRun verified = verifyIn(dir, small, "given.txt");
        EXPECT_EQ(run.output, verified.output);
        EXPECT_EQ(run.errors, verified.errors);
        EXPECT_EQ(run.exitStatus, verified.exitStatus);
    }
}

}  // namespace
