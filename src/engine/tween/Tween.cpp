/*
 * Carries out the calls made on Tween and Sequence handles and makes new tweens. A handle names a
 * TweenSystem node by slot and generation, and the node is looked up again on each call, so a call
 * through a handle whose node is gone has no effect or gives a neutral answer. Makers create a
 * node, fill it and return its handle; setters then adjust it, some of them only until the tween
 * starts. A sequence is a node too, holding items placed by their start time in seconds.
 */
#include "engine/tween/Tween.h"

#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace eng {

namespace {
using Node = TweenSystem::Node;

// Null when there is no system or the handle no longer matches a node, so callers test the result
// before use.
Node* live(const Tween& t) {
    TweenSystem* s = TweenSystem::find();
    return s ? s->node(t.slot(), t.generation()) : nullptr;
}

// Settings only make sense before the tween has started; later changes would jump its value.
Node* settable(const Tween& t, const char* what) {
    // A dead tween gives null without a warning; only a started one is logged.
    Node* n = live(t);
    if (n && n->started) {
        log::warning("tween: {} changed after the tween started; ignored", what);
        return nullptr;
    }
    return n;
}

Tween handle(TweenSystem& s, uint32_t slot) { return Tween::fromSlot(slot, s.generationOf(slot)); }
}  // namespace

// ---------------------------------------------------------------- settings

