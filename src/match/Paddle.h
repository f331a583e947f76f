// The player's paddle: a kinematic box ("Paddle") at the bottom of the field that follows the
// finger horizontally, can be stunned by falling earth chunks and stun shots, shows optional
// sticky side zones (the child group "StickyOuters": zone 0 left, zone 1 right) and can be
// widened. The ball does the deflecting; the controller moves every paddle from its touch input.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace eng {
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class Paddle : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::BoxCollider2D> box;
    bool isStunned = false;
    // The sprite that blinks while stunned.
    eng::Ref<eng::SpriteRenderer> paddleSprite;
    eng::Vector2 stunnedDistance;
    eng::Sequence paddleBlink;
    // The light over the paddle when a ball strikes it (may be absent), and how long it shows.
    eng::Ref<eng::SpriteRenderer> flashSprite;
    float flashSeconds = 0.18f;

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;

    // Follows the primary touch at world x = touch x + offset (creeping while stunned). The
    // pointer's world x is passed in by the controller, which converted the touch already.
    void checkForTouchMove(float offset);
    void checkForTouchMove(float offset, float pointerWorldX);
    // Goes to world x as a touch would take it there, finger or not (the arrow keys).
    void steerTo(float worldX);
    void stunThePaddle();
    eng::Routine stunPaddle();
    void setStickyZones(bool value);
    // Widens the paddle by a factor; the sticky zones stay flush with its ends.
    void changeSize(float size);
    // Horizontal position the paddle is at or moving to this step.
    float targetX() const { return targetX_; }
    // A ball struck the paddle: it lights up and fades back within flashSeconds.
    void flash();
    // How bright the flash is now (0 when gone).
    float flashLevel() const { return flashSeconds > 0.f ? flashLeft_ / flashSeconds : 0.f; }

private:
    void showFlash();
    float targetX_ = 0.f;
    float flashLeft_ = 0.f;
};

// Marker on the paddle's sticky-zone group.
class StickyPaddleOuters : public eng::Behaviour {};

}  // namespace tw
