// jewels-tool show: the settled start drawn as jewels draws it, and with --svg
// the field after a replayed move file as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/level_fixture.h"
#include "support/run_program.h"
#include "support/tool_run.h"

namespace {

const std::string kSmall = bundledLevelFolder("small-8x8");

// Checks that the picture draws each kind as often as the field holds it, in
// one colour and one outline of its own wherever it lies (a polygon's corners
// taken from its first corner; a circle has none); returns the kinds drawn.
std::size_t expectOneLookPerKind(const std::string& picture, const Game& game) {
    // Captures each jewel's kind digit, its fill and, for polygons only, its points; a circle has
    // no points attribute, so group 3 is empty and its outline stays the empty string.
    static const std::regex jewelShape(
        "class=\"jewel kind-([0-9])\" fill=\"([^\"]*)\"[^>]*?(?: points=\"([^\"]*)\")?/>");
    static const std::regex corner("(-?[0-9.]+),(-?[0-9.]+)");
    // onField counts each kind on the replayed field and drawn counts the shapes in the picture;
    // fills and outlines gather the distinct looks seen for each kind.
    std::array<std::size_t, kJewelKinds> onField{}, drawn{};
    std::array<std::set<std::string>, kJewelKinds> fills, outlines;
    // Every cell up to a column's height is counted as a jewel kind, so the field must hold no
    // other cell values there.
    for (std::uint32_t column = 0; column < Level.columnCount; ++column)
        for (std::uint32_t row = 0; row < Level.columnHeight[column]; ++row) ++onField.at(cellAt(game, column, row));
    for (auto match = std::sregex_iterator(picture.begin(), picture.end(), jewelShape); match != std::sregex_iterator();
         ++match) {
        const std::size_t kind = std::stoul((*match)[1].str());
        const std::string points = (*match)[3].str();
        std::string outline;
        // Corners are made relative to the first corner and rounded, so the same shape drawn in
        // another cell gives the same outline; for example, corners "10,5 14,9" become "0,0 4,4 ".
        double firstX = 0, firstY = 0;
        for (auto at = std::sregex_iterator(points.begin(), points.end(), corner); at != std::sregex_iterator(); ++at) {
            const double x = std::stod((*at)[1].str()), y = std::stod((*at)[2].str());
            if (outline.empty()) firstX = x, firstY = y;
            outline += std::to_string(std::lround(x - firstX)) + "," + std::to_string(std::lround(y - firstY)) + " ";
        }
        ++drawn.at(kind);
        fills.at(kind).insert((*match)[2].str());
        outlines.at(kind).insert(outline);
    }
    // Each kind must be drawn exactly as often as the field holds it.
    EXPECT_EQ(drawn, onField);
    std::size_t kindsDrawn = 0;
    // The same check runs on fills, then on outlines: a kind on the field has exactly one look and
    // an absent kind has none, so the union holds as many looks as kinds present only when no two
    // kinds share one.
    for (const auto* looks : {&fills, &outlines}) {
        std::set<std::string> allLooks;
        kindsDrawn = 0;
        for (std::uint32_t kind = 0; kind < kJewelKinds; ++kind) {
            EXPECT_EQ((*looks)[kind].size(), onField[kind] == 0 ? 0u : 1u) << "kind " << kind;
            allLooks.insert((*looks)[kind].begin(), (*looks)[kind].end());
            kindsDrawn += onField[kind] > 0;
        }
        EXPECT_EQ(allLooks.size(), kindsDrawn) << "two kinds look alike";
    }
    return kindsDrawn;
}

// Under "Initial board:" jewels draws the settled field and its next jewels;
// show draws the same, then the score that jewels' first fill reached.
TEST(ToolShow, DrawsTheSettledStartAsJewelsDoes) {
    TempDir dir;
    writeLevelWithoutMoves(dir);
    // The level has no moves, so jewels prints its settled board and then the benchmark lines that
    // follow it.
    const std::string jewels = runProgramIn(dir.path(), JEWELS_EXECUTABLE).output;
    const std::string heading = "Initial score: 0 -> 50\nInitial board:\n\n";
    const std::size_t board = jewels.find(heading);
    const std::size_t benchmark = jewels.find("     Ai #0 just did");
    // A missing heading leaves board at npos, which fails the first comparison.
    ASSERT_TRUE(board < benchmark && benchmark != std::string::npos) << jewels;
    const std::string drawn = jewels.substr(board + heading.size(), benchmark - board - heading.size());
    EXPECT_EQ(runTool(dir, {"show", "--level", "."}).output, drawn + "score 50 after 0 moves\n");
}

struct PictureCase {
    const char* name;
    std::string levelFolder;  // absolute, or relative to the test's folder
    std::uint32_t moves;
    // The lower bound on the kinds that expectOneLookPerKind reports as drawn.
    std::size_t kindsAtLeast;
};

TEST(ToolShow, DrawsAnSvgPictureWithOneShapePerJewelAndOneColourPerKind) {
    const PictureCase cases[] = {
        {"small level at the start", kSmall, 0, 5},
        {"medium level after moves", bundledLevelFolder("medium-20x15"), 8, 5},
        {"a generated level of ten kinds", "rainbow", 0, 10},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Each case's folder gets the generated "rainbow" level; only the third case names it, by
        // its relative path.
        runTool(dir, {"generate", "rainbow", "--cols", "12", "--rows", "10", "--kinds", "10", "--seed", "7"});
        std::vector<std::string> show = {"show", "--level", c.levelFolder, "--svg", "field.svg"};
        std::vector<std::string> lines;
        // With moves, MagicAi plays them into moves.txt for show to replay, and the played lines
        // are kept for the library replay below.
        if (c.moves > 0) {
            lines = playInto(dir, c.levelFolder, "MagicAi", c.moves).lines;
            show.insert(show.end(), {"--moves", "moves.txt"});
        }
        ASSERT_EQ(runTool(dir, show).exitStatus, 0);
        const ProgramRun lint = runProgramIn(dir.path(), XMLLINT_EXECUTABLE, {"--noout", "field.svg"});
        EXPECT_EQ(lint.exitStatus, 0) << lint.errors;

        const std::filesystem::path folder = dir.path() / c.levelFolder;
        // Reading the layout and supply sets the global Level that the counts and supply checks
        // below read.
        readLayoutFile((folder / "speelveld.txt").string());
        readSupplyFile((folder / "kolommen.txt").string());
        // With no lines, this is the settled start.
        const Game game = replayWithLibrary(lines, lines.size());
        const std::string picture = readFileBytes(dir.path() / "field.svg");
        EXPECT_GE(expectOneLookPerKind(picture, game), c.kindsAtLeast);
        // The field's cells all lie below the row of next jewels.
        static const std::regex cell(
            "class=\"(next-space|space|rock)\" x=\"[^\"]*\" y=\"([^\"]*)\" width=\"[^\"]*\" "
            "height=\"([^\"]*)\"");
        // fieldTop starts above any y in the picture, so the first field cell always lowers it.
        double nextBottom = 0, fieldTop = 1e9;
        for (auto at = std::sregex_iterator(picture.begin(), picture.end(), cell); at != std::sregex_iterator(); ++at) {
            const double y = std::stod((*at)[2].str());
            if ((*at)[1] == "next-space")
                nextBottom = std::max(nextBottom, y + std::stod((*at)[3].str()));
            else
                fieldTop = std::min(fieldTop, y);
        }
        EXPECT_GT(nextBottom, 0.0);
        EXPECT_LE(nextBottom, fieldTop);
        // There is one jewel shape per jewel space, and every other cell of the columns-by-rows
        // grid is drawn as rock.
        EXPECT_EQ(countOf(picture, "class=\"jewel "), Level.jewelSpaceCount);
        EXPECT_EQ(countOf(picture, "class=\"rock\""), Level.columnCount * Level.rowCount - Level.jewelSpaceCount);
        // Each column's next jewel, left to right, is the one its supply drops next.
        static const std::regex nextShape("class=\"next kind-([0-9])\"");
        std::string nextKinds, suppliedKinds;
        for (auto next = std::sregex_iterator(picture.begin(), picture.end(), nextShape);
             next != std::sregex_iterator(); ++next)
            nextKinds += (*next)[1].str();
        // supplyCursor gives each column's next supply index; the '0' + kind form matches the
        // single digit the regex captures.
        for (std::uint32_t column = 0; column < Level.columnCount; ++column)
            suppliedKinds += static_cast<char>('0' + Level.supply[column].jewels.at(game.supplyCursor[column]));
        EXPECT_EQ(nextKinds, suppliedKinds);
        // The caption counts the replayed lines as moves, which is 0 for a level at its start.
        const std::string caption = "score " + std::to_string(game.score) + " after " + std::to_string(lines.size());
        EXPECT_NE(picture.find(caption + " moves"), std::string::npos) << caption;
    }
}

}  // namespace