Tween& Tween::setEase(Ease e) {
    if (Node* n = settable(*this, "ease")) n->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (Node* n = settable(*this, "delay")) n->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (Node* n = settable(*this, "loops")) {
        // Any negative count is stored as -1, for endless, and 0 becomes one pass: -5 gives -1, 0
        // gives 1, 3 stays 3.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    // Goes through live, not settable, so it may also be changed while the tween runs.
    if (Node* n = live(*this)) n->unscaled = unscaled;
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    if (Node* n = live(*this)) n->autoKill = autoKill;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (Node* n = settable(*this, "relative")) n->relative = relative;
    return *this;
}

Tween& Tween::setLink(Object& target) {
    if (Node* n = live(*this)) {
        n->prop.target = Ref<Object>(target);
        n->linked = true;
    }
    return *this;
}

Tween& Tween::from(TweenValue start) {
    if (Node* n = settable(*this, "from")) {
        n->fromValue = start;
        // A flag is needed because any value, zero included, can be a real start.
        n->hasFrom = true;
    }
    return *this;
}

Tween& Tween::onStart(std::function<void()> fn) {
    // Callbacks may be set on a running tween too. Each call replaces the earlier function, it
    // does not add a second one.
    if (Node* n = live(*this)) n->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (Node* n = live(*this)) n->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (Node* n = live(*this)) n->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (Node* n = live(*this)) n->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (Node* n = live(*this)) n->onKill = std::move(fn);
    return *this;
}

// ---------------------------------------------------------------- control

void Tween::kill(bool complete) {
    Node* n = live(*this);
    if (!n) return;
    // A child can't be ended on its own; here that is logged, while complete() ignores it
    // silently.
    if (n->inSequence) {
        log::warning("tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    TweenSystem::get().kill(slot_, complete);
}

void Tween::complete() {
    Node* n = live(*this);
    if (!n || n->inSequence) return;
    TweenSystem::get().complete(slot_);
}

void Tween::pause() {
    if (Node* n = live(*this)) n->paused = true;
}

void Tween::play() {
    if (Node* n = live(*this)) n->paused = false;
}

void Tween::restart() {
    if (live(*this)) TweenSystem::get().restart(slot_);
}

// ---------------------------------------------------------------- state

bool Tween::isActive() const { return live(*this) != nullptr; }

bool Tween::isPlaying() const {
    const Node* n = live(*this);
    return n && !n->paused && !n->complete;
}

bool Tween::isComplete() const {
    const Node* n = live(*this);
    return n && n->complete;
}

float Tween::duration(bool includeLoops) const {
    const Node* n = live(*this);
    if (!n) return 0.f;
    if (!includeLoops) return n->duration;
    // Endless loops have no total, so -1 stands for it. Otherwise 0.5 s with 3 loops gives 1.5;
    // the delay is not counted.
    if (n->loops < 0) return -1.f;
    return n->duration * static_cast<float>(std::max(1, n->loops));
}

float Tween::elapsed() const {
    const Node* n = live(*this);
    if (!n) return 0.f;
    // The node's clock includes the delay, which is taken off here: with a delay of 1, a clock at
    // 0.4 gives 0 and at 1.5 gives 0.5.
    return static_cast<float>(std::max(0.0, n->elapsed - n->delay));
}

WaitUntil Tween::waitForCompletion() const {
    // The condition holds its own copy of the handle, so it does not depend on this object's
    // lifetime. A killed tween ends the wait as well as a completed one.
    const Tween self = *this;
    return WaitUntil{[self] { return !self.isActive() || self.isComplete(); }};
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::append(Tween t) {
    TweenSystem& s = TweenSystem::get();
    if (Node* n = s.node(*this)) {
        // The old end is the child's start: in a 2 s sequence it goes in at 2. lastAppend moves
        // only when adopt accepts the tween, so a later join still lines up with the last one
        // accepted.
        const double at = n->duration;
        if (s.adopt(*n, t.slot(), t.generation(), at)) n->lastAppend = at;
    }
    return *this;
}

Sequence& Sequence::join(Tween t) {
    TweenSystem& s = TweenSystem::get();
    // Starts with the last appended tween and leaves lastAppend alone here, so several joins in a
    // row share one start.
    if (Node* n = s.node(*this)) s.adopt(*n, t.slot(), t.generation(), n->lastAppend);
    return *this;
}

Sequence& Sequence::insert(float at, Tween t) {
    TweenSystem& s = TweenSystem::get();
    if (Node* n = s.node(*this)) s.adopt(*n, t.slot(), t.generation(), at);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (Node* n = settable(*this, "sequence")) {
        // The gap counts as the last appended piece. After an interval of 1 on a 2 s sequence,
        // join starts at 2, with the gap, and append starts at 3.
        n->lastAppend = n->duration;
        n->duration += std::max(0.f, seconds);
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (Node* n = settable(*this, "sequence")) {
        const float d = std::max(0.f, seconds);
        // Every start shifts by the same amount, which keeps the items in order; lastAppend shifts
        // too, so join still finds its partner.
        for (auto& it : n->items) it.at += d;
        n->duration += d;
        n->lastAppend += d;
    }
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    if (Node* n = settable(*this, "sequence")) {
        TweenSystem::Item it;
        it.at = std::max(0.f, at);
        it.callback = std::move(fn);
        // The search relies on items being sorted by start. It goes past equal times, so callbacks
        // set for the same moment keep the order they were added in.
        auto pos = std::upper_bound(n->items.begin(), n->items.end(), it.at,
                                    [](double t, const TweenSystem::Item& i) { return t < i.at; });
        n->items.insert(pos, std::move(it));
        // A callback beyond the end lengthens the sequence to reach it: one at 3 in a 2 s sequence
        // makes it 3 s. lastAppend is not touched, so join still goes with the last tween or
        // interval.
        n->duration = std::max(n->duration, std::max(0.f, at));
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    const Node* n = live(*this);
    // The 0 for a dead handle is never used, as insertCallback finds no node either.
    return insertCallback(n ? n->duration : 0.f, std::move(fn));
}

Sequence& Sequence::joinCallback(std::function<void()> fn) {
    const Node* n = live(*this);
    return insertCallback(n ? static_cast<float>(n->lastAppend) : 0.f, std::move(fn));
}

// ---------------------------------------------------------------- makers

namespace tween {

Tween make(TweenProperty property, TweenValue end, float duration) {
    TweenSystem& s = TweenSystem::get();
    const uint32_t slot = s.create(TweenSystem::Kind::Value);
    // The slot was just created and is paired with its current generation, so the lookup is
    // dereferenced without a test.
    Node& n = *s.node(slot, s.generationOf(slot));
    // Has to be read before the property is moved away on the next line. A property without a
    // target object stays unlinked.
    n.linked = static_cast<bool>(property.target);
    n.prop = std::move(property);
    n.end = end;
    n.duration = std::max(0.f, duration);
    return handle(s, slot);
}

Tween makePunch(TweenProperty property, TweenValue punch, float duration, float vibrato, float elasticity) {
    TweenSystem& s = TweenSystem::get();
    const uint32_t slot = s.create(TweenSystem::Kind::Punch);
    Node& n = *s.node(slot, s.generationOf(slot));
    n.linked = static_cast<bool>(property.target);
    n.prop = std::move(property);
    // For a punch this field holds the push itself, not a value to finish at.
    n.end = punch;
    n.duration = std::max(0.f, duration);
    n.vibrato = vibrato;
    n.elasticity = elasticity;
    return handle(s, slot);
}

// The four overloads wrap typed functions as TweenValue ones and differ in the number of
// components. They set no target, so the tween starts unlinked: whatever the functions capture
// must outlive it, unless setLink ties it to an owner.
Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenProperty p;
    p.getFn = [g = std::move(get)] { return TweenValue(g()); };
    p.setFn = [f = std::move(set)](const TweenValue& v) { f(v.asFloat()); };
    p.components = 1;
    return make(std::move(p), end, duration);
}

Tween to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    TweenProperty p;
    p.getFn = [g = std::move(get)] { return TweenValue(g()); };
    p.setFn = [f = std::move(set)](const TweenValue& v) { f(v.asVector2()); };
    p.components = 2;
    return make(std::move(p), end, duration);
}

Tween to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    TweenProperty p;
    p.getFn = [g = std::move(get)] { return TweenValue(g()); };
    p.setFn = [f = std::move(set)](const TweenValue& v) { f(v.asVector3()); };
    p.components = 3;
    return make(std::move(p), end, duration);
}

Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    TweenProperty p;
    p.getFn = [g = std::move(get)] { return TweenValue(g()); };
    p.setFn = [f = std::move(set)](const TweenValue& v) { f(v.asColor()); };
    p.components = 4;
    return make(std::move(p), end, duration);
}

Sequence sequence() {
    TweenSystem& s = TweenSystem::get();
    const uint32_t slot = s.create(TweenSystem::Kind::Sequence);
    return Sequence::fromSlot(slot, s.generationOf(slot));
}

Tween delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    TweenSystem& s = TweenSystem::get();
    // There is no property to animate: the delay is the wait and onComplete is the call. Setting
    // onComplete on the returned tween therefore replaces fn.
    const uint32_t slot = s.create(TweenSystem::Kind::Empty);
    Node& n = *s.node(slot, s.generationOf(slot));
    n.delay = std::max(0.f, delay);
    n.unscaled = ignoreTimeScale;
    n.onComplete = std::move(fn);
    return handle(s, slot);
}

int kill(const Object& target, bool complete) {
    // find is used instead of get in these last functions because a missing system simply means no
    // tweens: nothing to kill and a count of 0.
    TweenSystem* s = TweenSystem::find();
    return s ? s->killLinked(target, complete) : 0;
}

bool isTweening(const Object& target) {
    TweenSystem* s = TweenSystem::find();
    return s && s->isTweening(target);
}

void killAll() {
    if (TweenSystem* s = TweenSystem::find()) s->killAll();
}

int activeCount() {
    TweenSystem* s = TweenSystem::find();
    return s ? s->liveCount() : 0;
}

}  // namespace tween
}  // namespace eng
