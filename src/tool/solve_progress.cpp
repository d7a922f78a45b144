/*
 * Reports a solve run's progress on standard error, in one of two modes chosen once at
 * construction by whether standard error is a terminal. On a terminal, update redraws a single
 * line in place, at most once per 200 ms of the run's elapsed time; otherwise it prints a plain
 * line every 1000 moves. note prints a line of its own and forces the next terminal update to
 * redraw; close ends a drawn terminal line. printProfile prints the step profile separately.
 */
#include "tool/solve_progress.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr std::uint32_t kMovesPerPlainLine = 1000;
constexpr double kMsPerTerminalUpdate = 200.0;

// Points earned since the settled start, per move; 0 before any move. For example, score 5200,
// startScore 200 and 1000 moves give 5.0.
double pointsPerMove(const SolveStatus& status) {
    return status.moves == 0 ? 0.0 : static_cast<double>(status.score - status.startScore) / status.moves;
}

}  // namespace

// Decided once, so every later call keeps to the same mode.
SolveProgress::SolveProgress() : terminal_(isatty(STDERR_FILENO) != 0) {}

void SolveProgress::update(const SolveStatus& status) {
    if (terminal_) {
        // lastShownMs_ starts at -1e9, so the first update always draws.
        if (status.elapsedMs - lastShownMs_ < kMsPerTerminalUpdate) return;
        lastShownMs_ = status.elapsedMs;
        shown_ = true;
        // "\33[K" clears what a longer line before left at the end.
        std::fprintf(stderr, "\rmoves %u, score %u, %.1f points/move, %.1f s elapsed, %.1f s left, width %u\33[K",
                     status.moves, status.score, pointsPerMove(status), status.elapsedMs / 1000, status.leftMs / 1000,
                     status.width);
        std::fflush(stderr);
        return;
    }
    // Moves 0, 1000, 2000 and so on print; every other count is silent.
    if (status.moves % kMovesPerPlainLine != 0) return;
    std::fprintf(stderr, "solve: moves %u, score %u, %.1f points/move, %.0f ms elapsed, %.0f ms left, width %u\n",
                 status.moves, status.score, pointsPerMove(status), status.elapsedMs, status.leftMs, status.width);
    std::fflush(stderr);
}

void SolveProgress::note(const std::string& line) {
    // On a terminal the line kept up to date is cleared first, and drawn again at the next update.
    std::fprintf(stderr, terminal_ ? "\r%s\33[K\n" : "%s\n", line.c_str());
    std::fflush(stderr);
    // Lets the next update redraw at once, whatever time has passed.
    lastShownMs_ = -1e9;
}

void SolveProgress::close() {
    // Skipped when nothing was drawn, so no empty line is added.
    if (terminal_ && shown_) std::fputc('\n', stderr);
}

void printProfile(const StepProfile& profile) {
    for (std::uint32_t phase = 0; phase < StepProfile::kPhases; ++phase)
        std::fprintf(stderr, "profile: %-15s %9.1f ms shared, %8.1f ms on one thread\n", StepProfile::kNames[phase],
                     profile.sharedMs[phase], profile.aloneMs[phase]);
    std::fprintf(stderr, "profile: serial share %.1f%%\n", 100.0 * profile.aloneShare());
}
