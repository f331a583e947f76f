/*
 * Builds two clips on demand and hands them out, with state_ under mutex_ deciding who builds.
 * Whichever of ensure() and prepare() moves Empty to Making runs the one build; getters arriving
 * meanwhile sleep on made_ until Ready. release() goes back to Empty, so the cycle can repeat.
 */
#include "shell/sound/SceneAudio.h"

namespace tw {

SceneAudio::~SceneAudio() {
    // The worker uses this object's members, and destroying a joinable std::thread would terminate
    // the program.
    if (worker_.joinable()) worker_.join();
}

void SceneAudio::build() const {
    eng::ClipRef intro, loop;
    // Runs without the lock, so bytes() and release() need not wait out the synthesis.
    build_(intro, loop);
    std::lock_guard<std::mutex> lock(mutex_);
    intro_ = std::move(intro);
    loop_ = std::move(loop);
    state_ = State::Ready;
    ready_.store(true, std::memory_order_release);
    made_.notify_all();
}

void SceneAudio::ensure() const {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::Empty) {
        state_ = State::Making;
        // build() takes mutex_ itself, and std::mutex is not recursive.
        lock.unlock();
        build();
        return;
    }
    made_.wait(lock, [this] { return state_ == State::Ready; });
}

eng::ClipRef SceneAudio::intro() const {
    ensure();
    std::lock_guard<std::mutex> lock(mutex_);
    return intro_;
}

eng::ClipRef SceneAudio::loop() const {
    ensure();
    std::lock_guard<std::mutex> lock(mutex_);
    return loop_;
}

void SceneAudio::prepare() const {
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ != State::Empty) return;
    state_ = State::Making;
    lock.unlock();
    // The last worker has finished (the state left Making); reap it before starting another.
    if (worker_.joinable()) worker_.join();
    worker_ = std::thread([this] { build(); });
}

void SceneAudio::release() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Ready) return;
    intro_.reset();
    loop_.reset();
    state_ = State::Empty;
    ready_.store(false, std::memory_order_release);
}

size_t SceneAudio::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const eng::ClipRef* c : {&intro_, &loop_}) {
        // An unmade clip adds nothing; 1000 samples add 4000 bytes with a four-byte float.
        if (*c) n += (*c)->samples().size() * sizeof(float);
    }
    return n;
}

}  // namespace tw
