// The block's record setters, its lifecycle, the ball contact steps, the damage rule, the death
// sequence (with its sparks, larger for a big hit) and the end-of-level blinking.
#include "blocks/Hex.h"

#include "blocks/BlockBall.h"
#include "blocks/HexBuilder.h"
#include "blocks/ElementFeel.h"
#include "blocks/HexDeathEffects.h"
#include "blocks/Sparks.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SpriteTweens.h"
#include "shell/MasterEffectsSound.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tw {

bool paddleHas(PowerUps skill) {
    const MatchLink* match = MatchLink::current();
    return match && match->hasSkill(skill);
}

// ---- Record access

void Hex::markLookDirty() {
    // A block without a builder just keeps its changed record.
    auto* b = gameObject().getComponent<HexBuilder>();
    if (!b) return;
    b->needsUpdate = true;
    // A block given its record in the frame it was made (the controller does so right after
    // making it) would otherwise be drawn once with the template's look: its builder has not had
    // an update yet.
    if (!b->hasStarted() && b->isActiveAndEnabled()) b->AssignAttributes();
}

void Hex::setHexType(HexType type) {
    hexData.hexType = type;
    markLookDirty();
}

void Hex::setHealth(int health) {
    hexData.health = health;
    markLookDirty();
}

void Hex::setHexData(const HexData& data) {
    // The redraw may then replace data.points with the value from the type's own look record.
    hexData = data;
    markLookDirty();
}

void Hex::setPointValue(int points) {
    hexData.points = points;
    markLookDirty();
}

eng::SpriteRenderer* Hex::bodyRenderer() const { return gameObject().getComponent<eng::SpriteRenderer>(); }

eng::SpriteRenderer* Hex::ringRenderer() const {
    // The ring is found by its place among the children, so reordering them in the template
    // changes which renderer is hidden and read here.
    eng::Transform* ring = transform().getChild(1);
    return ring ? ring->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
}

void Hex::playSound(const eng::ClipRef& clip) const {
    if (!clip) return;
    if (MasterEffectsSound* fx = MasterEffectsSound::instance()) fx->PlayOneShot(clip);
}

// ---- Lifecycle

void Hex::onEnable() {
    MatchLink* match = MatchLink::current();
    // A block enabled while there is no match stays unsubscribed until it is enabled again.
    if (!match || subscribed_) return;
    endListeners_ = match->listenToEnd([this] { beginAutoDeath(); }, [this] { stopAutoDeath(); });
    // The handle is kept so that onDisable unsubscribes from this same match, even if another is
    // current by then, and can tell when it is gone.
    subscribedTo_ = MatchLink::currentHandle();
    subscribed_ = true;
}

void Hex::onDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (MatchLink* match = subscribedTo_.get()) match->stopListeningToEnd(endListeners_);
    subscribedTo_ = {};
}

void Hex::update() {
    // Taking off the whole of a positive health leaves exactly 0, so this death still raises the
    // combo.
    if (kill) removeHealth(getHealth());
    if (hurt) {
        hurt = false;
        // Growth comes before the damage, in the same order as in a ball contact.
        if (getHexType() == HexType::Growth) grow(vineChance, this);
        removeHealth(1);
    }
}

// ---- Ball contact

void Hex::onCollisionEnter2D(const eng::Collision2D& c) {
    if (!c.collider || !c.compareLabel("Ball")) return;
    // A collider may sit on a child of the ball, so the object of its body is asked first.
    eng::GameObject& other = c.rigidbody ? c.rigidbody->gameObject() : c.gameObject();
    BlockBall* ball = other.getComponent<BlockBall>();
    if (!ball) return;
    ballContact(*ball, other);
}

