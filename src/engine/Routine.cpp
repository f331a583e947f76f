#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RoutineFrames.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace eng {

namespace {
// Tolerance for time waits: accumulated frame steps land a hair short of round numbers.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void* Routine::promise_type::operator new(std::size_t n) { return detail::RoutineFramePool::allocate(n); }

void Routine::promise_type::operator delete(void* frame) noexcept { detail::RoutineFramePool::release(frame); }

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error("A routine stopped with an exception: {}", e.what());
    } catch (...) {
        log::error("A routine stopped with an unknown exception");
    }
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle) const {
    TW_ASSERT(scheduler);
    if (scheduler) scheduler->setWait(slot, kind, amount);
}

void Routine::promise_type::PredicateAwaiter::await_suspend(Handle) {
    TW_ASSERT(scheduler);
    if (scheduler) scheduler->setPredicate(slot, std::move(predicate), negate);
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) {
    TW_ASSERT(scheduler);
    if (!child || !scheduler) return false;
    RoutineScheduler& s = *scheduler;
    // The child runs under the same owner as the routine that waits for it.
    Behaviour* owner = s.ownerOf(slot);
    Coroutine c = s.start(Routine::adopt(child), owner);
    if (!c.running()) return false;  // finished (or could not start) without waiting
    s.setChild(slot, c.slot_, c.gen_, true);
    return true;
}

void Routine::promise_type::HandleAwaiter::await_suspend(Handle) const {
    TW_ASSERT(scheduler);
    if (scheduler) scheduler->setChild(slot, target.slot_, target.gen_);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Coroutine::running() const {
    // Generations are unique in the program: a handle of another engine's routine reads as ended.
    const Engine* e = Engine::currentOrNull();
    return e && e->routines().running(*this);
}

// ---------------------------------------------------------------- scheduler

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_) {
        if (s.h) {
            s.h.destroy();
            s.h = {};
        }
    }
}

uint32_t RoutineScheduler::allocate(Routine::Handle h, Behaviour* owner) {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[idx];
    s = Slot{};
    s.h = h;
    s.owner = Ref<Behaviour>(owner);
    s.ownerPtr = owner;
    s.gen = detail::nextGeneration();
    h.promise().scheduler = this;
    h.promise().slot = idx;
    order_.push_back(idx);
    ++live_;
    return idx;
}

Coroutine RoutineScheduler::start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const uint32_t idx = allocate(h, owner);
    const uint32_t gen = slots_[idx].gen;
    ++activity_;
    resume(idx);
    return Coroutine(idx, gen);
}

Behaviour* RoutineScheduler::ownerOf(uint32_t slot) const {
    if (slot >= slots_.size()) return nullptr;
    return slots_[slot].owner.get();
}

RoutineScheduler::Slot* RoutineScheduler::find(Coroutine c) {
    if (c.slot_ >= slots_.size()) return nullptr;
    Slot& s = slots_[c.slot_];
    return (s.h && s.gen == c.gen_) ? &s : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::find(Coroutine c) const {
    if (c.slot_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[c.slot_];
    return (s.h && s.gen == c.gen_) ? &s : nullptr;
}

bool RoutineScheduler::running(Coroutine c) const {
    const Slot* s = find(c);
    return s && !s->stopRequested;
}

void RoutineScheduler::stop(Coroutine c) {
    Slot* s = find(c);
    if (!s || s->stopRequested) return;
    s->stopRequested = true;
    if (!s->executing) finish(c.slot_);
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
    if (!owner || live_ == 0) return;
    // Mark them all before ending any: ending a child resumes its waiter, which must not run on
    // when it belongs to the same owner.
    bool any = false;
    for (Slot& s : slots_) {
        if (!s.h || s.ownerPtr != owner || s.stopRequested) continue;
        s.stopRequested = true;
        any = true;
    }
    if (!any) return;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.h && s.ownerPtr == owner && s.stopRequested && !s.executing) finish(i);
    }
}

void RoutineScheduler::finish(uint32_t idx) {
    Slot& s = slots_[idx];
    if (!s.h) return;
    Routine::Handle h = s.h;
    // A routine stopped while awaiting a nested one takes it along: the nested routine is part
    // of it, as a called function is.
    const bool endChild = s.kind == Kind::Child && s.ownsChild;
    const Coroutine child(s.waitSlot, s.waitGen);
    s.h = {};
    s.predicate = nullptr;
    s.kind = Kind::None;
    s.ownsChild = false;
    --live_;
    const uint32_t finishedGen = s.gen;
    s.gen = 0;
    // Not reusable before the next tick has pruned the slot from the start order: a routine
    // restarted in the same frame would otherwise be listed, and resumed, twice.
    retired_.push_back(idx);
    h.destroy();
    if (endChild) stop(child);
    // Routines waiting for this one go on at once, as if the child had returned to them.
    for (size_t i = 0; i < order_.size(); ++i) {
        const uint32_t w = order_[i];
        Slot& ws = slots_[w];
        if (ws.h && ws.kind == Kind::Child && ws.waitSlot == idx && ws.waitGen == finishedGen && !ws.executing) {
            ws.kind = Kind::None;
            resume(w);
        }
    }
}

