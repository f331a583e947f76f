#include "match/Ball.h"

#include "blocks/Hex.h"
#include "core/FieldBounds.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameManage.h"
#include "match/Paddle.h"
#include "shell/MasterEffectsSound.h"
#include "shell/PoolManager.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace tw {

using eng::GameObject;
using eng::RigidbodyType2D;
using eng::Vector2;
using eng::Vector3;

namespace {
constexpr eng::Color kPoisonColor{1.f, 0.f, 0.2f, 1.f};
constexpr eng::Color kShadowPoisonColor{0.5f, 0.f, 0.06f, 1.f};
constexpr eng::Color kShadowColor{0.33f, 0.33f, 0.33f, 1.f};
// Below this speed a ball in play counts as stopped.
constexpr float kStoppedSpeed = 1e-3f;

bool loadoutHas(PowerUps p) {
    GameManage* gm = GameManage::instance();
    return gm && gm->hasSkill(p);
}

// Whether the ball was moving into what it touched when the contact began. A caught ball rests
// touching the paddle or zone that caught it, and a ball grown by the size skills overlaps the
// paddle on its spawn point, so their launch begins a contact while they already move away: no
// strike, and catching the ball then would swallow the launch. Without a contact point there is
// no way to tell, and the contact counts.
bool movingInto(const eng::Collision2D& c) {
    if (c.contactCount < 1) return true;
    // relativeVelocity is the other side's velocity minus the ball's; the normal pushes the ball.
    return Vector2::dot(c.relativeVelocity, c.contacts[0].normal) > 0.f;
}
}  // namespace

void Ball::awake() {
    if (!rb) rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (!circle) circle = gameObject().getComponent<eng::CircleCollider2D>();
    if (eng::CircleCollider2D* c = circle.get()) baseColliderSize = c->radius();
}

void Ball::start() { passThroughStrengthLeft = passThroughStrength; }

void Ball::setColor(eng::Color c) {
    if (eng::SpriteRenderer* s = mainSprite.get()) s->color = c;
}

eng::Color Ball::color() const {
    const eng::SpriteRenderer* s = mainSprite.get();
    return s ? s->color : eng::Color::white();
}

float Ball::radius() const {
    const eng::CircleCollider2D* c = circle.get();
    return c ? c->radius() : baseColliderSize;
}

eng::Vector3 Ball::ballPosition() const { return transform().position(); }

void Ball::passThrough(float velocityShare) {
    if (eng::Rigidbody2D* body = rb.get()) body->setVelocity(prevVelocity * velocityShare);
}

bool Ball::inPlay() const {
    const eng::Rigidbody2D* body = rb.get();
    return !captured_ && !dead_ && body && body->simulated() && body->bodyType() == RigidbodyType2D::Dynamic;
}

void Ball::setCaptured(bool captured) {
    // Back in the physics inside a block, the ball would crawl through it for seconds.
    if (captured_ && !captured) transform().setPosition(freeSpotNear(transform().position()));
    captured_ = captured;
}

void Ball::ageShadowBall() {
    if (!isShadowBall) return;
    age += 1;
    if (age >= getShadowLifetime()) onDeath();
}

// ---------------------------------------------------------------- speed keeping

