#include "planner/worker_pool.h"

#include <cassert>
#include <chrono>

namespace {

// A search step hands work over three times, often a few tens of microseconds
// apart, sooner than a sleeping thread wakes: a waiting thread watches this
// long before it sleeps, giving up its processor at every look in case another
// program needs it. Measured on the 50x50 level at width 64, two threads
// took 0.57 s sleeping at once and 0.42 s watching, one thread 0.68 s.
constexpr auto kWatchTime = std::chrono::microseconds(200);
constexpr std::uint32_t kLooksPerClockRead = 64;

// Waits until value differs from old: watching first, then sleeping.
void awaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
    const auto until = std::chrono::steady_clock::now() + kWatchTime;
    for (std::uint32_t look = 1;; ++look) {
        if (value.load(std::memory_order_acquire) != old) return;
        std::this_thread::yield();
        if (look % kLooksPerClockRead == 0 && std::chrono::steady_clock::now() > until) break;
    }
    value.wait(old, std::memory_order_acquire);
}

constexpr std::uint64_t claimOf(std::uint32_t generation, std::uint32_t parts, std::uint32_t next) {
    return std::uint64_t{generation} << 32 | std::uint64_t{parts} << 16 | next;
}

}  // namespace

WorkerPool::WorkerPool(std::uint32_t threads) {
    for (std::uint32_t index = 1; index < threads; ++index) workers_.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
    stopping_ = true;
    ++generation_;
    generation_.notify_all();
    workers_.clear();  // joins them while the members they read still live
}

void WorkerPool::run(std::uint32_t parts, const std::function<void(std::uint32_t)>& part) {
    if (workers_.empty() || parts < 2) {
        for (std::uint32_t index = 0; index < parts; ++index) part(index);
        return;
    }
    assert(parts < (1u << 16));
    // No part of the last piece of work is under way: run returned once all had.
    part_ = &part;
    done_.store(0, std::memory_order_relaxed);
    const std::uint32_t generation = generation_.load(std::memory_order_relaxed) + 1;
    claim_.store(claimOf(generation, parts, 0), std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();
    takeParts(generation);
    for (std::uint32_t done = done_.load(std::memory_order_acquire); done != parts;
         done = done_.load(std::memory_order_acquire))
        awaitChange(done_, done);
}

void WorkerPool::serve() {
    for (std::uint32_t seen = 0;;) {
        awaitChange(generation_, seen);
        seen = generation_.load(std::memory_order_acquire);
        if (stopping_) return;
        takeParts(seen);
    }
}

void WorkerPool::takeParts(std::uint32_t generation) {
    std::uint64_t claim = claim_.load(std::memory_order_acquire);
    for (;;) {
        const auto parts = static_cast<std::uint32_t>(claim >> 16 & 0xFFFF);
        const auto next = static_cast<std::uint32_t>(claim & 0xFFFF);
        if (claim >> 32 != generation || next >= parts) return;
        if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel)) continue;
        (*part_)(next);
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == parts) done_.notify_one();
        claim = claim_.load(std::memory_order_acquire);
    }
}
