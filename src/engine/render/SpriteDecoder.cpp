#include "engine/render/SpriteDecoder.h"

namespace eng {

SpriteDecoder::~SpriteDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SpriteDecoder::start(const void* owner, std::string path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({owner, std::move(path)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

bool SpriteDecoder::take(Done& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (done_.empty()) return false;
    out = std::move(done_.front());
    done_.pop_front();
    return true;
}

void SpriteDecoder::finishAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void SpriteDecoder::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        Done d;
        d.owner = job.owner;
        d.ok = d.image.loadFile(job.path, d.error);
        lock.lock();
        done_.push_back(std::move(d));
        --busy_;
        if (jobs_.empty() && busy_ == 0) idle_.notify_all();
    }
}

}  // namespace eng
