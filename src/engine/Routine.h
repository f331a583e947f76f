// Resumable routines on C++20 coroutines. A function returning Routine may co_await:
//   WaitForSeconds{s}          game seconds (stretched by the time scale, frozen at scale 0)
//   WaitForSecondsRealtime{s}  real seconds (ignores the time scale)
//   nextFrame()                resume in the next frame
//   nextGameFrame()            resume in the next frame in which game time moves on (none while
//                              the time scale is 0, so a paused motion asks for no frames)
//   WaitUntil{pred}            resume in the first frame where pred() is true
//   WaitWhile{pred}            resume in the first frame where pred() is false
//   otherRoutine()             start it under the same owner and wait until it ends
//   Coroutine handle           wait until that running routine ends (or is stopped)
// Routines resume after the frame's update callbacks, in the order they were started. A routine
// belongs to a behaviour and dies when its object is destroyed or switched off.
#pragma once

#include "engine/Object.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
class RoutineScheduler;
class Time;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitFrame {};
struct WaitGameFrame {};
// What a timed wait counts: frames, frames of moving game time, game seconds or real seconds.
enum class WaitKind : uint8_t { Frame, GameFrame, GameTime, RealTime };
// One frame's wait: co_await nextFrame();
inline WaitFrame nextFrame() { return {}; }
// One frame of game time: co_await nextGameFrame();
inline WaitGameFrame nextGameFrame() { return {}; }
// Built through a constructor on purpose: with the compiler we build with, a co_await on an
// aggregate temporary holding a std::function freed a condition too large to sit inside it twice.
struct WaitUntil {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    WaitUntil(F f) : predicate(std::move(f)) {}  // NOLINT(google-explicit-constructor)
    std::function<bool()> predicate;
};
struct WaitWhile {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    WaitWhile(F f) : predicate(std::move(f)) {}  // NOLINT(google-explicit-constructor)
    std::function<bool()> predicate;
};

// Handle of a started routine; stays valid to hold after the routine ends (it then reads as not
// running).
class Coroutine {
public:
    Coroutine() = default;
    // True while the routine has not finished and has not been stopped.
    bool running() const;
    explicit operator bool() const { return running(); }
    bool operator==(const Coroutine&) const = default;

private:
    friend class RoutineScheduler;
    friend class Routine;
    Coroutine(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
    uint32_t slot_ = detail::kNoSlot;
    uint32_t gen_ = 0;
};

// The coroutine type: a not-yet-started routine. Hand it to Behaviour::startCoroutine (or
// co_await it from another routine). Dropping an unstarted Routine frees it.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Set by the scheduler that runs the routine; its awaiters report to it.
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = detail::kNoSlot;

        // Frames come from the engine's recycled frame memory (see RoutineFrames.h).
        static void* operator new(std::size_t n);
        static void operator delete(void* frame) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            RoutineScheduler* scheduler;
            uint32_t slot;
            WaitKind kind;
            double amount;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const;
            void await_resume() const noexcept {}
        };
        struct PredicateAwaiter {
            RoutineScheduler* scheduler;
            uint32_t slot;
            std::function<bool()> predicate;
            bool negate;
            bool await_ready() const { return negate ? !predicate() : predicate(); }
            void await_suspend(Handle);
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            RoutineScheduler* scheduler;
            uint32_t slot;
            Handle child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle);
            void await_resume() const noexcept {}
        };
        struct HandleAwaiter {
            RoutineScheduler* scheduler;
            uint32_t slot;
            Coroutine target;
            bool await_ready() const { return !target.running(); }
            void await_suspend(Handle) const;
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(WaitForSeconds w) { return {scheduler, slot, WaitKind::GameTime, w.seconds}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {scheduler, slot, WaitKind::RealTime, w.seconds}; }
        WaitAwaiter await_transform(WaitFrame) { return {scheduler, slot, WaitKind::Frame, 0.0}; }
        WaitAwaiter await_transform(WaitGameFrame) { return {scheduler, slot, WaitKind::GameFrame, 0.0}; }
        PredicateAwaiter await_transform(WaitUntil w) { return {scheduler, slot, std::move(w.predicate), false}; }
        PredicateAwaiter await_transform(WaitWhile w) { return {scheduler, slot, std::move(w.predicate), true}; }
        ChildAwaiter await_transform(Routine&& r) { return {scheduler, slot, r.release()}; }
        HandleAwaiter await_transform(Coroutine c) { return {scheduler, slot, c}; }
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Takes the coroutine out (the scheduler owns it afterwards).
    Handle release() { return std::exchange(h_, {}); }
    // Wraps a coroutine taken out with release().
    static Routine adopt(Handle h) { return Routine(h); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Runs all routines of one engine. Behaviours use startCoroutine; this is the machinery. The
// clock it reads is its engine's, given at construction.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine for its owner: runs it now up to its first wait.
    Coroutine start(Routine routine, Behaviour* owner);
    // Stops a routine (its locals are destroyed once it is not executing).
    void stop(Coroutine c);
    // Stops every routine of the owner.
    void stopAll(const Behaviour* owner);
    // True while the routine runs.
    bool running(Coroutine c) const;
    // Resumes every routine whose wait is over; called once per frame after update.
    void tick(double gameTime, double realTime, uint64_t frame);
    // Number of live routines.
    int count() const { return live_; }
    // Counts every start and resume: while it stands still, no routine has done anything (a
    // waiting routine changes nothing on screen).
    uint64_t activity() const { return activity_; }
    // The earliest unscaled time at which a routine may resume, game-time waits read at the clock's
    // time scale: now for one waiting a frame or a condition (polled every frame), infinity for none.
    double nextDue(const Time& clock) const;
    // The behaviour a routine belongs to, or null.
    Behaviour* ownerOf(uint32_t slot) const;

    // Used by the awaiters of Routine::promise_type.
    void setWait(uint32_t slot, WaitKind kind, double amount);
    void setPredicate(uint32_t slot, std::function<bool()> p, bool negate);
    // owned: the child was started by co_await on a Routine and ends with its waiter.
    void setChild(uint32_t slot, uint32_t childSlot, uint32_t childGen, bool owned = false);

private:
    enum class Kind : uint8_t { None, Frame, GameFrame, GameTime, RealTime, Predicate, Child };
    struct Slot {
        Routine::Handle h;
        Ref<Behaviour> owner;
        const Behaviour* ownerPtr = nullptr;
        uint32_t gen = 0;
        Kind kind = Kind::None;
        bool negate = false;
        bool stopRequested = false;
        bool executing = false;
        bool ownsChild = false;
        double until = 0.0;
        uint64_t frame = 0;
        uint32_t waitSlot = detail::kNoSlot;
        uint32_t waitGen = 0;
        std::function<bool()> predicate;
    };

    uint32_t allocate(Routine::Handle h, Behaviour* owner);
    // Resumes one routine and cleans up after it if it finished or was stopped meanwhile.
    void resume(uint32_t slot);
    void finish(uint32_t slot);
    bool ready(const Slot& s) const;
    void recycleRetired();
    Slot* find(Coroutine c);
    const Slot* find(Coroutine c) const;

    // A deque: starting a routine from inside a routine's resume or a wait's condition adds a
    // slot while one is in use, and a deque keeps the others where they are.
    std::deque<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> retired_;  // finished since the last tick; free once pruned from order_
    std::vector<uint32_t> order_;  // slots in start order; finished ones are pruned each tick
    std::vector<uint32_t> tickScratch_;
    const Time& clock_;
    int live_ = 0;
    uint64_t activity_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frame_ = 0;
};

}  // namespace eng
