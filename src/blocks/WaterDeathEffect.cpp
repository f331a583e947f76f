// The Water block's death: the ball that broke it is caught at the block's centre, carried round
// a small circle faster and faster for a second and shot outwards, or held there while the player
// aims it (WaterPickElementDirection).
#include "blocks/BlockBall.h"
#include "blocks/EffectFlash.h"
#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/MasterEffectsSound.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
constexpr eng::Color kSplashColor{1.f, 1.f, 1.f, 0.95f};

BlockBall* ballSide(eng::GameObject* g) { return g ? g->getComponent<BlockBall>() : nullptr; }
}  // namespace

float WaterDeathEffect::easeInQuart(float t, float b, float c, float d) { return (t / d) * ((t / d) * c) + b; }

void WaterDeathEffect::setInits(eng::GameObject* ballObject, eng::ClipRef spinSound) {
    ball = ballObject;
    waterSpinSound = std::move(spinSound);
    waterDeath();
}

void WaterDeathEffect::waterDeath() {
    eng::GameObject* b = ball.get();
    BlockBall* side = ballSide(b);
    // Only a ball in play is caught: one resting on the paddle (the block died of something else
    // after the ball was caught there), teleporting or already spinning in another block stays
    // where it is, and the block's death leaves no spin.
    if (!side || !side->inPlay()) {
        ball = nullptr;
        eng::destroy(&gameObject());
        return;
    }
    side->setCaptured(true);
    holding_ = true;
    if (eng::Rigidbody2D* body = b->getComponent<eng::Rigidbody2D>()) body->stop();
    b->transform().setPosition(transform().position());
    b->transform().setRotation(0.f);

    MatchLink* match = MatchLink::current();
    if (match && match->hasSkill(PowerUps::WaterPickElementDirection) && match->pickWaterElementDirection(*b, *this)) return;
    spin = true;
    MasterEffectsSound::play(waterSpinSound);
}

void WaterDeathEffect::start() { numSpins += eng::random().value(); }

void WaterDeathEffect::update() {
    if (spin) spinBall();
}

void WaterDeathEffect::spinBall() {
    eng::GameObject* b = ball.get();
    if (!b) {
        shootWaterSpunBall({});
        return;
    }
    const float angle = easeInQuart(ballCapturedTime, 0.f, numSpins * 2.f * eng::mathf::PI, waterDuration);
    const eng::Vector3 centre = transform().position();
    const float r = kDeathEffectNumbers.waterRadius;
    // Straight above the centre first, then clockwise.
    b->transform().setPosition(centre + eng::Vector3{std::sin(angle) * r, std::cos(angle) * r, 0.f});
    b->transform().setRotation(0.f);
    // Nothing but the spin moves a held ball (a contact with a neighbour on the way would).
    if (eng::Rigidbody2D* body = b->getComponent<eng::Rigidbody2D>()) body->stop();
    if (eng::SpriteRenderer* s = swirl.get()) {
        s->gameObject().transform().setLocalRotation(-angle * eng::mathf::Rad2Deg);
        s->color.a = std::min(1.f, 0.35f + ballCapturedTime / waterDuration);
    }
    ballCapturedTime += eng::time().deltaTime();
    if (ballCapturedTime > waterDuration) shootWaterSpunBall((b->transform().position() - centre).xy());
}

void WaterDeathEffect::setWaterSpinAngle(float angle) {
    const float a = angle * eng::mathf::PI / 180.f;
    shootWaterSpunBall({std::cos(a), std::sin(a)});
}

void WaterDeathEffect::shootWaterSpunBall(eng::Vector2 shootVector) {
    if (released_) return;
    released_ = true;
    spin = false;
    if (eng::GameObject* b = ball.get()) {
        if (BlockBall* side = ballSide(b)) side->setCaptured(false);
        holding_ = false;
        eng::Rigidbody2D* body = b->getComponent<eng::Rigidbody2D>();
        if (body && shootVector.sqrMagnitude() > 0.f) {
            body->addForce(shootVector.normalized() * kDeathEffectNumbers.waterRelease, eng::ForceMode2D::Impulse);
        }
        EffectFlash::show({splashSprite, kSplashColor, 0.4f, 1.3f, 0.35f, 1}, b->transform().position());
        MasterEffectsSound::play(releaseSound);
    }
    eng::destroy(&gameObject());
}

void WaterDeathEffect::onDestroy() {
    // Ended by anything but a release (the match closing): the ball must not stay held.
    if (!holding_) return;
    holding_ = false;
    if (BlockBall* side = ballSide(ball.get())) side->setCaptured(false);
}

}  // namespace tw
