/*
 * Plays named states from a shared controller and poses the game object from the current one. Each
 * frame, lateUpdate() hands game time to advance(), which makes sure a state is running, moves the
 * clock, lets due transitions switch state, and then applies the pose. All ways into a state end
 * in enter(), which sets the index and clock together. Parameters live in the animator, so the
 * controller itself is only read.
 */
#include "engine/render/Animator.h"

#include "engine/render/FramePacer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Finds or creates the parameter; a trigger and a bool may share a name and stay separate. The
// pointer lasts only until another parameter is added, since params_ may then reallocate.
Animator::Param* Animator::param(std::string_view name, bool trigger) {
    for (auto& p : params_) {
        if (p.name == name && p.trigger == trigger) return &p;
    }
    params_.push_back({std::string(name), false, trigger});
    return &params_.back();
}

void Animator::setTrigger(std::string_view name) { param(name, true)->value = true; }
void Animator::resetTrigger(std::string_view name) { param(name, true)->value = false; }
void Animator::setBool(std::string_view name, bool value) { param(name, false)->value = value; }

bool Animator::getBool(std::string_view name) const {
    for (auto& p : params_) {
        if (p.name == name && !p.trigger) return p.value;
    }
    return false;
}

const AnimationState* Animator::state() const {
    // The upper bound also covers a controller replaced by one with fewer states while current_
    // keeps its old index.
    if (!controller || current_ < 0 || current_ >= static_cast<int>(controller->states.size())) return nullptr;
    return &controller->states[static_cast<size_t>(current_)];
}

void Animator::ensureState() {
    if (current_ < 0 && controller && !controller->states.empty() && isActiveAndEnabled()) onEnable();
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int) const {
    // A controller given after the animator woke starts its default state on first use.
    const_cast<Animator*>(this)->ensureState();
    const AnimationState* s = state();
    if (!s) return {};
    const float len = std::max(s->length, 1e-6f);
    // The name is a view into the controller's state, so it must not outlive the controller.
    return {s->name, s->length, time_ / len, s->loop};
}

void Animator::enter(int index, float normalizedTime) {
    current_ = index;
    const AnimationState* s = state();
    time_ = s ? normalizedTime * s->length : 0.f;
    applyPose();
}

bool Animator::play(std::string_view name, float normalizedTime) {
    if (!controller) return false;
    for (size_t i = 0; i < controller->states.size(); ++i) {
        if (controller->states[i].name == name) {
            enter(static_cast<int>(i), normalizedTime);
            return true;
        }
    }
    log::warning("Animator on '{}' has no state '{}'", gameObject().name, name);
    return false;
}

// Parameters are kept, so a trigger set before the restart can still fire.
void Animator::onEnable() {
    current_ = -1;
    time_ = 0.f;
    if (!controller || controller->states.empty()) return;
    if (controller->defaultState.empty() || !play(controller->defaultState)) enter(0, 0.f);
}

void Animator::applyPose() {
    const AnimationState* s = state();
    if (!s) return;
    const float len = std::max(s->length, 1e-6f);
    float t = time_ / len;
    if (s->loop) t -= std::floor(t);
    t = std::clamp(t, 0.f, 1.f);
    if (!s->frames.empty()) {
        if (auto* r = gameObject().getComponent<SpriteRenderer>()) {
            const int n = static_cast<int>(s->frames.size());
            // With 4 frames, t = 0.6 gives index 2; t = 1 would give 4 and is held at 3.
            r->sprite = s->frames[static_cast<size_t>(std::min(n - 1, static_cast<int>(t * static_cast<float>(n))))];
        }
    }
    if (s->apply) s->apply(gameObject(), t);
}

// List order is priority: the first transition whose conditions hold is the one tried, and a
// missing target ends the search.
bool Animator::takeTransition() {
    const AnimationState* s = state();
    if (!s) return false;
    // Time is not wrapped for loops, so a looping state counts as ended from its first full pass
    // onwards.
    const bool ended = time_ >= s->length;
    for (const AnimatorTransition& tr : controller->transitions) {
        if (!tr.from.empty() && tr.from != s->name) continue;
        if (tr.from.empty() && tr.to == s->name) continue;
        if (tr.atEnd && !ended) continue;
        Param* trig = nullptr;
        if (!tr.trigger.empty()) {
            trig = param(tr.trigger, true);
            if (!trig->value) continue;
        }
        if (!tr.boolName.empty() && getBool(tr.boolName) != tr.boolValue) continue;
        // Cleared before enter(), whose apply callback may set this trigger again or add
        // parameters and leave trig dangling.
        if (trig) trig->value = false;
        for (size_t i = 0; i < controller->states.size(); ++i) {
            if (controller->states[i].name == tr.to) {
                enter(static_cast<int>(i), 0.f);
                return true;
            }
        }
        log::warning("Animator transition to a missing state '{}'", tr.to);
        return false;
    }
    return false;
}

void Animator::advance(float dt) {
    ensureState();
    if (!controller || !state()) return;
    const float before = time_;
    const int stateBefore = current_;
    // Time past a state's end is not carried over: 0.6 s into a 0.5 s state, the next one still
    // starts at 0.
    time_ += std::max(0.f, dt) * speed;
    // A few transitions may chain in one step (a trigger into a state that ends at once).
    for (int i = 0; i < 4 && takeTransition(); ++i) {
    }
    applyPose();
    // A pose that moved is drawn, even on a screen that otherwise rests.
    const AnimationState* s = state();
    // Testing the time before the step keeps the one that reaches a non-looping state's end, so
    // its last pose is drawn.
    const bool moving = s && (s->apply || s->frames.size() > 1) && time_ != before && (s->loop || before < s->length);
    if (moving || current_ != stateBefore) {
        if (FramePacer* p = FramePacer::find()) p->wakeAt(0.0);
    }
}

void Animator::lateUpdate() { advance(Engine::current().time().deltaTime()); }

}  // namespace eng
