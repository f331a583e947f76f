/*
 * One mutex guards two queues: jobs waiting for the worker, and finished jobs waiting for drain().
 * A single worker thread, started by the first job, takes jobs in the order they were queued, and
 * their completions run in that same order on whichever thread calls drain().
 */
#include "engine/render/SpriteDecoder.h"

namespace eng {

SpriteDecoder::~SpriteDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SpriteDecoder::start(Work work, Done done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(work), std::move(done), Image(), false});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

int SpriteDecoder::drain() {
    int n = 0;
    while (true) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (finished_.empty()) return n;
            job = std::move(finished_.front());
            finished_.pop_front();
        }
        // Outside the lock: a completion may queue more work.
        if (job.done) job.done(std::move(job.image), job.ok);
        ++n;
    }
}

bool SpriteDecoder::pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !jobs_.empty() || busy_ > 0 || !finished_.empty();
}

void SpriteDecoder::finishAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void SpriteDecoder::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Jobs still queued at shutdown are dropped without running.
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        job.ok = job.work(job.image);
        lock.lock();
        // Done under the same lock as the countdown, so pending() never finds a job in neither
        // place.
        finished_.push_back(std::move(job));
        --busy_;
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace eng