void Ball::fixedUpdate() {
    eng::Rigidbody2D* body = rb.get();
    if (!body) return;
    // Resting, teleporting or held by a water spin: the ball keeps no speed of its own (the
    // dead-stop rule below would send a held ball off the spin).
    if (captured_ || body->bodyType() != RigidbodyType2D::Dynamic || !body->simulated()) {
        prevVelocity = body->velocity();
        return;
    }
    const float mass = body->mass() > 0.f ? body->mass() : 1.f;
    const float target = launchSpeed / mass;
    if (std::fabs(transform().position().x) > FieldBounds::kWallInnerX) leaveWall(*body, target);
    Vector2 v = body->velocity();
    // A ball in play that has come to a dead stop (put back into the field over several blocks
    // at once, which can cancel its velocity) has no direction for the push below and would hang
    // there for good: it goes on the way it last moved (up if it never did) at its speed.
    if (v.sqrMagnitude() < kStoppedSpeed * kStoppedSpeed) {
        const Vector2 dir = prevVelocity.sqrMagnitude() >= kStoppedSpeed * kStoppedSpeed ? prevVelocity.normalized() : Vector2::up();
        body->setVelocity(dir * target);
        v = body->velocity();
    }
    if (!heavyBall) {
        if (v.magnitude() > 3.f * launchSpeed) {
            body->setVelocity(v.normalized() * (launchSpeed / mass));
            v = body->velocity();
        }
        // Continuous forces for this step: a gentle brake above the target speed, a push below.
        body->addForce(v.magnitude() > target ? v * -0.5f : v.normalized());
    } else {
        body->addForce(v.magnitude() > target ? v.normalized() * -0.5f : v.normalized());
    }
    prevVelocity = body->velocity();
}

// ---------------------------------------------------------------- contacts

void Ball::onCollisionEnter2D(const eng::Collision2D& c) {
    if (dead_) return;
    contactEffects(c);
    const std::string& label = c.label();
    if (label == "DeathBase") {
        numConsecutivePaddleHits = 0;
        onDeath();
    } else if (label == "Paddle") {
        if (movingInto(c)) {
            paddleContact(c);
            breakLoops(BallLoopGuard::Surface::Paddle);
        }
    } else if (label == "Border") {
        borderContact(c);
        breakLoops(BallLoopGuard::Surface::Wall);
    } else if (label == "StickyOuter") {
        numConsecutivePaddleHits = 0;
        loopGuard.clear();
        if (loadoutHas(PowerUps::GrowthSideSticky) && movingInto(c)) stickBall(c.gameObject());
    } else {
        // A block (which does the rest itself) or anything else: the path is not a closed loop.
        if (label == "Hex") numConsecutivePaddleHits = 0;
        loopGuard.clear();
    }
}

void Ball::breakLoops(BallLoopGuard::Surface surface) {
    eng::Rigidbody2D* body = rb.get();
    // A ball the contact caught (sticky paddle) or took out of play (a teleport) is not looping.
    if (!body || body->bodyType() != RigidbodyType2D::Dynamic || !body->simulated()) {
        loopGuard.clear();
        return;
    }
    const Vector2 v = body->velocity();
    if (!loopGuard.bounced(transform().position().xy(), v, surface, eng::time().time())) return;
    // The turn keeps the speed, so the speed keeping has nothing to correct.
    body->setVelocity(BallLoopGuard::nudged(v, transform().position().x));
    ++loopNudges;
}

void Ball::contactEffects(const eng::Collision2D& c) {
    if (!ballHits.empty()) {
        // Every clip equally likely.
        const auto n = static_cast<int>(ballHits.size());
        const int i = std::min(n - 1, static_cast<int>(std::floor(eng::random().value() * static_cast<float>(n))));
        if (MasterEffectsSound* fx = MasterEffectsSound::instance()) fx->PlayOneShot(ballHits[static_cast<size_t>(i)]);
    }
    if (c.contactCount < 1) return;
    const Vector3 at = c.contacts[0].point;
    GameManage* gm = GameManage::instance();
    PoolManager* pool = gm ? gm->gameObject().getComponent<PoolManager>() : nullptr;
    if (pool && pool->isActiveAndEnabled()) {
        if (GameObject* fx = pool->GetObjectByName("Ball hit")) fx->transform().setPosition(at);
    } else if (hitParticles) {
        eng::instantiate(hitParticles, at, 0.f);
    }
}

