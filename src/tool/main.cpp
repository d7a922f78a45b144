// jewels-tool: the companion of jewels. It checks and replays move files, lets a
// strategy play, measures strategies, draws fields, writes pages that play games
// back, generates levels and charts the logs of runs, all with the library that
// jewels itself runs on.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "tool/commands.h"
#include "tool/tool_errors.h"

namespace {

// One options struct per subcommand. CLI11 writes parsed values straight into these members
// through the references the add functions pass it, so this object must outlive parsing; runChosen
// reads it afterwards.
struct ToolOptions {
    VerifyOptions verify;
    PlayOptions play;
    BenchOptions bench;
    ShowOptions show;
    ReplayOptions replay;
    SolveOptions solve;
    GenerateOptions generate;
    ReportOptions report;
};

// Pointers to the subcommand objects, which the CLI::App owns, kept so runChosen can ask which one
// was parsed. addSubcommands fills them in declaration order from its brace list.
struct Subcommands {
    CLI::App* verify;
    CLI::App* play;
    CLI::App* bench;
    CLI::App* show;
    CLI::App* replay;
    CLI::App* solve;
    CLI::App* generate;
    CLI::App* report;
};

// Used by every subcommand except generate and report. capture_default_str makes help show the
// struct's default folder.
void addLevelOption(CLI::App& command, std::string& folder) {
    command.add_option("--level", folder, "Folder holding speelveld.txt and kolommen.txt")
        ->type_name("DIR")
        ->capture_default_str();
}

// MOVEFILE is positional and optional. Left out, moveFile stays empty, which VerifyOptions reads
// as uitvoer.txt in the level folder.
CLI::App* addVerify(CLI::App& tool, VerifyOptions& options) {
    CLI::App* verify = tool.add_subcommand(
        "verify",
        "Replays a move file from the level's settled start; prints \"ok N moves, score S\" "
        "(S the game's score, the first fill's points included, as jewels prints it) or the first bad "
        "line (exit status 1)");
    addLevelOption(*verify, options.levelFolder);
    verify->add_option("MOVEFILE", options.moveFile, "The move file [default: uitvoer.txt in the level folder]");
    // The range starts at 1 because 0, the struct's default when the option is absent, means no
    // progress lines.
    verify->add_option("--every", options.every, "Also print the game's score after every K moves")
        ->type_name("K")
        ->check(CLI::Range(1u, kEveryMove));
    verify->add_flag("--time", options.time, "Also print the time the replay took, in ms per move");
    return verify;
}

CLI::App* addPlay(CLI::App& tool, PlayOptions& options) {
    CLI::App* play = tool.add_subcommand(
        "play",
        "Lets one strategy play from the level's settled start; prints \"MOVE COLUMN ROW LETTER SCORE\" "
        "per move (SCORE the game's score after it), then \"total POINTS moves N\" "
        "(POINTS gained by the moves, the first fill's points left out)");
    addLevelOption(*play, options.levelFolder);
    // Kept as text: no check is attached here, so any string parses and its meaning is settled by
    // runPlay.
    play->add_option("--ai", options.ai,
                     "Roster index 0-9, 7777 for SurviveAi, or a class name such as 'SimpleRecursiveAi<2>'")
        ->type_name("AI")
        ->required();
    // Required, so the struct's 0 is never used as a move count; the range also rules out 0 when
    // given.
    play->add_option("--moves", options.moves, "Most moves to play")
        ->type_name("M")
        ->required()
        ->check(CLI::Range(1u, kEveryMove));
    play->add_option("--out", options.outFile, "Also write the moves to this move file")->type_name("FILE");
    play->add_flag("--time", options.time, "Also print the time the moves took, in ms per move");
    return play;
}

CLI::App* addBench(CLI::App& tool, BenchOptions& options) {
    CLI::App* bench =
        tool.add_subcommand("bench", "Runs the strategy benchmark of jewels on the level's settled start");
    addLevelOption(*bench, options.levelFolder);
    // delimiter(',') splits "0,3,SimpleRecursiveAi<2>" into three entries. Left out, the vector
    // stays empty, which BenchOptions reads as the whole roster.
    bench->add_option("--ai", options.ais, "Only these strategies: roster indices or class names, comma-separated")
        ->type_name("LIST")
        ->delimiter(',');
    return bench;
}

CLI::App* addShow(CLI::App& tool, ShowOptions& options) {
    CLI::App* show = tool.add_subcommand(
        "show",
        "Draws the field as jewels does, after replaying a move file; prints \"score S after N moves\" "
        "(S the game's score, the first fill's points included)");
    addLevelOption(*show, options.levelFolder);
    // The Option pointer is kept only so --after can name it in needs. --after given without
    // --moves is then a parse error, since a count of lines means nothing without a file.
    CLI::Option* moves =
        show->add_option("--moves", options.moveFile, "Move file to replay [default: none]")->type_name("FILE");
    // Absent, after keeps the struct's kEveryMove, which help shows as all.
    show->add_option("--after", options.after, "Replay only the first N lines [default: all]")
        ->type_name("N")
        ->needs(moves);
    show->add_option("--svg", options.svgFile, "Also draw the field as an SVG picture")->type_name("FILE");
    return show;
}

CLI::App* addReplay(CLI::App& tool, ReplayOptions& options) {
    CLI::App* replay = tool.add_subcommand(
        "replay",
        "Replays a move file as verify does and writes a self-contained HTML page that plays the game move by "
        "move, each in its phases: exchange, clearings, fall and refill");
    addLevelOption(*replay, options.levelFolder);
    replay->add_option("MOVEFILE", options.moveFile, "The move file [default: uitvoer.txt in the level folder]");
    replay->add_option("--html", options.htmlFile, "The page to write")->type_name("FILE")->required();
    // --from has no range check here. --moves is capped at kMostReplayMoves so that a page stays
    // small enough to open at once.
    replay->add_option("--from", options.from, "Start the page at the field after N moves")
        ->type_name("N")
        ->capture_default_str();
    replay->add_option("--moves", options.moves, "Most moves the page holds")
        ->type_name("K")
        ->capture_default_str()
        ->check(CLI::Range(1u, kMostReplayMoves));
    return replay;
}

// The options below fill SolveOptions and its nested SearchSettings, whose own defaults are what
// help shows for depth and the two weights.
CLI::App* addSolve(CLI::App& tool, SolveOptions& options) {
    CLI::App* solve =
        tool.add_subcommand("solve",
                            "Plans the best moves it can find within a time budget and writes them as a move file; "
                            "prints \"solved N moves, score S in T ms\" (S the game's score), exit status 7 when every "
                            "line runs out of moves even after going back to checkpoints, 130 or 143 when interrupted "
                            "(the moves so far are written)");
    addLevelOption(*solve, options.levelFolder);
    solve->add_option("--moves", options.moves, "Most moves to play")
        ->type_name("N")
        ->capture_default_str()
        ->check(CLI::Range(1u, kEveryMove));
    solve->add_option("--budget", options.budgetSeconds, "Wall-clock seconds for the whole command, loading included")
        ->type_name("SECONDS")
        ->capture_default_str()
        ->check(CLI::Range(1.0, 1e7));
    solve->add_option("--out", options.outFile, "The move file [default: uitvoer.txt in the level folder]")
        ->type_name("FILE");
    // The struct's 0 means sizing the search to the budget. The range starting at 1 keeps an
    // explicit width from being 0.
    solve
        ->add_option("--width", options.width,
                     "Keep W positions per move instead of sizing the search to the budget: no clock, "
                     "the same file on every machine")
        ->type_name("W")
        ->check(CLI::Range(1u, 100000u));
    solve->add_option("--depth", options.search.depth, "Most moves the lines run ahead of the moves played")
        ->type_name("D")
        ->capture_default_str()
        ->check(CLI::Range(1u, 1000u));
    solve
        ->add_option("--move-weight", options.search.pointsPerLegalMove,
                     "Points each legal move on the field is worth to the search")
        ->type_name("P")
        ->capture_default_str()
        ->check(CLI::Range(0u, 100000u));
    // 0 is allowed. Planner's rewind turns a 0 into kFirstScarceWorth on the first rewind and
    // doubles a nonzero value on each one.
    solve
        ->add_option("--scarce-weight", options.search.scarcePointsPerSize,
                     "Points the first legal move is worth besides, per square root of the jewel spaces; "
                     "the k-th move is worth 1/k of them")
        ->type_name("P")
        ->capture_default_str()
        ->check(CLI::Range(0u, 1000000u));
    // Every processor the machine has, unless told otherwise: the moves are the same for any count.
    options.search.threads = std::max(1u, std::thread::hardware_concurrency());
    // The default is set before add_option so capture_default_str shows this machine's count in
    // help. hardware_concurrency may return 0, hence the max with 1.
    solve->add_option("--threads", options.search.threads, "Threads that search, the same moves for any count")
        ->type_name("T")
        ->capture_default_str()
        ->check(CLI::Range(1u, 256u));
    solve->add_flag("--profile", options.profile,
                    "At the end, print on standard error the time each phase of the search's steps took, "
                    "shared by the threads or on one thread, and the share on one thread");
    return solve;
}

// generate takes no --level: its folder is the positional DIR, and the level shape comes from the
// options below.
CLI::App* addGenerate(CLI::App& tool, GenerateOptions& options) {
    CLI::App* generate = tool.add_subcommand("generate", "Writes a random level into a folder, created if missing");
    generate->add_option("DIR", options.folder, "Folder for speelveld.txt and kolommen.txt")->required();
    generate->add_option("--cols", options.shape.columns, "Columns, 5 to 50")
        ->type_name("C")
        ->required()
        ->check(CLI::Range(5u, 50u));
    generate->add_option("--rows", options.shape.rows, "Rows, 5 to 50")
        ->type_name("R")
        ->required()
        ->check(CLI::Range(5u, 50u));
    generate->add_option("--kinds", options.shape.kinds, "Jewel kinds, 1 to 10")
        ->type_name("K")
        ->capture_default_str()
        ->check(CLI::Range(1u, 10u));
    generate->add_option("--seed", options.shape.seed, "Seed of the random numbers")
        ->type_name("S")
        ->capture_default_str();
    // expected(2) makes --supply take exactly two values, and the Range check applies to each of
    // them.
    generate->add_option("--supply", options.supplyLengths, "Shortest and longest supply, 1 <= MIN <= MAX <= 1000")
        ->type_name("MIN MAX")
        ->expected(2)
        ->capture_default_str()
        ->check(CLI::Range(1u, 1000u));
    // IsMember rejects any value other than the two names, so runGenerate sees only none or
    // ragged.
    generate->add_option("--rocks", options.rocks, "Rock at the bottom of the columns: none or ragged")
        ->capture_default_str()
        ->check(CLI::IsMember({"none", "ragged"}));
    return generate;
}

CLI::App* addReport(CLI::App& tool, ReportOptions& options) {
    CLI::App* report = tool.add_subcommand(
        "report",
        "Reads console logs of jewels (and progress lines of solve); prints a line per log: the moves "
        "and the game's score at its last score line, points per move, time used, failures, resets, "
        "lines skipped and the strategies with their chunks");
    report->add_option("LOG", options.logFiles, "A log: what jewels printed, e.g. through tee")->required();
    report
        ->add_option("--svg", options.svgFile,
                     "Also draw the score over the moves played, the time left, failures, resets and the "
                     "strategy per chunk as an SVG chart")
        ->type_name("FILE");
    return report;
}

// The calls in a braced list run left to right, so the subcommands are registered, and listed in
// help, in this order.
Subcommands addSubcommands(CLI::App& tool, ToolOptions& options) {
    return {addVerify(tool, options.verify),     addPlay(tool, options.play),     addBench(tool, options.bench),
            addShow(tool, options.show),         addReplay(tool, options.replay), addSolve(tool, options.solve),
            addGenerate(tool, options.generate), addReport(tool, options.report)};
}

// require_subcommand(0, 1) lets at most one subcommand be parsed, so the first parsed() that holds
// is the only one. With none parsed, control falls through to the throw.
int runChosen(const Subcommands& commands, const ToolOptions& options) {
    if (commands.verify->parsed()) return runVerify(options.verify);
    if (commands.play->parsed()) return runPlay(options.play);
    if (commands.bench->parsed()) return runBench(options.bench);
    if (commands.show->parsed()) return runShow(options.show);
    if (commands.replay->parsed()) return runReplay(options.replay);
    if (commands.solve->parsed()) return runSolve(options.solve);
    if (commands.generate->parsed()) return runGenerate(options.generate);
    if (commands.report->parsed()) return runReport(options.report);
    // Reached when the command line names no subcommand, as with a bare jewels-tool.
    throw ToolError(
        "a subcommand is required: verify, play, bench, show, replay, solve, generate or report (see jewels-tool "
        "--help)");
}

// Messages of the level readers end in a line feed or two; the tool prints one line.
std::string withoutLineEnds(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

// Prefixes the program name and strips trailing line ends, so each error is one line on standard
// error. Returns kToolErrorStatus for main to pass on.
int reportError(const std::string& message) {
    std::fprintf(stderr, "jewels-tool: %s\n", withoutLineEnds(message).c_str());
    return kToolErrorStatus;
}

}  // namespace

// Parsing and running sit in separate try blocks. Help, version and parse failures therefore
// return before runChosen, and only the run's own exceptions reach the second block.
int main(int argc, char** argv) {
    CLI::App tool(
        "The companion of jewels: verify, play, bench, show, replay, solve and generate levels and move files, "
        "and report on the logs of runs.",
        "jewels-tool");
    // --version ends parsing through a CLI::ParseError whose exit code is Success, which the first
    // handler below passes to tool.exit.
    tool.set_version_flag("--version", std::string("jewels-tool ") + JEWELS_VERSION);
    // Not require_subcommand: it would answer an unknown subcommand with "a subcommand is required".
    tool.require_subcommand(0, 1);
    // These statuses are the ones main can return: kBadMoveLineStatus and kToolErrorStatus from
    // the handlers below, and the rest from the run functions.
    tool.footer(
        "Exit status: 0 done; 1 a move file holds a malformed or illegal line; 2 bad arguments, a level\n"
        "that cannot be read or never settles, a file that cannot be read or written, or a log without\n"
        "a score line; 7 solve ran out of legal moves; 130 or 143 solve was interrupted.\n");
    // The add functions store references into options, so it is declared here and lives until main
    // returns.
    ToolOptions options;
    const Subcommands commands = addSubcommands(tool, options);

    try {
        tool.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version are "errors" that end parsing with status 0.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return tool.exit(error);
        // Any other parse failure is printed through reportError with a pointer to help, not
        // through CLI11's own exit.
        return reportError(std::string(error.what()) + " (see jewels-tool --help)");
    }
    // runChosen returns the chosen command's own exit status, including the 7, 130 and 143 that
    // solve may give.
    try {
        return runChosen(commands, options);
    } catch (const BadMoveLine& badLine) {
        // Printed on standard output, unlike the other errors, as the first bad line that verify's
        // help promises, then the status the footer gives for a malformed or illegal line.
        std::printf("%s\n", badLine.what());
        return kBadMoveLineStatus;
    } catch (const std::exception& error) {
        // Any other failure, such as a level or file that cannot be read, ends as one line on
        // standard error with kToolErrorStatus.
        return reportError(error.what());
    }
}