void RoutineScheduler::resume(uint32_t idx) {
    Slot& s = slots_[idx];
    if (!s.h || s.stopRequested) {
        if (s.h) finish(idx);
        return;
    }
    Routine::Handle h = s.h;
    s.kind = Kind::None;
    s.executing = true;
    h.resume();
    // slots_ may have grown during the resume: index again.
    Slot& after = slots_[idx];
    after.executing = false;
    if (h.done() || after.stopRequested) finish(idx);
}

void RoutineScheduler::setWait(uint32_t idx, WaitKind kind, double amount) {
    TW_ASSERT(idx < slots_.size());
    if (idx >= slots_.size()) return;
    Slot& s = slots_[idx];
    switch (kind) {
        case WaitKind::Frame:
            s.kind = Kind::Frame;
            s.frame = clock_.frameCount();
            break;
        case WaitKind::GameFrame:
            s.kind = Kind::GameFrame;
            s.frame = clock_.frameCount();
            s.until = clock_.timeAsDouble();
            break;
        case WaitKind::GameTime:
            s.kind = Kind::GameTime;
            s.until = clock_.timeAsDouble() + amount;
            break;
        case WaitKind::RealTime:
            s.kind = Kind::RealTime;
            s.until = clock_.unscaledTimeAsDouble() + amount;
            break;
    }
}

void RoutineScheduler::setPredicate(uint32_t idx, std::function<bool()> p, bool negate) {
    TW_ASSERT(idx < slots_.size());
    if (idx >= slots_.size()) return;
    Slot& s = slots_[idx];
    s.kind = Kind::Predicate;
    s.predicate = std::move(p);
    s.negate = negate;
}

void RoutineScheduler::setChild(uint32_t idx, uint32_t childSlot, uint32_t childGen, bool owned) {
    TW_ASSERT(idx < slots_.size());
    if (idx >= slots_.size()) return;
    Slot& s = slots_[idx];
    s.kind = Kind::Child;
    s.waitSlot = childSlot;
    s.waitGen = childGen;
    s.ownsChild = owned;
}

bool RoutineScheduler::ready(const Slot& s) const {
    switch (s.kind) {
        case Kind::None: return false;
        case Kind::Frame: return frame_ > s.frame;
        case Kind::GameFrame: return frame_ > s.frame && gameTime_ > s.until;
        case Kind::GameTime: return gameTime_ + kTimeEpsilon >= s.until;
        case Kind::RealTime: return realTime_ + kTimeEpsilon >= s.until;
        case Kind::Predicate: {
            const bool v = s.predicate ? s.predicate() : true;
            return s.negate ? !v : v;
        }
        case Kind::Child: {
            if (s.waitSlot >= slots_.size()) return true;
            const Slot& c = slots_[s.waitSlot];
            return !c.h || c.gen != s.waitGen;
        }
    }
    return false;
}

double RoutineScheduler::nextDue(const Time& clock) const {
    const double now = clock.unscaledTimeAsDouble();
    const float scale = clock.timeScale();
    double due = std::numeric_limits<double>::infinity();
    for (uint32_t idx : order_) {
        const Slot& s = slots_[idx];
        if (!s.h || s.executing) continue;
        switch (s.kind) {
            // A routine waiting for another is resumed when that one ends, which is due on its own.
            case Kind::Child: break;
            case Kind::RealTime: due = std::min(due, s.until); break;
            case Kind::GameTime:
                if (scale > 0.f) due = std::min(due, now + std::max(0.0, s.until - clock.timeAsDouble()) / scale);
                break;
            // Frames of moving game time never come at scale 0.
            case Kind::GameFrame:
                if (scale > 0.f) return now;
                break;
            case Kind::None:
            case Kind::Frame:
            case Kind::Predicate: return now;
        }
    }
    return due;
}

void RoutineScheduler::tick(double gameTime, double realTime, uint64_t frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
    if (order_.empty()) {
        recycleRetired();
        return;
    }
    // Walk a copy of the start order: routines started now first resume next frame.
    tickScratch_.assign(order_.begin(), order_.end());
    for (uint32_t idx : tickScratch_) {
        Slot& s = slots_[idx];
        if (!s.h || s.executing || !ready(s)) continue;
        ++activity_;
        resume(idx);
    }
    // Forget finished slots, keeping the start order of the rest.
    std::erase_if(order_, [this](uint32_t idx) { return !slots_[idx].h; });
    recycleRetired();
}

void RoutineScheduler::recycleRetired() {
    free_.insert(free_.end(), retired_.begin(), retired_.end());
    retired_.clear();
}

}  // namespace eng
