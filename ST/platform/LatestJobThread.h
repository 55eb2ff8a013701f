#pragma once
// A thread that runs jobs behind the main loop, one at a time. Only the
// newest state matters: a job posted while another still waits replaces it.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ZEM {

class LATEST_JOB_THREAD {
public:
    LATEST_JOB_THREAD();
    // Runs the job still waiting, then ends the thread.
    ~LATEST_JOB_THREAD();
    LATEST_JOB_THREAD(const LATEST_JOB_THREAD&) = delete;
    LATEST_JOB_THREAD& operator=(const LATEST_JOB_THREAD&) = delete;

    void Post(std::function<void()> job);
    // Returns once no job waits or runs.
    void Wait();

private:
    void Loop();

    std::mutex lock;
    std::condition_variable changed;
    std::function<void()> waiting;
    bool busy = false;
    bool stopping = false;
    std::thread worker; // last: started once the rest exists
};

} // namespace ZEM
