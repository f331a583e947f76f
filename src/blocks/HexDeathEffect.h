// What an element block leaves behind when it dies: an object named "Death Effect" at its place
// (not a child of the block, which is gone at the end of the frame) with one of four behaviours.
// Fire bursts into the blocks around it after a short fuse, Earth drops a heavy chunk that crushes
// what it falls through, Water catches the ball that broke it, spins it and shoots it out, Shadow
// darkens the field. HexDeathEffects::spawn makes them; their numbers are the one table below.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Sprite.h"

namespace eng {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace tw {

// The physics layer of falling earth chunks: they meet blocks, the paddle and the field's edges,
// never a ball.
inline constexpr int kEarthChunkLayer = 11;

// Every number of the four element death effects, in one place.
struct DeathEffectNumbers {
    // Fire: game seconds of the fuse, and the damage to each block of the ring around the dead
    // block (and of the second ring with the explosion skill).
    float fireDelay;
    int fireDamage;
    // Earth: the chunk's mass, the downward pull added to the world's gravity every physics step,
    // the height below which it is removed, the kick of its one paddle bounce, and its radius as a
    // share of the block's inner radius (under 1, so it clears its neighbours when it appears).
    float earthMass;
    float earthPull;
    float earthRemoveBelowY;
    float earthPaddleBounce;
    float earthRadiusShare;
    // Water: game seconds of the spin, whole turns (up to one more is added at random), the radius
    // of the circle the ball is carried on, and the impulse that shoots it out.
    float waterDuration;
    float waterTurns;
    float waterRadius;
    float waterRelease;
    // Shadow: game seconds before the fog falls.
    float shadowDelay;
};
inline constexpr DeathEffectNumbers kDeathEffectNumbers{
    .fireDelay = 0.5f,
    .fireDamage = 1,
    .earthMass = 10.f,
    .earthPull = 9.81f,
    .earthRemoveBelowY = -10.f,
    .earthPaddleBounce = 10.f,
    .earthRadiusShare = 0.85f,
    .waterDuration = 1.f,
    .waterTurns = 10.f,
    .waterRadius = 0.25f,
    .waterRelease = 12.f,
    .shadowDelay = 0.5f,
};

// The common base of the four effects; it has nothing of its own.
class HexDeathEffect : public eng::Behaviour {};

// After its fuse, one damage to every block of the ring around its cell (two rings with
// FireExplosionUp); a Fire block it kills explodes in turn. Then the effect is gone.
class FireDeathEffect : public HexDeathEffect {
public:
    // The glow that burns during the fuse (a child), and the burst that reads as one explosion.
    eng::Ref<eng::SpriteRenderer> ember;
    eng::Sprite blastSprite;
    eng::ClipRef explosionSound;

    void start() override;
    // The explosion: the rings' blocks lose their health, the burst shows, the effect goes.
    void ExplodeDelayed();
    // The block at the position, if any, loses fireDamage.
    void ExplodeCell(eng::Vector3 worldPos);
};

// A heavy chunk that falls through the field and kills every block it touches, bounces once off a
// paddle with EarthElementPaddleBounce, and is removed at the bottom of the field.
class EarthDeathEffect : public HexDeathEffect {
public:
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::CircleCollider2D> collider2d;
    eng::Ref<eng::SpriteRenderer> look;
    bool hitPaddle = false;
    bool killingEscapedEarthHex = false;

    void awake() override;
    // Gives the chunk the block's bounce and look (its current sprite) and lets it fall.
    void SetInits(eng::PhysicsMaterial2D material, const eng::Sprite& sprite);
    void fixedUpdate() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;

private:
    // The velocity before this step's contacts: a block the chunk kills must not bounce it.
    eng::Vector2 fallVelocity_;
};

// Catches the ball that broke the block, spins it round the block's centre on a quickening
// circle and shoots it outwards; with WaterPickElementDirection the player aims it instead.
class WaterDeathEffect : public HexDeathEffect {
public:
    float waterDuration = kDeathEffectNumbers.waterDuration;
    float numSpins = kDeathEffectNumbers.waterTurns;
    bool spin = false;
    eng::Ref<eng::GameObject> ball;
    float ballCapturedTime = 0.f;
    eng::ClipRef waterSpinSound;
    // The ripple that turns with the ball (a child), and the splash and sound of the release.
    eng::Ref<eng::SpriteRenderer> swirl;
    eng::Sprite splashSprite;
    eng::ClipRef releaseSound;

    // Stores the ball and the spin sound and captures the ball at once.
    void setInits(eng::GameObject* ballObject, eng::ClipRef spinSound);
    // The capture: a ball in play stops at the centre and is spun, or waits for the player's aim.
    void waterDeath();
    void start() override;
    void update() override;
    void onDestroy() override;
    // One frame of the spin.
    void spinBall();
    // Shoots the ball towards (cos a, sin a), a in degrees (0 right, counter-clockwise).
    void setWaterSpinAngle(float angle);
    // Lets the ball go with an impulse along shootVector (none for a zero vector) and ends.
    void shootWaterSpunBall(eng::Vector2 shootVector);
    // (t / d) * ((t / d) * c) + b: from b to b + c over d, slowly at first (the spin's timing).
    static float easeInQuart(float t, float b, float c, float d);

private:
    // The ball's capture is held by this effect (it lets go when it ends, whatever ends it).
    bool holding_ = false;
    bool released_ = false;
};

// After its delay the shadow fog falls over the field, unless the paddle's ShadowDisableShadow
// forbids it.
class ShadowDeathEffect : public HexDeathEffect {
public:
    float seconds = kDeathEffectNumbers.shadowDelay;
    // The cloud that rises from the block while the fog comes.
    eng::Ref<eng::SpriteRenderer> cloud;
    eng::ClipRef fogSound;

    void showShadowAfterTime(float delay) { seconds = delay; }
    void start() override;
    void shadowDeath();
};

}  // namespace tw
