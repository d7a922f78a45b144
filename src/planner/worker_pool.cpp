#include "planner/worker_pool.h"

namespace {

// A waiting thread sleeps at once rather than watching for work: on a machine
// busy with other programs a watching thread takes the processor from the very
// thread it waits for (two threads then ran 6 times slower than one, with
// libgomp's watching waits too), and it costs CPU time that others need.
void awaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
    value.wait(old, std::memory_order_acquire);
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
    part_ = &part;
    parts_ = parts;
    nextPart_ = 0;
    working_ = static_cast<std::uint32_t>(workers_.size());
    ++generation_;
    generation_.notify_all();
    takeParts();
    for (std::uint32_t left = working_; left != 0; left = working_) awaitChange(working_, left);
}

void WorkerPool::serve() {
    for (std::uint32_t seen = 0;;) {
        awaitChange(generation_, seen);
        seen = generation_;
        if (stopping_) return;
        takeParts();
        if (--working_ == 0) working_.notify_one();
    }
}

void WorkerPool::takeParts() {
    for (std::uint32_t index = nextPart_++; index < parts_; index = nextPart_++) (*part_)(index);
}