void Ball::paddleContact(const eng::Collision2D& c) {
    GameManage* gm = GameManage::instance();
    eng::Rigidbody2D* body = rb.get();
    ++numConsecutivePaddleHits;
    if (numConsecutivePaddleHits >= 4 && body) body->addForce({0.f, 2.f});
    if (Paddle* p = c.gameObject().getComponent<Paddle>()) p->flash();
    if (loadoutHas(PowerUps::GrowthStickyPaddle)) {
        stickBall(c.gameObject());
    } else if (c.contactCount > 0 && body) {
        const float x = c.transform().inverseTransformPoint(c.contacts[0].point).x;
        const Vector2 v = body->velocity();
        // Bend towards the side that was struck, keeping the speed.
        const Vector2 bent = Vector2{v.x + x * xPaddleMultiplier, v.y} * 1000.f;
        body->setVelocity(bent.normalized() * v.magnitude());
    }
    if (loadoutHas(PowerUps::EarthHeavyBall)) {
        passThroughStrengthLeft = passThroughStrength;
        GameManage::TriggerEvent(PowerUps::EarthHeavyBall, PowerUpState::Active, static_cast<float>(passThroughStrength));
    }
    // A ball the sticky paddle has just caught rests on it and is not teleported: taken out of
    // the physics and given back its old velocity it would drift, still caught, through
    // everything.
    const bool inPlay = body && body->bodyType() == RigidbodyType2D::Dynamic;
    if (inPlay && gm && gm->hasSkill(PowerUps::ShadowTeleporterPaddle) &&
        gm->getBallHitCount() >= lastTeleport + hitsBetweenTeleport) {
        const Vector3 p = transform().position();
        startCoroutine(visualTeleport({p.x, 9.f, p.z}, prevVelocity));
    }
}

void Ball::borderContact(const eng::Collision2D& c) {
    numConsecutivePaddleHits = 0;
    if (eng::Rigidbody2D* body = rb.get()) {
        const float vy = body->velocity().y;
        // No flat runs along a wall: a small push in the ball's vertical direction (up at 0).
        if (minVelocity > std::fabs(vy)) body->addForce({0.f, eng::mathf::sign(vy) * additionalForce}, eng::ForceMode2D::Impulse);
    }
    GameManage* gm = GameManage::instance();
    if (gm && c.name() == "Top" && gm->hasSkill(PowerUps::GrowthSpawnUnderTop)) gm->spawnBlocksUnder(gameObject());
}

// ---------------------------------------------------------------- launch and rest

void Ball::launch(float speed, Vector2 direction) {
    GameManage* gm = GameManage::instance();
    // Every launch goes at the controller's ball speed, whatever was passed (0 means a nudge).
    const float s = speed == 0.f ? 1.f : (gm ? gm->getBallModifiedSpeed() : speed);
    if (direction.sqrMagnitude() == 0.f) direction = Vector2::up();
    eng::Rigidbody2D* body = rb.get();
    if (!body || body->bodyType() != RigidbodyType2D::Kinematic) return;
    transform().setParent(nullptr);
    body->setBodyType(RigidbodyType2D::Dynamic);
    body->addForce(direction * s, eng::ForceMode2D::Impulse);
    launchSpeed = s;
    loopGuard.launched(transform().position().xy(), body->velocity(), eng::time().time());
    if (isPoisoned) poison(true);
    gameObject().layer = MatchLayers::BallInPlay;
}

void Ball::stickBall(GameObject& paddle) {
    if (MasterEffectsSound* fx = MasterEffectsSound::instance(); fx && ballStick) fx->PlayOneShot(ballStick);
    if (GameManage* gm = GameManage::instance()) gm->setBallStuckToPaddle();
    stopBall();
    loopGuard.clear();
    transform().setParent(&paddle.transform());
    gameObject().layer = MatchLayers::BallResting;
}

void Ball::stopBall() {
    if (eng::Rigidbody2D* body = rb.get()) {
        body->setBodyType(RigidbodyType2D::Kinematic);
        body->setVelocity({});
        body->setAngularVelocity(0.f);
    }
}

