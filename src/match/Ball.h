// One ball. Resting on the paddle it is kinematic, on layer 12 and a child of the spawn point;
// launched it is dynamic on layer 8 and the physics world moves it, while the ball holds its speed
// near the launch speed every physics step and reacts to what it touches by label: lost on
// "DeathBase", bent or caught by "Paddle", nudged off flat runs along a "Border", caught by a
// "StickyOuter" with the side-sticky skill. Blocks ("Hex") do their own part of a contact, through
// the ball's BlockBall side.
#pragma once

#include "blocks/BlockBall.h"
#include "blocks/HexDeathEffect.h"
#include "match/BallLoopGuard.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace eng {
class AudioClip;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

// Physics layers of the match. Every pair meets unless the Game screen's matrix says otherwise.
namespace MatchLayers {
inline constexpr int BallInPlay = 8;
// The paddles and their sticky zones, apart from the walls so the skill actors can pass them.
inline constexpr int Paddle = 9;
// The boss's stun shots: they meet the paddles and the death line, and pass everything else.
inline constexpr int StunShot = 10;
inline constexpr int EarthChunk = kEarthChunkLayer;
inline constexpr int BallResting = 12;
// Fire blasts, poison sprays and the balls' death trails: they meet only walls and blocks.
inline constexpr int SkillActor = 14;
// Bounce predictors: walls, blocks and the death line only, like a ball that meets no ball.
inline constexpr int Predictor = 15;
}  // namespace MatchLayers

class Ball : public BlockBall {
public:
    // ---- Template settings
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::CircleCollider2D> circle;
    // Hit effect used when the controller has no pool with a "Ball hit".
    eng::Template hitParticles;
    // How strongly the contact offset on the paddle bends the ball.
    float xPaddleMultiplier = 1.f;
    // Ghost overlay shown while the shadow fog is on.
    eng::Ref<eng::SpriteRenderer> ghostlySprite;
    // The ball's own look (the first sprite): tinted by poison and the shadow-ball grey.
    eng::Ref<eng::SpriteRenderer> mainSprite;
    std::vector<std::shared_ptr<const eng::AudioClip>> ballHits;
    std::shared_ptr<const eng::AudioClip> ballStick;
    // Smallest vertical speed accepted after a wall contact, and the nudge when it is less.
    float minVelocity = 2.f;
    float additionalForce = 0.1f;
    // Heavy-ball strength restored at each paddle contact.
    int32_t passThroughStrength = 3;
    int32_t hitsBetweenTeleport = 4;
    int32_t shadowLifetime = 7;
    eng::Ref<eng::GameObject> deathTrail;
    eng::Ref<eng::GameObject> geyserDirection;
    eng::Template TeleportSwirl;

    // ---- State
    bool isPoisoned = false;
    int32_t passThroughStrengthLeft = 3;
    // Speed of the last launch: what the speed keeping holds.
    float launchSpeed = 1.f;
    // The body's velocity at the end of the last physics step.
    eng::Vector2 prevVelocity;
    int32_t sizeMultiplier = 0;
    float baseColliderSize = 0.2f;
    bool isShadowBall = false;
    // Block contacts of a shadow ball.
    int32_t age = 0;
    int32_t lastTeleport = 0;
    bool heavyBall = false;
    int32_t numConsecutivePaddleHits = 0;
    // Bounces off the paddle and the walls since the last block contact, to catch a closed loop.
    BallLoopGuard loopGuard;
    // Times this ball was turned off a loop.
    int32_t loopNudges = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;

    // Launches a resting ball (straight up); a ball in play is left alone.
    void launch(float speed) { launch(speed, eng::Vector2::up()); }
    void launch(float speed, eng::Vector2 direction);
    // The ball stops and rests on the paddle (or sticky zone) it touched.
    void stickBall(eng::GameObject& paddle);
    void stopBall();
    // Grows the ball by size steps (radius +25 %, children's scale +30 % per step).
    void changeSize(int multiplier);
    // Makes the ball poisonous; returns the poison duration in seconds.
    float poison() override { return poison(true); }
    float poison(bool autoStop);
    void setShadowBall();
    void toggleShadowBallSprite(bool on);
    int getShadowLifetime() const { return shadowLifetime; }
    void enableDeathTrail();
    void disableDeathTrail();
    // The ball is lost: reports it to the controller, then removes itself.
    void onDeath();
    // Removes the ball without reporting (the controller clears its balls).
    void onDeath(bool notifyManager);
    // Moves the ball out of physics to finalPos in 0.25 s, then restores the saved velocity.
    eng::Routine visualTeleport(eng::Vector3 finalPos, eng::Vector3 prevVelocitySaved);
    eng::Routine MoveToPosition(eng::Vector3 position, float time);
    // The spot nearest `at` on its vertical line where the ball overlaps no block: `at` itself
    // when it is free (or when nothing on the line is).
    eng::Vector3 freeSpotNear(eng::Vector3 at) const;
    // Sets the colour of the ball's own sprite.
    void setColor(eng::Color c);
    eng::Color color() const;
    float radius() const;

    // ---- What a block's contact reads and changes
    eng::Vector3 ballPosition() const override;
    bool carriesPoison() const override { return isPoisoned; }
    int spendPassThroughStrength() override { return --passThroughStrengthLeft; }
    void passThrough(float velocityShare) override;
    void ageShadowBall() override;
    bool inPlay() const override;
    void setCaptured(bool captured) override;
    bool isCaptured() const override { return captured_; }

private:
    eng::Routine poisonTimer(float seconds);
    // A ball past a side wall (squeezed into it) back into the field at that speed.
    void leaveWall(eng::Rigidbody2D& body, float speed);
    void contactEffects(const eng::Collision2D& c);
    void paddleContact(const eng::Collision2D& c);
    void borderContact(const eng::Collision2D& c);
    // After a bounce off the paddle or a wall: a bounce that closes a loop turns the ball off it.
    void breakLoops(BallLoopGuard::Surface surface);
    bool dead_ = false;
    // Held by a water spin, which places the ball itself.
    bool captured_ = false;
};

// On the ball's trigger area: spends the heavy-ball strength on blocks the area enters.
class BallTrigger : public eng::Behaviour {
public:
    int32_t passThroughStrength = 3;
    int32_t passThroughStrengthLeft = 3;

    void start() override { passThroughStrengthLeft = passThroughStrength; }
    void onTriggerEnter2D(eng::Collider2D& other) override;
    // Takes up to damageNeeded from the strength left; returns what was taken.
    int Damage(int damageNeeded);
};

}  // namespace tw
