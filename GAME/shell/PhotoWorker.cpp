/*
 * Imports, scans and removes photos on one worker thread. Add queues a job under the mutex and
 * wakes Run, which does the work outside the lock and then adds the result to news under the lock
 * again. Take hands the collected news to the main loop and resets it. A batch starts whenever a
 * job is added to an empty, idle queue, and Progress and BusySeconds measure that batch. The
 * destructor drops the queued jobs and waits for the one that is running.
 */
#include "shell/PhotoWorker.h"

#include <SDL.h>
#include <SDL_image.h>

namespace GAME {

PHOTO_WORKER::PHOTO_WORKER(const std::string& folder) : store(folder) {
    // The decoders are set up here, not by the first use on the worker.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_WEBP);
    store.Prepare();
    // The store reports its progress within the current job into jobPart, which Progress reads.
    store.ReportProgress(&jobPart);
    thread = std::thread([this] { Run(); });
}

PHOTO_WORKER::~PHOTO_WORKER() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
        // Queued jobs are dropped, so the thread only finishes the job it has already taken.
        jobs.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void PHOTO_WORKER::Add(JOB job) {
    {
        std::lock_guard<std::mutex> guard(lock);
        // A job added while the worker is idle starts a new batch, which resets the counts and the
        // start time.
        if (jobs.empty() && !running) {
            batchTotal = batchDone = 0;
            batchStart = std::chrono::steady_clock::now();
        }
        jobs.push_back(std::move(job));
        ++batchTotal;
    }
    wake.notify_one();
}

void PHOTO_WORKER::Scan() { Add({JOB::Scan, ""}); }
void PHOTO_WORKER::Import(const std::string& path) { Add({JOB::Import, path}); }
void PHOTO_WORKER::Remove(const std::string& id) { Add({JOB::Remove, id}); }

PHOTO_WORKER::NEWS PHOTO_WORKER::Take() {
    std::lock_guard<std::mutex> guard(lock);
    NEWS out = std::move(news);
    news = NEWS{};
    return out;
}

double PHOTO_WORKER::BusySeconds() const {
    std::lock_guard<std::mutex> guard(lock);
    if (!running && jobs.empty()) return 0.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - batchStart).count();
}

float PHOTO_WORKER::Progress() const {
    std::lock_guard<std::mutex> guard(lock);
    // With no batch yet, the progress counts as complete.
    if (batchTotal <= 0) return 1.0f;
    // Finished jobs plus the part of the running one. For example, 4 jobs with 1 done and the
    // current one half done give 1.5 / 4 = 0.375.
    return (static_cast<float>(batchDone) + (running ? jobPart.load() : 0.0f)) / static_cast<float>(batchTotal);
}

bool PHOTO_WORKER::Idle() const {
    std::lock_guard<std::mutex> guard(lock);
    return !running && jobs.empty();
}

void PHOTO_WORKER::Run() {
    for (;;) {
        JOB job;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this] { return stopping || !jobs.empty(); });
            // Stopping wins over any job still queued.
            if (stopping) break;
            job = jobs.front();
            jobs.pop_front();
            running = true;
            jobPart = 0.0f;
        }
        // The job runs without the lock held, so Add, Take and Progress do not wait on it.
        std::vector<PHOTO_RESULT> refused;
        std::string show;
        switch (job.kind) {
        case JOB::Scan: refused = store.Scan(); break;
        case JOB::Import: {
            PHOTO_RESULT r = store.Import(job.argument);
            if (r.error == PHOTO_ERROR::None)
                show = r.id;
            else
                refused.push_back(r);
            break;
        }
        case JOB::Remove:
            if (!store.Remove(job.argument)) {
                PHOTO_RESULT r;
                r.error = PHOTO_ERROR::StoreFailed;
                r.why = "the file could not be moved";
                refused.push_back(r);
            }
            break;
        }
        std::lock_guard<std::mutex> guard(lock);
        running = false;
        ++batchDone;
        news.changed = true;
        // pictures is replaced by the store's whole list, refusals build up until Take, and show
        // keeps the latest imported id.
        news.pictures = store.Pictures();
        news.refused.insert(news.refused.end(), refused.begin(), refused.end());
        if (!show.empty()) news.show = show;
        // Wakes the main loop, which may be asleep waiting for events.
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    }
    // SDL keeps an error buffer for each thread that met an error.
    SDL_TLSCleanup();
}

} // namespace GAME
