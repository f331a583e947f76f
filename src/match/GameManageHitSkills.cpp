// Match controller: counting ball hits on blocks and the skills that fire every so many hits.
// Each check reports its skill's count on the skill channel (hits left while it cools down) at
// every hit, in the fixed order of addBallHit.
#include "match/GameManage.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"

namespace tw {

using eng::GameObject;

int GameManage::addBallHit() {
    ++ballHitCount;
    checkFireBlast();
    checkDisableShadow();
    checkXHitsShadowBall();
    checkDeathTrail();
    checkAllPoisonBalls();
    checkQuakingHit();
    return ballHitCount;
}

void GameManage::checkFireBlast() {
    if (!hasSkill(PowerUps::FireBlast)) return;
    --fireBlastCountdown;
    if (fireBlastCountdown <= 0) {
        fireBlastCountdown = hitsBetweenFireBlast;
        launchFireBlast();
    }
    TriggerEvent(PowerUps::FireBlast, PowerUpState::CoolDown, static_cast<float>(fireBlastCountdown));
}

void GameManage::checkDisableShadow() {
    if (!hasSkill(PowerUps::ShadowDisableShadow)) return;
    const int h = ballHitCount;
    if (shadowOn && lastShadowDisable + hitsBetweenShadowDisable < h) {
        turnOffShadow();
        lastShadowDisable = h;
    }
    // Below 0 while the fog stays away; the icon shows no number then.
    TriggerEvent(PowerUps::ShadowDisableShadow, PowerUpState::CoolDown,
                 static_cast<float>(lastShadowDisable + hitsBetweenShadowDisable - h));
}

void GameManage::checkXHitsShadowBall() {
    if (!hasSkill(PowerUps::ShadowXHitsShadowBall)) return;
    const int h = ballHitCount;
    if (lastSpawnedShadowBall + hitsBetweenShadowBall < h && ballInstances.size() <= 2) {
        spawnNewBall(true);
        lastSpawnedShadowBall = h;
    }
    TriggerEvent(PowerUps::ShadowXHitsShadowBall, PowerUpState::CoolDown,
                 static_cast<float>(lastSpawnedShadowBall + hitsBetweenShadowBall - h));
}

void GameManage::checkDeathTrail() {
    if (!hasSkill(PowerUps::ShadowTrail) || deathTrailActive) return;
    const int h = ballHitCount;
    if (h < lastDeathTrail + hitsBetweenDeathTrail) {
        TriggerEvent(PowerUps::ShadowTrail, PowerUpState::CoolDown, static_cast<float>(lastDeathTrail + hitsBetweenDeathTrail - h));
        return;
    }
    for (const eng::Ref<Ball>& b : ballInstances) {
        if (Ball* ball = b.get()) ball->enableDeathTrail();
    }
    constexpr float kTrailSeconds = 3.f;
    TriggerEvent(PowerUps::ShadowTrail, PowerUpState::Active, kTrailSeconds);
    startCoroutine(triggerTrailDone(kTrailSeconds));
}

eng::Routine GameManage::triggerTrailDone(float seconds) {
    return hitSkillWindow(PowerUps::ShadowTrail, &GameManage::deathTrailActive, &GameManage::lastDeathTrail, hitsBetweenDeathTrail,
                          seconds);
}

eng::Routine GameManage::hitSkillWindow(PowerUps skill, bool GameManage::*active, int32_t GameManage::*last, int32_t hitsBetween,
                                        float seconds) {
    this->*active = true;
    co_await eng::WaitForSeconds{seconds};
    this->*active = false;
    // The next one counts from the hits made by the end of this one.
    this->*last = ballHitCount;
    TriggerEvent(skill, PowerUpState::CoolDown, static_cast<float>(hitsBetween));
}

void GameManage::checkAllPoisonBalls() {
    if (!hasSkill(PowerUps::PoisonXHitsPoison) || poisonAllActive) return;
    const int h = ballHitCount;
    if (h < lastAllPoisonBalls + hitsBetweenAllPoisonBalls) {
        TriggerEvent(PowerUps::PoisonXHitsPoison, PowerUpState::CoolDown,
                     static_cast<float>(lastAllPoisonBalls + hitsBetweenAllPoisonBalls - h));
        return;
    }
    float seconds = 0.f;
    for (const eng::Ref<Ball>& b : ballInstances) {
        if (Ball* ball = b.get()) seconds = ball->poison(true);
    }
    TriggerEvent(PowerUps::PoisonXHitsPoison, PowerUpState::Active, seconds);
    startCoroutine(triggerPoisonDone(seconds));
}

eng::Routine GameManage::triggerPoisonDone(float seconds) {
    return hitSkillWindow(PowerUps::PoisonXHitsPoison, &GameManage::poisonAllActive, &GameManage::lastAllPoisonBalls,
                          hitsBetweenAllPoisonBalls, seconds);
}

void GameManage::checkQuakingHit() {
    // Whatever the loadout: without the skill nobody listens. The quaking hit itself is the
    // block's, on every contact.
    const int due = lastQuakingHit + hitsBetweenQuakingHit;
    const int h = ballHitCount;
    if (h >= due) {
        TriggerEvent(PowerUps::EarthQuakingHit, PowerUpState::Active, 0.f);
    } else {
        TriggerEvent(PowerUps::EarthQuakingHit, PowerUpState::CoolDown, static_cast<float>(due - h));
    }
}

void GameManage::wormHoleBall(GameObject& hexToExclude, GameObject& ball) {
    // The earliest made qualifying block, not the nearest; a snapshot, since the exit's death
    // changes the grid's children.
    Hex* exit = nullptr;
    for (const eng::Ref<Hex>& ref : snapshotGridBlocks()) {
        Hex* h = ref.get();
        if (h && &h->gameObject() != &hexToExclude && Hex::isElement(h->getHexType()) && !h->isDying()) {
            exit = h;
            break;
        }
    }
    if (!exit) return;
    exit->ignoreWormHole = true;
    ball.transform().setPosition(exit->transform().position());
    exit->removeHealth(std::max(1, exit->getHealth()));
    if (Ball* b = ball.getComponent<Ball>(); b && b->rb) b->rb->setVelocity(b->prevVelocity);
}

}  // namespace tw
