// A brief shake of the picture when something big happens on the field (an explosion, a block
// broken by a big hit). It sits on a camera and moves only what that camera draws
// (Camera::drawOffset), never the touches, so a finger held still keeps the paddle still. Kicks
// add up to a ceiling and die away within a fraction of a second on real time, so a pause or the
// water aim's stopped game never leaves the picture off centre. Off when the player switched
// "Screen shake" off in Settings.
//
//   ScreenShake::shake(ScreenShake::kBigHit);   // from anywhere in a match
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace tw {

class ScreenShake : public eng::Behaviour {
public:
    // Kick strengths: a block broken by a big hit, and an explosion.
    static constexpr float kBigHit = 0.55f;
    static constexpr float kExplosion = 1.f;
    // World units the picture moves at most, and how much of a full kick dies away per second.
    float maxOffset = 0.22f;
    float decayPerSecond = 3.2f;

    // Shakes the picture of the main camera (nothing when it has no ScreenShake or the setting is off).
    static void shake(float strength = kExplosion);

    // Adds a kick to this camera's shake.
    void kick(float strength);
    // How much shake is left (0 when still).
    float trauma() const { return trauma_; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void apply(eng::Vector2 offset);
    float trauma_ = 0.f;
    float phase_ = 0.f;
    bool storedSetting_ = true;
};

}  // namespace tw