void Hex::ballContact(BlockBall& ball, eng::GameObject& ballObject) {
    // Blocks and balls only meet inside a match.
    MatchLink* match = MatchLink::current();
    TW_ASSERT(match);
    if (!match) return;
    const eng::Vector3 here = transform().position();

    // An earlier contact may have left this false.
    isDamagable = true;
    match->addBallHit();

    lastBallToContact = &ballObject;
    match->removeShadow(here);

    if (ball.carriesPoison() && getHexType() != HexType::Water) poison(0);
    // A poisoned block waits for its poison death instead of taking hits (Earth excepted); this
    // sees a block the line above has just poisoned.
    if (isPoisoned && getHexType() != HexType::Earth) isDamagable = false;

    // Only a block of another type uses up the switch; a Fire block leaves it armed. With both
    // switches armed, a block that is neither type turns to Fire, then to Growth, and uses up
    // both.
    if (match->getNextHitSwitchHexFire() && getHexType() != HexType::Fire) {
        match->setNextHitSwitchHexFire(false);
        switchHexType(HexType::Fire);
        isDamagable = false;
    }
    if (match->getNextHitSwitchHexGrowth() && getHexType() != HexType::Growth) {
        match->setNextHitSwitchHexGrowth(false);
        switchHexType(HexType::Growth);
        isDamagable = false;
    }

    // The type is read again after the switches, so a block just turned into Growth already grows
    // on this contact.
    if (getHexType() == HexType::Poison) ball.poison();
    if (getHexType() == HexType::Growth) grow(vineChance, this);

    if (match->hasSkill(PowerUps::EarthHeavyBall)) {
        const int left = ball.spendPassThroughStrength();
        // A negative result means no crush, and the ordinary damage below still applies. At 0 the
        // block is still crushed, but the skill is reported as cooling down; at 2 it is reported
        // active with 2 left.
        if (left >= 0) {
            // The heavy ball crushes the block and carries on instead of bouncing.
            removeHealth(getHealth());
            ball.passThrough(kHeavyBallKeptVelocity);
            isDamagable = false;
            if (left >= 1) {
                match->reportSkillState(PowerUps::EarthHeavyBall, PowerUpState::Active, static_cast<float>(left));
            } else {
                match->reportSkillState(PowerUps::EarthHeavyBall, PowerUpState::CoolDown, 0.f);
            }
        } else {
            match->reportSkillState(PowerUps::EarthHeavyBall, PowerUpState::CoolDown, 0.f);
        }
    }

    if (isDamagable) {
        // The three skills add up, so one hit takes between 1 and 4 health.
        int damage = 1;
        if (match->hasSkill(PowerUps::FireBallDamageUp1)) ++damage;
        if (match->hasSkill(PowerUps::FireBallDamageUp2)) ++damage;
        if (match->hasSkill(PowerUps::PoisonBallDamageUp)) ++damage;
        removeHealth(damage);
    }

    // This does not depend on isDamagable, so crushed, switched and poisoned blocks pass the quake
    // on too.
    if (match->hasSkill(PowerUps::EarthQuakingHit)) quakingHit(ball);

    ball.ageShadowBall();

    // Health is read after the damage: an element block hit from 2 down to 1 already sends the
    // ball on, and so does one destroyed by this contact, as its object lasts until the end of the
    // frame.
    if (match->hasSkill(PowerUps::ShadowWormHole) && isElement(getHexType()) && getHealth() <= 1 && !ignoreWormHole) {
        match->wormHoleBall(gameObject(), ballObject);
    }

    // A block at 0 or less is not reported here, as its death has already gone to the match
    // through givePoints.
    if (getHealth() > 0) match->hexHit(here);
}

// ---- Damage and death

