// A behaviour attached to a GameObject: the engine calls its lifecycle callbacks in the usual
// order (awake and onEnable at creation, start before the first update, fixed steps before the
// frame's update, lateUpdate after, onDisable and onDestroy at the end). Renderers, colliders and
// the game's own logic are all behaviours.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>

namespace eng {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEventData;

class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    // The object it is attached to. Every behaviour is made by addComponent, so it has one.
    GameObject& gameObject() const {
        TW_ASSERT(owner_);
        return *owner_;
    }
    Transform& transform() const;

    // Own enabled flag; a disabled behaviour gets no per-frame callbacks.
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Lifecycle.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Per frame. The base versions do nothing but note that the class leaves them out, so the
    // frame's walks skip it from then on (an override must not call them).
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics contacts and triggers, delivered right after the physics step.
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(Collider2D&) {}
    virtual void onTriggerStay2D(Collider2D&) {}
    virtual void onTriggerExit2D(Collider2D&) {}

    // Rendering: a renderer on this object came into or left every camera's view.
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    // Input: a pointer went down or up on this object (UI element or collider).
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    // Application: window hidden or shown, and shutting down.
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}

    // Starts a routine owned by this behaviour; it runs at once up to its first wait. Not started
    // (and logged) when the object is inactive.
    Coroutine startCoroutine(Routine routine);
    // Stops one of this behaviour's routines.
    void stopCoroutine(Coroutine c);
    // Stops every routine of this behaviour.
    void stopAllCoroutines();
    // Calls fn after delay game seconds, unless this behaviour is destroyed first. Runs even if
    // the object is switched off meanwhile.
    void invoke(std::function<void()> fn, float delay);
    // Cancels every pending invoke of this behaviour.
    void cancelInvoke();
    // True while an invoke of this behaviour is pending.
    bool isInvoking() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    size_t listIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool pendingBatch_ = false;
    bool destroying_ = false;
    // Which of the per-frame callbacks this behaviour's class leaves to the base (kSkips...).
    uint8_t skips_ = 0;
    static constexpr uint8_t kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
    void skip(uint8_t callback);
};

}  // namespace eng
