#pragma once

#include <array>
#include <chrono>
#include <cstdint>

// Where a search's steps spend their time, phase by phase: in work shared by
// the threads, and on one thread alone. On one thread the share spent alone
// is what bounds the speed-up more threads can give, and no scheduling noise
// moves it.
struct StepProfile {
    enum Phase : std::uint8_t { Look, Select, Play, Keep, Commit };
    static constexpr std::uint32_t kPhases = 5;
    static constexpr std::array<const char*, kPhases> kNames = {"look", "rank and select", "play and map",
                                                                "merge and keep", "commit"};

    std::array<double, kPhases> sharedMs{};
    std::array<double, kPhases> aloneMs{};

    void add(const StepProfile& other) {
        for (std::uint32_t phase = 0; phase < kPhases; ++phase) {
            sharedMs[phase] += other.sharedMs[phase];
            aloneMs[phase] += other.aloneMs[phase];
        }
    }

    double totalMs() const {
        double total = 0;
        for (std::uint32_t phase = 0; phase < kPhases; ++phase) total += sharedMs[phase] + aloneMs[phase];
        return total;
    }

    double aloneShare() const {
        double alone = 0;
        for (const double ms : aloneMs) alone += ms;
        const double total = totalMs();
        return total > 0 ? alone / total : 0.0;
    }
};

// Charges the time between marks to the phase under way, and the time spent
// in shared work within it to its shared part.
class PhaseClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit PhaseClock(StepProfile& profile) : profile_(profile) {}

    // Ends the phase under way, if any, and starts phase.
    void start(StepProfile::Phase phase) {
        const Clock::time_point now = Clock::now();
        close(now);
        phase_ = phase;
        started_ = now;
        running_ = true;
    }

    void stop() {
        close(Clock::now());
        running_ = false;
    }

    // Runs work, counted as shared by the threads.
    template <typename Work>
    void shared(Work&& work) {
        const Clock::time_point begin = Clock::now();
        work();
        lastSharedMs_ = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        sharedInPhase_ += lastSharedMs_;
    }

    // Charges to phase `to` the share `part` of the last shared work, which
    // did the work of two phases at once and was charged to the one before.
    void moveLastShared(StepProfile::Phase from, StepProfile::Phase to, double part) {
        profile_.sharedMs[from] -= lastSharedMs_ * part;
        profile_.sharedMs[to] += lastSharedMs_ * part;
    }

private:
    void close(Clock::time_point now) {
        if (!running_) return;
        const double phaseMs = std::chrono::duration<double, std::milli>(now - started_).count();
        profile_.sharedMs[phase_] += sharedInPhase_;
        profile_.aloneMs[phase_] += phaseMs - sharedInPhase_;
        sharedInPhase_ = 0;
    }

    StepProfile& profile_;
    StepProfile::Phase phase_ = StepProfile::Look;
    Clock::time_point started_;
    double sharedInPhase_ = 0;
    double lastSharedMs_ = 0;
    bool running_ = false;
};
