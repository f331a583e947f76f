// A piece of music: an intro played once and a loop that repeats after it without a gap. The
// clips are synthesised when first needed (a piece takes 0.1 to 0.3 s): prepare() makes them on
// a worker thread and ready() tells the game's thread when they are there, so no frame waits for
// them; intro() and loop() make (or wait for) them at once. release() forgets them when the piece
// is no longer played (a source still playing keeps its own clip).
#pragma once

#include "engine/audio/AudioClip.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tw {

class SceneAudio {
public:
    using Builder = std::function<void(eng::ClipRef& intro, eng::ClipRef& loop)>;
    SceneAudio(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    SceneAudio(const SceneAudio&) = delete;
    SceneAudio& operator=(const SceneAudio&) = delete;
    ~SceneAudio();

    const std::string& name() const { return name_; }
    // Played once.
    eng::ClipRef intro() const;
    // Repeated after the intro; its end runs on into its start.
    eng::ClipRef loop() const;
    // Starts making the clips on a worker thread unless they are made or being made.
    void prepare() const;
    // Whether the clips are made (safe to ask from any thread).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    bool built() const { return ready(); }
    // Forgets made clips; they are made again when next asked for. A build under way finishes.
    void release() const;
    // Bytes of samples held (the memory figures).
    size_t bytes() const;

private:
    enum class State { Empty, Making, Ready };
    // Makes the clips on this thread, or waits for the worker making them.
    void ensure() const;
    void build() const;

    std::string name_;
    Builder build_;
    mutable std::mutex mutex_;
    mutable std::condition_variable made_;
    mutable State state_ = State::Empty;
    mutable std::atomic<bool> ready_{false};
    mutable eng::ClipRef intro_, loop_;
    mutable std::thread worker_;
};

}  // namespace tw