void Hex::removeHealth(int damage) {
    const int before = getHealth();
    // Worked wide and clamped: a block hit again while dying keeps going down, and never wraps.
    const int64_t left = static_cast<int64_t>(before) - damage;
    setHealth(static_cast<int>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    // Damage that takes the block below 0 raises no combo.
    if (getHealth() >= 0) {
        if (MatchLink* match = MatchLink::current()) match->increaseCurrentCombo();
    }
    if (isVined) {
        // The origin loses 1 whatever the damage was, under this same rule, so it can die and
        // raise the combo itself. The comparison with this keeps a block that is its own origin
        // from recursing without end.
        if (Hex* origin = vineOriginHex.get(); origin && origin != this) origin->removeHealth(1);
    }
    if (getHealth() <= 0) {
        // Only health that was really there counts: damage 4 on health 2 gives 2, not big, while 4
        // on health 3 gives 3, big. It is set before onDeath because the burst and sparks read it,
        // and hits on a dying block leave it alone. A death started through onDeath directly is
        // not big.
        if (!dying) bigDeath_ = std::min(damage, before) >= kBigHit;
        onDeath();
    } else {
        playSound(onDamage);
    }
}

void Hex::onDeath() {
    if (dying) return;
    // Set before the sequence runs, so damage that comes back to this block from one of its steps
    // cannot start it again.
    dying = true;
    startDeathAnimThenDestroy();
}

void Hex::startDeathAnimThenDestroy() {
    playSound(onBreak);
    if (MatchLink* match = MatchLink::current()) match->removeShadow(transform().position());

    // The ring goes with the body: nothing of the block may be left drawn over its burst.
    if (eng::SpriteRenderer* r = bodyRenderer()) r->setEnabled(false);
    if (eng::SpriteRenderer* r = ringRenderer()) r->setEnabled(false);
    // The object lives until the end of the frame, so the collider goes off now and not with the
    // object.
    if (auto* col = gameObject().getComponent<eng::Collider2D>()) col->setEnabled(false);
    if (eng::SpriteRenderer* s = hexShadow.get()) s->setEnabled(false);

    SpawnDeathAnimation();
    Sparks::blockDeath(transform().position(), feelElementOf(getHexType()), bigDeath_);
    SpawnHexDeathEffect();
    doDrop();
    givePoints();
    // Destruction waits for the end of the frame, so callers such as ballContact can still read
    // the block after removeHealth returns.
    eng::destroy(gameObject());
}

void Hex::SpawnDeathAnimation() {
    if (!explosion) return;
    eng::GameObject* burst = eng::instantiate(explosion, transform().position(), transform().rotation());
    if (!burst) return;
    if (bigDeath_) {
        const eng::Vector3 s = burst->transform().localScale();
        // Only x and y grow, a scale of 1 becoming 1.6; z is kept.
        burst->transform().setLocalScale({s.x * kBigBurstScale, s.y * kBigBurstScale, s.z});
    }
    auto* burstSprite = burst->getComponent<eng::SpriteRenderer>();
    eng::Transform* firstChild = burst->transform().getChild(0);
    auto* childSprite = firstChild ? firstChild->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
    if (DataTypes::IsBiome(getHexType())) {
        // Both renderers are already switched off, but their colours can still be read, so a
        // poison or vine tint carries over into the burst.
        const eng::SpriteRenderer* body = bodyRenderer();
        const eng::SpriteRenderer* ring = ringRenderer();
        if (burstSprite && body) burstSprite->color = body->color;
        if (childSprite && ring) childSprite->color = ring->color;
    } else {
        if (burstSprite) burstSprite->color = DataTypes::GetAccentColorFrom(DataTypes::GetBiomeFrom(getHexType()));
        if (childSprite) childSprite->color = eng::Color::black();
    }
}

void Hex::SpawnHexDeathEffect() {
    if (!HexDeathEffects::hasEffect(getHexType())) return;
    HexDeathEffects::spawn(*this);
}

void Hex::givePoints() {
    if (MatchLink* match = MatchLink::current()) {
        // The points are passed on whether or not the block counts towards the win.
        match->hexDestroyed(hexData.points, countTowardHexesDestroyed, transform().position());
    }
}

// ---- End-of-level blinking

void Hex::beginAutoDeath() {
    if (!gameObject().activeInHierarchy()) return;
    autoDeath = startCoroutine(blink(5.f));
}

void Hex::stopAutoDeath() {
    if (!autoDeath) return;
    // This only prevents further blinks; the one now playing is a sequence of its own and must be
    // killed separately.
    stopCoroutine(autoDeath);
    // The sprites keep the alpha they have now.
    if (blinkSequence_.isActive()) blinkSequence_.kill();
}

eng::Routine Hex::blink(float time) {
    // The end time is fixed once, so the length of the single blinks does not add up to a drift.
    const float end = eng::time().time() + time;
    float timeLeft = time;
    std::vector<eng::SpriteRenderer*> found;
    gameObject().getComponentsInChildren<eng::SpriteRenderer>(found, true);
    // Kept as references because a sprite may be destroyed while the routine waits between blinks.
    std::vector<eng::Ref<eng::SpriteRenderer>> sprites(found.begin(), found.end());
    while (timeLeft > 0.f) {
        timeLeft = std::max(0.f, end - eng::time().time());
        // Blinks quicken towards the end: with 5 seconds left each fade takes 0.5, with 4 left
        // 0.4. The pass that finds 0 left still runs, with fades of no length, and ends the loop
        // with the sprites at full alpha.
        const float step = timeLeft / 10.f;
        eng::Sequence s = eng::tween::sequence();
        bool first = true;
        for (auto& ref : sprites) {
            if (eng::SpriteRenderer* r = ref.get()) {
                eng::Tween out = eng::tween::fade(*r, 0.f, step);
                // The first living sprite opens the step and the others join it, so all fade
                // together; appending each would fade them one after another.
                if (first) {
                    s.append(out);
                    first = false;
                } else {
                    s.join(out);
                }
            }
        }
        // Keeps the sequence from having no length when step is 0.
        s.appendInterval(0.01f);
        for (auto& ref : sprites) {
            // Sprites return to full alpha, not to the alpha they had before the blinking.
            if (eng::SpriteRenderer* r = ref.get()) s.join(eng::tween::fade(*r, 1.f, step));
        }
        s.setLink(*this);
        // Stored before the wait, so stopAutoDeath can reach the blink in progress.
        blinkSequence_ = s;
        co_await s.waitForCompletion();
    }
}

}  // namespace tw