void Ball::changeSize(int multiplier) {
    sizeMultiplier += multiplier;
    if (eng::CircleCollider2D* c = circle.get()) c->setRadius(baseColliderSize * (1.f + 0.25f * static_cast<float>(sizeMultiplier)));
    const float s = 1.f + 0.3f * static_cast<float>(sizeMultiplier);
    for (eng::Transform* ch : transform().children()) ch->setLocalScale({s, s, s});
}

// ---------------------------------------------------------------- looks

float Ball::poison(bool autoStop) {
    isPoisoned = true;
    setColor(isShadowBall ? kShadowPoisonColor : kPoisonColor);
    const float seconds = loadoutHas(PowerUps::PoisonExtendDuration) ? 10.f : 5.f;
    if (autoStop) startCoroutine(poisonTimer(seconds));
    return seconds;
}

eng::Routine Ball::poisonTimer(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    isPoisoned = false;
    setColor(isShadowBall ? kShadowColor : eng::Color::white());
}

void Ball::setShadowBall() {
    setColor(kShadowColor);
    isShadowBall = true;
}

void Ball::toggleShadowBallSprite(bool on) {
    if (eng::SpriteRenderer* g = ghostlySprite.get()) g->gameObject().setActive(on);
}

void Ball::enableDeathTrail() {
    if (deathTrail) deathTrail->setActive(true);
}

void Ball::disableDeathTrail() {
    if (deathTrail) deathTrail->setActive(false);
}

// ---------------------------------------------------------------- end

void Ball::onDeath() {
    if (dead_) return;
    dead_ = true;
    if (GameManage* gm = GameManage::instance()) gm->ballDestroyed(gameObject());
    eng::destroy(&gameObject());
}

void Ball::onDeath(bool) {
    dead_ = true;
    eng::destroy(&gameObject());
}

// ---------------------------------------------------------------- teleport

eng::Routine Ball::visualTeleport(Vector3 finalPos, Vector3 prevVelocitySaved) {
    eng::Ref<Ball> self(this);
    if (eng::Rigidbody2D* body = rb.get()) body->setSimulated(false);
    if (eng::CircleCollider2D* c = circle.get()) c->setEnabled(false);
    const bool trailWasShown = deathTrail && deathTrail->activeSelf();
    if (trailWasShown) deathTrail->setActive(false);
    eng::Ref<GameObject> swirl = TeleportSwirl ? eng::instantiate(TeleportSwirl, &gameObject()) : nullptr;
    std::vector<eng::SpriteRenderer*> found;
    gameObject().getComponentsInChildren<eng::SpriteRenderer>(found);
    std::vector<std::pair<eng::Ref<eng::SpriteRenderer>, eng::Color>> saved;
    for (eng::SpriteRenderer* s : found) {
        saved.emplace_back(s, s->color);
        s->color.a = 0.2f;
    }
    co_await MoveToPosition(finalPos, 0.25f);
    Ball* me = self.get();
    if (!me) co_return;
    // Back in the physics inside a block, the ball would crawl through it for seconds.
    me->transform().setPosition(me->freeSpotNear(me->transform().position()));
    for (auto& [s, c] : saved) {
        if (s) s->color = c;
    }
    if (GameObject* sw = swirl.get()) eng::destroy(sw);
    if (trailWasShown && me->deathTrail) me->deathTrail->setActive(true);
    if (eng::Rigidbody2D* body = me->rb.get()) {
        body->setSimulated(true);
        body->setVelocity(prevVelocitySaved.xy());
    }
    if (eng::CircleCollider2D* c = me->circle.get()) c->setEnabled(true);
    if (GameManage* gm = GameManage::instance()) me->lastTeleport = gm->getBallHitCount();
}

