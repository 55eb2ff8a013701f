#pragma once
// The own pictures' store worked on a thread of its own: importing a large
// photo takes a while, and the game must go on meanwhile. Jobs run one after
// another in the order they were given; the main thread collects what came
// of them once a frame.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "shell/OwnPictures.h"

namespace GAME {

class PHOTO_WORKER {
public:
    // What finished since the last Take.
    struct NEWS {
        bool changed = false;               // pictures holds the store's new list
        std::vector<OWN_PICTURE> pictures;
        std::vector<PHOTO_RESULT> refused;  // photos the player is told about
        std::string show;                   // a picture that came by drop or command line
    };

    explicit PHOTO_WORKER(const std::string& folder);
    // Finishes the job under way; the rest are dropped.
    ~PHOTO_WORKER();
    PHOTO_WORKER(const PHOTO_WORKER&) = delete;
    PHOTO_WORKER& operator=(const PHOTO_WORKER&) = delete;

    void Scan();
    void Import(const std::string& path);
    void Remove(const std::string& id);
    NEWS Take();
    // Seconds the work in hand has taken so far (0 when idle), and how much
    // of it is done (0 to 1).
    double BusySeconds() const;
    float Progress() const;
    bool Idle() const;

private:
    struct JOB {
        enum Kind { Scan, Import, Remove } kind = Scan;
        std::string argument;
    };
    OWN_PICTURES store;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::deque<JOB> jobs;
    NEWS news;
    bool stopping = false;
    bool running = false;
    int batchTotal = 0, batchDone = 0;
    std::atomic<float> jobPart{0.0f}; // how far the job under way is
    std::chrono::steady_clock::time_point batchStart;
    std::thread thread;

    void Add(JOB job);
    void Run();
};

} // namespace GAME
