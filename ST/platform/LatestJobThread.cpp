/*
 * Runs posted jobs on one worker thread executing Loop. lock guards waiting, busy and stopping,
 * and changed signals every change to them. Post overwrites waiting, Loop takes it and marks the
 * thread busy while it runs, and Wait blocks until both are clear.
 */
#include "platform/LatestJobThread.h"

namespace ZEM {

LATEST_JOB_THREAD::LATEST_JOB_THREAD() : worker([this] { Loop(); }) {}

LATEST_JOB_THREAD::~LATEST_JOB_THREAD() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    changed.notify_all();
    // Loop checks waiting before stopping, so a job posted before destruction still runs before
    // the join returns.
    worker.join();
}

void LATEST_JOB_THREAD::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> hold(lock);
        waiting = std::move(job);
    }
    changed.notify_all();
}

void LATEST_JOB_THREAD::Wait() {
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [this] { return !waiting && !busy; });
}

void LATEST_JOB_THREAD::Loop() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        changed.wait(hold, [this] { return waiting || stopping; });
        if (!waiting) return; // stopping, nothing left
        std::function<void()> job = std::move(waiting);
        waiting = nullptr;
        busy = true;
        // The lock is released while the job runs, so Post can replace the next job in the
        // meantime.
        hold.unlock();
        job();
        hold.lock();
        busy = false;
        // This wakes Wait callers, and the loop's own wait also sees any job posted during the
        // run.
        changed.notify_all();
    }
}

} // namespace ZEM
