// Switches its object off some time after it was switched on, optionally only once no camera
// sees it, and optionally destroys it too. The first deadline set with randomize on draws the
// lifetime from randomizedLifeLimits (x to y) and clears randomize; otherwise it is lifeTime.
// Without onlyIfNotVisible it never becomes ready and never switches anything off.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace tw {

class TimedDisabling : public eng::Behaviour {
public:
    float lifeTime = 3.f;
    bool onlyIfNotVisible = false;
    bool alsoDestroy = false;
    bool randomize = false;
    eng::Vector2 randomizedLifeLimits{};

    void onEnable() override;
    void start() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    float deadline() const { return deadline_; }
    bool ready() const { return ready_; }

private:
    void setDeadline();
    float deadline_ = 0.f;
    bool ready_ = false;
};

// Switches its object off when a pointer goes down on it.
class OnClickDisabling : public eng::Behaviour {
public:
    void onPointerDown(const eng::PointerEventData&) override;
};

}  // namespace tw
