// The memory of coroutine frames. Every routine call makes a frame; a routine started for each
// poisoned block or each showing of an effect would otherwise cost the heap an allocation each
// time. Frames given back are kept per size (steps of 64 bytes, up to 2 KiB) and handed out
// again, so once the first few have come and gone a routine costs no allocation. One pool per
// engine, used on the engine's own thread; frames made with no engine current, larger ones or on
// another thread come from the heap as before.
#pragma once

#include <cstddef>
#include <thread>

namespace eng::detail {

class RoutineFramePool {
public:
    RoutineFramePool();
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    // The frame of a routine of n bytes, from the current engine's pool when it can be.
    static void* allocate(std::size_t n);
    // Gives back a frame made by allocate.
    static void release(void* frame) noexcept;

    // The owner goes: the kept frames are freed now, the pool itself once the last frame handed
    // out has come back (an unstarted routine may outlive its engine).
    void retire() noexcept;
    // Frames handed out and not yet back.
    std::size_t outstanding() const { return out_; }

private:
    ~RoutineFramePool();
    void freeKept() noexcept;

    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 33;  // size classes 1..32: up to 2 KiB
    struct Kept {
        Kept* next;
    };
    Kept* kept_[kClasses] = {};
    std::size_t out_ = 0;
    bool retired_ = false;
    std::thread::id thread_;
};

// What an engine holds: its pool, retired (not deleted) when the engine goes.
class RoutineFrames {
public:
    RoutineFrames() : pool_(new RoutineFramePool) {}
    ~RoutineFrames() { pool_->retire(); }
    RoutineFrames(const RoutineFrames&) = delete;
    RoutineFrames& operator=(const RoutineFrames&) = delete;
    RoutineFramePool& pool() const { return *pool_; }

private:
    RoutineFramePool* pool_;
};

}  // namespace eng::detail
