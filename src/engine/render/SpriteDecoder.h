// Work on pictures that takes longer than a frame (decoding a backdrop's file, resampling it to a
// new size) done on a worker thread. Each job is a function run there and a completion run later
// on the game's thread by drain(), so only the game's thread ever touches sprites and caches.
#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class SpriteDecoder {
public:
    // Fills the picture on the worker thread; false when it could not be made.
    using Work = std::function<bool(Image& out)>;
    // Takes the picture on the game's thread (ok: what the work returned).
    using Done = std::function<void(Image&& image, bool ok)>;

    SpriteDecoder() = default;
    SpriteDecoder(const SpriteDecoder&) = delete;
    SpriteDecoder& operator=(const SpriteDecoder&) = delete;
    ~SpriteDecoder();

    // Queues a job (the worker starts on the first one).
    void start(Work work, Done done);
    // Runs the completions of the finished jobs; returns how many ran.
    int drain();
    // Whether a job is queued, running or waiting for its completion.
    bool pending();
    // Waits until every queued job has run on the worker (completions still wait for drain()).
    void finishAll();

private:
    struct Job {
        Work work;
        Done done;
        Image image;
        bool ok = false;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::deque<Job> finished_;
    int busy_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