namespace {
// Whether nothing labelled with one of the labels lies under the centre p or under one of eight
// points just outside the edge of a ball of that radius there.
bool clearAt(Vector3 p, float radius, std::initializer_list<const char*> labels) {
    std::vector<eng::Collider2D*> found;
    const float reach = radius + 0.05f;
    for (int k = -1; k < 8; ++k) {
        const float a = static_cast<float>(k) * eng::mathf::PI / 4.f;
        const Vector2 q = k < 0 ? p.xy() : p.xy() + Vector2{std::cos(a), std::sin(a)} * reach;
        found.clear();
        eng::physics().overlapPointAll(q, found);
        for (const eng::Collider2D* c : found) {
            if (c->isTrigger()) continue;
            const eng::Rigidbody2D* body = c->attachedRigidbody();
            const GameObject& owner = body ? body->gameObject() : c->gameObject();
            for (const char* label : labels) {
                if (owner.compareLabel(label)) return false;
            }
        }
    }
    return true;
}
}  // namespace

void Ball::leaveWall(eng::Rigidbody2D& body, float speed) {
    // A paddle swept against a wall squeezes a ball caught beside it into the wall, where the
    // physics leaves it wedged until it drops out under the paddle, slow, and is lost. It squirts
    // out instead: back inside the wall's face, over the paddle when the paddle fills the room
    // there, and away from the wall and up at its speed.
    const Vector3 p = transform().position();
    const float side = p.x > 0.f ? 1.f : -1.f;
    Vector3 back{side * (FieldBounds::kWallInnerX - radius() - 0.01f), p.y, p.z};
    for (int i = 0; i < 60 && !clearAt(back, radius(), {"Paddle", "Hex"}); ++i) back.y += 0.05f;
    transform().setPosition(back);
    body.setVelocity(Vector2{-side, 1.f}.normalized() * speed);
}

Vector3 Ball::freeSpotNear(Vector3 at) const {
    // A block under the centre or under one of eight points just outside the ball's edge.
    auto free = [&](Vector3 p) { return clearAt(p, radius(), {"Hex"}); };
    if (free(at)) return at;
    // The nearest free spot up or down the same line, below the top wall and above the paddle.
    constexpr float kStep = 0.1f, kLowest = -7.5f;
    const float kHighest = FieldBounds::kTopInnerY;
    const float reach = radius() + 0.05f;
    for (int i = 1; i <= 200; ++i) {
        for (float dir : {1.f, -1.f}) {
            const Vector3 p{at.x, at.y + dir * kStep * static_cast<float>(i), at.z};
            if (p.y + reach <= kHighest && p.y >= kLowest && free(p)) return p;
        }
    }
    return at;
}

eng::Routine Ball::MoveToPosition(Vector3 position, float time) {
    eng::Ref<Ball> self(this);
    const Vector3 from = transform().position();
    float elapsed = 0.f;
    while (elapsed < time) {
        Ball* me = self.get();
        if (!me) co_return;
        me->transform().setPosition(Vector3::lerp(from, position, elapsed / time));
        elapsed += eng::time().deltaTime();
        co_await eng::nextFrame();
    }
}

// ---------------------------------------------------------------- heavy-ball trigger

void BallTrigger::onTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& g = other.gameObject();
    if (g.compareLabel("Hex")) {
        GameManage* gm = GameManage::instance();
        Hex* hex = g.getComponent<Hex>();
        if (hex && gm && gm->hasSkill(PowerUps::EarthHeavyBall)) hex->removeHealth(Damage(hex->getHealth()));
    } else if (g.compareLabel("Paddle")) {
        eng::log::info("doing this");
        passThroughStrengthLeft = passThroughStrength;
    }
}

int BallTrigger::Damage(int damageNeeded) {
    if (passThroughStrengthLeft - damageNeeded < 0) {
        const int left = passThroughStrengthLeft;
        passThroughStrengthLeft = 0;
        return left;
    }
    passThroughStrengthLeft -= damageNeeded;
    eng::log::info("damage: {}", damageNeeded);
    return damageNeeded;
}

}  // namespace tw
