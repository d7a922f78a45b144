#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// Threads that share the parts of one piece of work: a search step's looks
// and plays split into parts whose results land in places of their own, so
// the outcome is the same whichever thread did which part. The threads wait
// between pieces of work rather than being started anew for each.
class WorkerPool {
public:
    // threads counts the caller's own thread, which does parts too; 0 or 1 runs
    // everything on the caller's thread.
    explicit WorkerPool(std::uint32_t threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    std::uint32_t threads() const { return static_cast<std::uint32_t>(workers_.size()) + 1; }

    // Calls part(index) once for every index below parts (at most 65535) and
    // returns when all have returned. It waits only for parts under way: a
    // worker that has not woken by the time every part is taken is not waited
    // for, so a busy machine that keeps the workers from running costs no more
    // than doing every part on the caller's thread.
    void run(std::uint32_t parts, const std::function<void(std::uint32_t)>& part);

private:
    void serve();
    void takeParts(std::uint32_t generation);

    std::vector<std::jthread> workers_;
    const std::function<void(std::uint32_t)>* part_ = nullptr;
    // The piece of work's generation, its part count and the next part to take,
    // in one word, so that a worker late from an earlier piece can never take a
    // part of this one, nor one past its end.
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<std::uint32_t> done_{0};        // parts of this piece of work returned
    std::atomic<std::uint32_t> generation_{0};  // counts the pieces of work, woken on
    std::atomic<bool> stopping_{false};
};
