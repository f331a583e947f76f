// Decodes sprite files on a worker thread, so a large picture (a backdrop, the guide's portrait)
// costs no frame its decoding. Jobs go in from the game's thread; finished pictures come back to
// it through take(), and only the game's thread ever touches a sprite.
#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class SpriteDecoder {
public:
    struct Done {
        const void* owner;  // what the job was for, as given to start()
        Image image;
        bool ok = false;
        std::string error;
    };

    SpriteDecoder() = default;
    SpriteDecoder(const SpriteDecoder&) = delete;
    SpriteDecoder& operator=(const SpriteDecoder&) = delete;
    ~SpriteDecoder();

    // Queues the file for decoding (the worker starts on the first job).
    void start(const void* owner, std::string path);
    // Moves one finished job into out; false when none is waiting.
    bool take(Done& out);
    // Waits until every queued job is finished (its result still waits for take()).
    void finishAll();

private:
    struct Job {
        const void* owner;
        std::string path;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    int busy_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
