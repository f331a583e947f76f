// A small animation state machine: states with a length (seconds), optional sprite frames shown
// on the object's SpriteRenderer and an optional apply(object, normalizedTime) for anything else;
// transitions on trigger and bool parameters or at the end of a state. Triggers stay set until a
// transition uses them. A controller is shared data; each Animator keeps its own state and
// parameters. Switching the animator on again restarts its default state. It advances in
// lateUpdate on game time.
#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

struct AnimationState {
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<Sprite> frames;
    std::function<void(GameObject&, float normalizedTime)> apply;
};

struct AnimatorTransition {
    // Source state; empty: from any state (never to itself).
    std::string from;
    std::string to;
    // Condition: this trigger is set (consumed when taken)...
    std::string trigger;
    // ...and/or this bool has this value...
    std::string boolName;
    bool boolValue = true;
    // ...and/or the source state has played to its end.
    bool atEnd = false;
};

struct AnimatorController {
    std::vector<AnimationState> states;
    std::vector<AnimatorTransition> transitions;
    // The state entered when the animator starts; the first state when empty.
    std::string defaultState;
};

struct AnimatorStateInfo {
    std::string_view name;
    // Seconds the state lasts at speed 1.
    float length = 0.f;
    // Played fraction (past 1 once a non-looping state has ended; counts loops when looping).
    float normalizedTime = 0.f;
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.f;

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // The current state of the (only) layer.
    AnimatorStateInfo getCurrentAnimatorStateInfo(int layer = 0) const;
    // Jumps to a state; false when it does not exist.
    bool play(std::string_view state, float normalizedTime = 0.f);
    // Advances by dt seconds and takes due transitions (lateUpdate calls it).
    void advance(float dt);

    void onEnable() override;
    void lateUpdate() override;

private:
    struct Param {
        std::string name;
        bool value;
        bool trigger;
    };
    Param* param(std::string_view name, bool trigger);
    const AnimationState* state() const;
    void enter(int index, float normalizedTime);
    void ensureState();
    void applyPose();
    bool takeTransition();

    std::vector<Param> params_;
    int current_ = -1;
    float time_ = 0.f;  // seconds into the current state
};

}  // namespace eng
