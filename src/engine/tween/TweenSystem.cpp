/*
 * Advances value animations once a frame and keeps their nodes in recyclable slots. afterUpdate
 * gives each running top-level node its time step; step adds it to the node's elapsed time and
 * hands the total to evaluate, which works out cycle and progress. From there apply writes the
 * property, or applySequence evaluates the children at their own local times. Callbacks run in the
 * middle of this and may kill or restart nodes, so the code checks alive before it goes on, and
 * the shared stepping_ counter holds back recycling until the outermost call ends. A node adopted
 * by a sequence is skipped by the frame pass.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/Log.h"
#include "engine/tween/Punch.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {
// Frame steps are floats summed in doubles: 12 steps of 1/60 land a hair either side of 0.2.
constexpr double kEps = 1e-6;

// A Ref whose object is gone gives null here, so it matches no object.
bool sameTarget(const Ref<Object>& r, const Object& o) {
    const Object* p = r.get();
    return p == &o;
}
}  // namespace

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::get() {
    Engine& e = Engine::current();
    if (auto* s = e.getSystem<TweenSystem>()) return *s;
    return e.addSystem<TweenSystem>();
}

// Unlike get(), this never adds the system, so a mere query leaves the engine as it was.
TweenSystem* TweenSystem::find() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().getSystem<TweenSystem>();
}

// ---------------------------------------------------------------- storage

uint32_t TweenSystem::create(Kind kind) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(nodes_.size());
        // Nodes sit behind pointers so that a Node& held further up the stack stays valid when a
        // callback creates a tween and this vector grows.
        nodes_.push_back(std::make_unique<Node>());
    }
    Node& n = *nodes_[slot];
    // Unique in the program, so a tween handle kept from another engine reads as gone here.
    n.gen = detail::nextGeneration();
    n.alive = true;
    n.kind = kind;
    // Whole timelines and punches run evenly unless told otherwise; their parts carry the easing.
    n.ease = (kind == Kind::Sequence || kind == Kind::Punch) ? Ease::Linear : kDefaultEase;
    // Room for a typical timeline at once, so a recycled slot rarely grows it during play.
    if (kind == Kind::Sequence && n.items.capacity() < 8) n.items.reserve(8);
    running_.push_back(slot);
    ++live_;
    return slot;
}

// The generation must match as well as the slot: a recycled slot carries a new generation, so a
// handle to its former tween gets null.
TweenSystem::Node* TweenSystem::node(uint32_t slot, uint32_t gen) {
    if (slot >= nodes_.size()) return nullptr;
    Node* n = nodes_[slot].get();
    return (n->alive && n->gen == gen) ? n : nullptr;
}

void TweenSystem::release(uint32_t slot) {
    Node& n = *nodes_[slot];
    const uint32_t gen = n.gen;
    std::vector<Item> items = std::move(n.items);
    items.clear();
    n = Node{};
    n.gen = gen;
    n.items = std::move(items);  // keeps its capacity for the next sequence
    free_.push_back(slot);
}

// Does nothing while stepping_ is above zero: afterUpdate is walking running_ by index and callers
// up the stack hold Node references, so erasing or resetting now would pull both from under them.
// Each method that raises stepping_ calls collect again after lowering it.
void TweenSystem::collect() {
    if (stepping_ > 0) return;
    if (!prune_ && dead_.empty()) return;
    // Prune before recycling, so a reused slot is never listed twice.
    std::erase_if(running_, [this](uint32_t s) { return !nodes_[s]->alive || nodes_[s]->inSequence; });
    prune_ = false;
    for (uint32_t s : dead_) release(s);
    dead_.clear();
}

// With delay 0.5, duration 0.2 and 3 loops this gives 0.5 + 0.2 * 3 = 1.1. The delay is counted
// once, not per cycle.
double TweenSystem::span(const Node& n) const {
    if (n.loops < 0) return -1.0;
    return static_cast<double>(n.delay) + static_cast<double>(n.duration) * std::max(1, n.loops);
}

bool TweenSystem::adopt(Node& seq, uint32_t childSlot, uint32_t childGen, double at) {
    Node* c = node(childSlot, childGen);
    if (!c) {
        log::warning("tween: cannot add a tween that no longer exists to a sequence");
        return false;
    }
    if (c == &seq || c->inSequence || c->started || seq.started) {
        log::warning("tween: a tween goes into one sequence, before either has started");
        return false;
    }
    if (c->loops < 0) {
        log::warning("tween: endless loops cannot be nested in a sequence; playing one cycle");
        c->loops = 1;
    }
    // The child is still listed in running_ until the next collect; this flag makes step,
    // afterUpdate and nextDue pass over it meanwhile.
    c->inSequence = true;
    prune_ = true;
    Item it;
    it.at = std::max(0.0, at);
    it.child = childSlot;
    // Keeps items sorted by time, which applySequence relies on to stop early. Among equal times
    // the new item goes last, so items at the same moment run in the order they were added.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), it.at,
                                [](double t, const Item& i) { return t < i.at; });
    seq.items.insert(pos, std::move(it));
    // The timeline only ever grows here. A child at 0.3 with delay 0.1, duration 0.2 and 2 loops
    // ends at 0.3 + 0.5 = 0.8; a timeline already 1.0 long stays 1.0.
    seq.duration = std::max(seq.duration, static_cast<float>(at + span(*c)));
    return true;
}

// ---------------------------------------------------------------- values

TweenValue TweenSystem::readValue(Node& n) {
    if (n.prop.get) {
        if (Object* o = n.prop.target.get()) return n.prop.get(*o, n.prop.arg);
        return {};
    }
    if (n.prop.getFn) return n.prop.getFn();
    return {};
}

void TweenSystem::writeValue(Node& n, const TweenValue& v) {
    if (n.prop.set) {
        if (Object* o = n.prop.target.get()) n.prop.set(*o, n.prop.arg, v);
        return;
    }
    if (n.prop.setFn) n.prop.setFn(v);
}

// A linked node depends on its own target only. For a sequence, one linked child whose object
// still exists is enough to keep it going.
bool TweenSystem::targetLost(const Node& n) const {
    if (n.linked) return !n.prop.target.get();
    if (n.kind != Kind::Sequence) return false;
    // A timeline made of tweens on objects dies once every one of those objects is gone.
    bool anyLinked = false;
    for (const Item& it : n.items) {
        if (it.child == detail::kNoSlot) continue;
        const Node& c = *nodes_[it.child];
        if (!c.alive) continue;
        if (c.kind == Kind::Sequence) {
            // An empty, unlinked nested sequence has no say; without this skip its false result
            // would count as a living child and keep the whole timeline alive.
            if (!c.linked && c.items.empty()) continue;
            if (!targetLost(c)) return false;
            anyLinked = true;
        } else if (c.linked) {
            if (c.prop.target.get()) return false;
            anyLinked = true;
        }
    }
    // With no linked child at all this is false, so a timeline of callbacks or free-form tweens is
    // not taken for lost.
    return anyLinked;
}

void TweenSystem::startup(Node& n) {
    n.started = true;
    if (n.kind == Kind::Value) {
        const TweenValue cur = readValue(n);
        if (n.hasFrom) {
            // The given value becomes the start and the current one the end. With a relative from
            // of 5 and a current value of 10, it plays from 15 to 10. Writing the start at once
            // means onStart already sees it.
            n.start = n.fromValue;
            if (n.relative) {
                for (int i = 0; i < 4; ++i) n.start.v[i] += cur.v[i];
            }
            n.end = cur;
            writeValue(n, n.start);
        } else {
            n.start = cur;
            if (n.relative) {
                // The offset turns into an absolute end just once, at startup: current value 10
                // and offset 5 give 15. A restart does not come through here again, so the offset
                // is not added twice.
                for (int i = 0; i < 4; ++i) n.end.v[i] += cur.v[i];
            }
        }
    } else if (n.kind == Kind::Punch) {
        // Only the start is read; end keeps the punch itself, which apply scales and adds to the
        // start.
        n.start = readValue(n);
    }
    if (n.onStart) {
        // Runs a copy, because the callback may set a new onStart through its handle, which would
        // destroy the function while it is executing. The other callbacks are copied for the same
        // reason.
        auto fn = n.onStart;
        fn();
    }
}

void TweenSystem::apply(uint32_t slot, double p) {
    Node& n = *nodes_[slot];
    p = std::clamp(p, 0.0, 1.0);
    switch (n.kind) {
        case Kind::Value: {
            const float e = ease::evaluate(n.ease, static_cast<float>(p));
            TweenValue v = n.start;
            if (e >= 1.f) {
                v = n.end;
            } else if (e != 0.f) {
                for (int i = 0; i < 4; ++i) v.v[i] = n.start.v[i] + (n.end.v[i] - n.start.v[i]) * e;
            }
            writeValue(n, v);
            break;
        }
        case Kind::Punch: {
            const float e = ease::evaluate(n.ease, static_cast<float>(p));
            const float k = tween::punchShape(e, n.duration, n.vibrato, n.elasticity);
            TweenValue v = n.start;
            if (k != 0.f) {
                for (int i = 0; i < 4; ++i) v.v[i] = n.start.v[i] + n.end.v[i] * k;
            }
            writeValue(n, v);
            break;
        }
        // Sequences have no value of their own; applySequence and applySequenceBackwards move
        // their children instead.
        case Kind::Sequence:
        case Kind::Empty: break;
    }
}

// ---------------------------------------------------------------- timelines

void TweenSystem::applySequence(uint32_t slot, double time) {
    // Moves the timeline forwards to an absolute time. An item at 0.3 seen at time 0.5 has its
    // child evaluated at 0.2, delay included. A child's own elapsed field plays no part in this.
    Node& s = *nodes_[slot];
    for (size_t i = 0; i < s.items.size(); ++i) {
        Item& it = s.items[i];
        if (time + kEps < it.at) break;  // items are in time order
        if (it.child == detail::kNoSlot) {
            if (!it.fired) {
                // Marked before the call, so the callback fires once per forward pass even though
                // later steps visit this item again.
                it.fired = true;
                if (it.callback) {
                    auto fn = it.callback;
                    fn();
                }
                if (!s.alive) return;
            }
            continue;
        }
        Node& c = *nodes_[it.child];
        if (!c.alive || c.complete) continue;
        if (c.linked && !c.prop.target.get()) continue;
        evaluate(it.child, std::max(0.0, time - it.at));
        if (!s.alive) return;
    }
}

// Moves the timeline to an earlier time without firing callbacks, and sets each started child's
// cycle count and complete flag to fit, so that a later forward pass through evaluate carries on
// from the right place.
void TweenSystem::applySequenceBackwards(uint32_t slot, double time) {
    Node& s = *nodes_[slot];
    for (size_t k = s.items.size(); k-- > 0;) {
        Item& it = s.items[k];
        if (it.child == detail::kNoSlot) {
            if (it.at > time + kEps) it.fired = false;
            continue;
        }
        Node& c = *nodes_[it.child];
        // A child that never started has not read its start value, so there is nothing to put
        // back.
        if (!c.alive || !c.started) continue;
        const double full = span(c);
        const double local = std::clamp(time - it.at, 0.0, full);
        if (local + kEps < full) c.complete = false;
        const double t = local - c.delay;
        if (t < 0.0) {
            if (c.kind == Kind::Sequence) {
                applySequenceBackwards(it.child, 0.0);
            } else {
                apply(it.child, 0.0);
            }
            c.completedLoops = 0;
            continue;
        }
        const double d = c.duration;
        const int loops = std::max(1, c.loops);
        // With d = 0.5, 3 loops and t = 0.7, idx is 1 and p is 0.4; a yoyo child runs backwards in
        // that cycle, so p becomes 0.6. At t = 1.5 idx would be 3, so it is held at cycle 2 with p
        // = 1.
        int idx = d > 0.0 ? static_cast<int>(std::floor((t + kEps) / d)) : loops;
        double p = d > 0.0 ? (t - idx * d) / d : 1.0;
        if (idx >= loops) {
            idx = loops - 1;
            p = 1.0;
        }
        c.completedLoops = idx;
        const bool back = c.loopType == LoopType::Yoyo && (idx % 2 == 1);
        if (back) p = 1.0 - p;
        if (c.kind == Kind::Sequence) {
            applySequenceBackwards(it.child, c.duration * ease::evaluate(c.ease, static_cast<float>(p)));
        } else {
            apply(it.child, p);
        }
    }
}

// Goes from last to first so that the earliest child writes last. If one child moves a property
// from 0 to 1 and a later one from 1 to 5, the property ends up at 0, not 1.
void TweenSystem::rewind(uint32_t slot) {
    Node& s = *nodes_[slot];
    for (size_t k = s.items.size(); k-- > 0;) {
        Item& it = s.items[k];
        if (it.child == detail::kNoSlot) {
            it.fired = false;
            continue;
        }
        Node& c = *nodes_[it.child];
        if (!c.alive || !c.started) continue;
        c.completedLoops = 0;
        c.complete = false;
        if (c.kind == Kind::Sequence) {
            rewind(it.child);
        } else {
            apply(it.child, 0.0);
        }
    }
}

// ---------------------------------------------------------------- stepping

void TweenSystem::evaluate(uint32_t slot, double t) {
    // Takes the absolute local time, not a step: top-level nodes pass their elapsed time,
    // sequences pass the time since the item's position.
    Node& n = *nodes_[slot];
    if (!n.alive || n.complete) return;
    if (t + kEps < n.delay) return;
    if (!n.started) {
        startup(n);
        if (!n.alive) return;
    }
    const bool wasStepping = n.stepping;
    // While this is set, complete() ignores the node and kill() skips its jump to the end, so a
    // callback cannot start a second evaluation of the same node through them.
    n.stepping = true;
    const double local = std::max(0.0, t - n.delay);
    const double d = n.duration;
    const bool endless = n.loops < 0;
    const int loops = endless ? INT_MAX : std::max(1, n.loops);

    // The end of cycle k, then the start of the next one.
    auto finishCycle = [&](int k) -> bool {
        const bool back = n.loopType == LoopType::Yoyo && (k % 2 == 1);
        if (n.kind == Kind::Sequence) {
            if (back) {
                applySequenceBackwards(slot, 0.0);
            } else {
                applySequence(slot, n.duration);
            }
        } else {
            apply(slot, back ? 0.0 : 1.0);
        }
        if (!n.alive) return false;
        if (n.onStepComplete) {
            auto fn = n.onStepComplete;
            fn();
        }
        return n.alive;
    };
    auto beginCycle = [&](int k) {
        if (n.kind == Kind::Sequence && n.loopType == LoopType::Restart && k < loops) rewind(slot);
    };

    int64_t idx;
    if (d <= 0.0) {
        // A zero duration cannot be divided into cycles: a finite tween counts all its loops as
        // done at once, and an endless one finishes after a single cycle.
        idx = endless ? 1 : loops;
    } else {
        idx = static_cast<int64_t>(std::floor((local + kEps) / d));
    }
    const bool finished = (!endless && idx >= loops) || (endless && d <= 0.0);
    const int64_t target = finished ? (endless ? 1 : loops) : idx;

    // Catches up one cycle at a time when a step crosses several. With duration 0.2, 5 loops and
    // local time 0.45, cycles 0 and 1 are finished, each firing onStepComplete, and cycle 2 goes
    // on at p = 0.25.
    while (n.completedLoops < target) {
        const int k = n.completedLoops;
        if (!finishCycle(k)) {
            n.stepping = wasStepping;
            return;
        }
        n.completedLoops = k + 1;
        // The last cycle is not followed by a rewind, so a finished sequence leaves its children
        // at their end values.
        if (!finished || n.completedLoops < target) beginCycle(n.completedLoops);
    }

    if (finished) {
        n.complete = true;
        n.stepping = wasStepping;
        if (n.onUpdate) {
            auto fn = n.onUpdate;
            fn();
            if (!n.alive) return;
        }
        if (n.onComplete) {
            auto fn = n.onComplete;
            fn();
        }
        return;
    }

    double p = (local - static_cast<double>(idx) * d) / d;
    const bool back = n.loopType == LoopType::Yoyo && (idx % 2 == 1);
    if (back) p = 1.0 - p;
    if (n.kind == Kind::Sequence) {
        // The ease of a sequence bends its clock: children are placed by the eased time and then
        // apply their own ease on top.
        const double time = n.duration * ease::evaluate(n.ease, static_cast<float>(std::clamp(p, 0.0, 1.0)));
        if (back) {
            applySequenceBackwards(slot, time);
        } else {
            applySequence(slot, time);
        }
    } else {
        apply(slot, p);
    }
    n.stepping = wasStepping;
    if (n.alive && n.onUpdate) {
        auto fn = n.onUpdate;
        fn();
    }
}

void TweenSystem::step(uint32_t slot, double dt) {
    Node& n = *nodes_[slot];
    if (!n.alive || n.inSequence || n.paused || n.complete) return;
    if (targetLost(n)) {
        kill(slot, false);
        return;
    }
    n.elapsed += dt;
    evaluate(slot, n.elapsed);
    // The flag is read again after evaluate because an onComplete callback may have restarted the
    // tween, which clears complete and so spares it.
    if (n.alive && n.complete && n.autoKill) kill(slot, false);
}

double TweenSystem::nextDue() const {
    const Time& t = Engine::current().time();
    const bool gameTimeRuns = t.timeScale() > 0.f;
    for (uint32_t slot : running_) {
        const Node& n = *nodes_[slot];
        if (n.alive && !n.inSequence && !n.paused && !n.complete && (n.unscaled || gameTimeRuns)) return t.unscaledTimeAsDouble();
    }
    return kNeverDue;
}

void TweenSystem::afterUpdate() {
    Time& t = Engine::current().time();
    const double dt = t.deltaTime();
    const double udt = t.unscaledDeltaTime();
    ++stepping_;
    moved_ = 0;
    // Tweens made during this pass start next frame.
    const size_t count = running_.size();
    // Walks by index, since a callback that creates a tween can reallocate running_. Entries
    // killed earlier in the pass are still listed and are skipped by their alive flag.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = running_[i];
        const Node& n = *nodes_[slot];
        if (!n.alive || n.inSequence) continue;
        const double step_dt = n.unscaled ? udt : dt;
        if (step_dt > 0.0 && !n.paused && !n.complete) ++moved_;
        step(slot, step_dt);
    }
    --stepping_;
    collect();
}

// ---------------------------------------------------------------- control

void TweenSystem::kill(uint32_t slot, bool completeFirst) {
    Node& n = *nodes_[slot];
    if (!n.alive) return;
    if (completeFirst && !n.complete && !n.stepping && !targetLost(n)) {
        const bool keep = n.autoKill;
        // Switched off so that complete() does not kill the node itself; the kill below then
        // happens once, in this call.
        n.autoKill = false;
        complete(slot);
        n.autoKill = keep;
        if (!n.alive) return;
    }
    // Cleared before the children and onKill are handled, so a callback that kills this tween
    // again returns at once. Children are killed first, so their onKill runs before the parent's.
    n.alive = false;
    --live_;
    dead_.push_back(slot);
    ++stepping_;
    for (const Item& it : n.items) {
        if (it.child != detail::kNoSlot && nodes_[it.child]->alive) kill(it.child, false);
    }
    if (n.onKill) {
        auto fn = std::move(n.onKill);
        n.onKill = nullptr;
        fn();
    }
    --stepping_;
    collect();
}

void TweenSystem::complete(uint32_t slot) {
    Node& n = *nodes_[slot];
    if (!n.alive || n.complete || n.stepping) return;
    // Its object is gone: jumping to the end would write into it and fire its callbacks.
    if (targetLost(n)) {
        kill(slot, false);
        return;
    }
    ++stepping_;
    if (n.loops < 0) {
        // Endless: finish the cycle under way and stop there.
        n.loops = n.completedLoops + 1;
    }
    // This lies past the delay, so a tween still waiting starts now, reading its start value and
    // firing onStart before it jumps to the end.
    n.elapsed = span(n);
    evaluate(slot, n.elapsed);
    --stepping_;
    if (n.alive && n.complete && n.autoKill && !n.inSequence) kill(slot, false);
    collect();
}

// started stays set, so the start value read the first time is used again and onStart does not
// fire again, while elapsed at zero makes the delay run anew. A child is refused because its
// sequence sets its time.
void TweenSystem::restart(uint32_t slot) {
    Node& n = *nodes_[slot];
    if (!n.alive || n.inSequence) return;
    if (targetLost(n)) {
        kill(slot, false);
        return;
    }
    ++stepping_;
    if (n.started) {
        if (n.kind == Kind::Sequence) {
            rewind(slot);
        } else {
            apply(slot, 0.0);
        }
    }
    n.elapsed = 0.0;
    n.completedLoops = 0;
    n.complete = false;
    n.paused = false;
    --stepping_;
    collect();
}

int TweenSystem::killLinked(const Object& target, bool completeFirst) {
    int killed = 0;
    // The size is read again each round because callbacks may add nodes. Children are passed over,
    // as they go with their sequence.
    for (uint32_t slot = 0; slot < nodes_.size(); ++slot) {
        Node& n = *nodes_[slot];
        if (!n.alive || n.inSequence || !n.linked || !sameTarget(n.prop.target, target)) continue;
        kill(slot, completeFirst);
        ++killed;
    }
    return killed;
}

// Children inside sequences count too, but a tween kept alive after completing does not.
bool TweenSystem::isTweening(const Object& target) const {
    for (const auto& p : nodes_) {
        if (p->alive && p->linked && !p->complete && sameTarget(p->prop.target, target)) return true;
    }
    return false;
}

void TweenSystem::killAll() {
    for (uint32_t slot = 0; slot < nodes_.size(); ++slot) {
        Node& n = *nodes_[slot];
        // Children need no call of their own: killing a sequence kills them.
        if (n.alive && !n.inSequence) kill(slot, false);
    }
}

}  // namespace eng
