// Match controller: the skill event channel, the active skills' clocks and readiness, and the
// double-tap dispatch. Effects that need the skill actors are hooks filled in with those actors.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <array>

namespace tw {

namespace {
// Skill names as the channel's lists are keyed, built once so that reporting allocates nothing.
const std::string& channelName(PowerUps p) {
    static const std::array<std::string, enumCount<PowerUps>()> names = [] {
        std::array<std::string, enumCount<PowerUps>()> n;
        for (int i = 0; i < enumCount<PowerUps>(); ++i) n[static_cast<size_t>(i)] = enumName(static_cast<PowerUps>(i));
        return n;
    }();
    static const std::string none;
    return isDefined(p) ? names[static_cast<size_t>(p)] : none;
}

float now() { return eng::time().time(); }
}  // namespace

// ---------------------------------------------------------------- event channel

GameManage::ListenerToken GameManage::StartListening(std::string_view eventName, PowerUpListener listener) {
    GameManage* gm = instance();
    if (!gm) {
        eng::log::warning("No match to listen to for {}", eventName);
        return 0;
    }
    auto it = gm->eventDictionary.find(eventName);
    if (it == gm->eventDictionary.end()) it = gm->eventDictionary.emplace(std::string(eventName), PowerUpEvent{}).first;
    return it->second.subscribe(std::move(listener));
}

void GameManage::StopListening(std::string_view eventName, ListenerToken token) {
    GameManage* gm = instance();
    if (!gm) return;
    auto it = gm->eventDictionary.find(eventName);
    if (it != gm->eventDictionary.end()) it->second.unsubscribe(token);
}

void GameManage::TriggerEvent(PowerUps powerup, PowerUpState state, float progress) {
    GameManage* gm = instance();
    if (!gm) return;
    auto it = gm->eventDictionary.find(channelName(powerup));
    if (it != gm->eventDictionary.end()) it->second.raise(powerup, state, progress);
}

// ---------------------------------------------------------------- clocks

float GameManage::getTimeBetween(PowerUps power) const {
    switch (power) {
        case PowerUps::FireCreateFireElement: return secondsBetweenCreateFireElement;
        case PowerUps::FireMassiveFireball: return secondsBetweenShootFireBall;
        case PowerUps::EarthMagneticPaddle: return secondsBetweenMagPaddle;
        case PowerUps::EarthQuake: return secondsBetweenEarthQuake;
        case PowerUps::GrowthCreateGrowthElement: return secondsBetweenCreateGrowthElement;
        case PowerUps::PoisonMaxCombo: return secondsBetweenHexPower;
        case PowerUps::PoisonSpray: return secondsBetweenPoisonSpray;
        case PowerUps::ShadowMultipleBalls: return secondsBetweenMultipleBalls;
        case PowerUps::ShadowSlowTime: return secondsBetweenSlowTime;
        case PowerUps::WaterControlBall: return secondsBetweenBallControl;
        default: return 10.f;
    }
}

bool GameManage::checkShootFireBall() const { return lastShootFireBall + secondsBetweenShootFireBall < now(); }
bool GameManage::checkCreateFireElement() const { return lastCreateFireElement + secondsBetweenCreateFireElement < now(); }
bool GameManage::checkEarthQuake() const { return lastEarthQuake + secondsBetweenEarthQuake < now(); }
bool GameManage::checkCreateGrowthElement() const {
    return lastCreateGrowthElement + secondsBetweenCreateGrowthElement < now();
}
bool GameManage::checkSlowTime() const { return lastSlowTime + secondsSlowTimeLasts + secondsBetweenSlowTime < now(); }
bool GameManage::checkHexPower() const { return lastHexPower + secondsHexPowerLasts < now(); }
bool GameManage::checkMagPaddle() const { return lastMagPaddle + secondsMagPaddleLasts + secondsBetweenMagPaddle < now(); }
bool GameManage::checkControlBall() const {
    return lastBallControl + secondsBallControlLasts + secondsBetweenBallControl < now();
}
bool GameManage::checkMultipleBalls() const { return lastMultipleBalls + secondsBetweenMultipleBalls < now(); }
bool GameManage::checkPoisonSpray() const { return lastPoisonSpray + secondsBetweenPoisonSpray < now(); }

void GameManage::firstLaunchSkills() {
    lastShootFireBall = lastCreateFireElement = lastMagPaddle = lastEarthQuake = 0.f;
    lastCreateGrowthElement = lastHexPower = lastPoisonSpray = lastSlowTime = lastBallControl = 0.f;
    lastMultipleBalls = now() + secondsBetweenMultipleBalls;
    // The one switched-on active skill, if any, announces its first cooldown.
    for (PowerUps p : {PowerUps::FireMassiveFireball, PowerUps::FireCreateFireElement, PowerUps::EarthQuake,
                       PowerUps::GrowthCreateGrowthElement, PowerUps::ShadowSlowTime, PowerUps::PoisonMaxCombo,
                       PowerUps::EarthMagneticPaddle, PowerUps::WaterControlBall, PowerUps::ShadowMultipleBalls,
                       PowerUps::PoisonSpray}) {
        if (hasSkill(p)) {
            TriggerEvent(p, PowerUpState::CoolDown, getTimeBetween(p));
            return;
        }
    }
}

void GameManage::fireActiveSkill() {
    if (hasSkill(PowerUps::FireMassiveFireball) && checkShootFireBall()) return launchMassiveFireball();
    if (hasSkill(PowerUps::FireCreateFireElement) && checkCreateFireElement()) return setNextHitSwitchHexFire(true);
    if (hasSkill(PowerUps::EarthQuake) && checkEarthQuake()) return earthQuake();
    if (hasSkill(PowerUps::GrowthCreateGrowthElement) && checkCreateGrowthElement()) {
        return setNextHitSwitchHexGrowth(true);
    }
    if (hasSkill(PowerUps::ShadowSlowTime) && checkSlowTime()) {
        startCoroutine(slowTime());
        return;
    }
    if (hasSkill(PowerUps::PoisonMaxCombo) && checkHexPower()) {
        startCoroutine(startHexPower());
        return;
    }
    if (hasSkill(PowerUps::EarthMagneticPaddle) && checkMagPaddle()) {
        startCoroutine(activateMagPaddle());
        return;
    }
    if (hasSkill(PowerUps::WaterControlBall)) {
        if (ballControlAvailable) {
            switchBallControl(true);
        } else if (checkControlBall()) {
            startCoroutine(activateBallControl());
        }
        return;
    }
    if (hasSkill(PowerUps::ShadowMultipleBalls) && checkMultipleBalls()) {
        spawnNewBall(false);
        TriggerEvent(PowerUps::ShadowMultipleBalls, PowerUpState::CoolDown, secondsBetweenMultipleBalls);
        lastMultipleBalls = now();
        return;
    }
    if (hasSkill(PowerUps::PoisonSpray) && checkPoisonSpray()) sprayPoison();
}

void GameManage::setNextHitSwitchHexFire(bool value) {
    if (nextHitSwitchHexFire && !value) {
        lastCreateFireElement = now();
        TriggerEvent(PowerUps::FireCreateFireElement, PowerUpState::CoolDown, secondsBetweenCreateFireElement);
    }
    nextHitSwitchHexFire = value;
}

void GameManage::setNextHitSwitchHexGrowth(bool value) {
    if (nextHitSwitchHexGrowth && !value) {
        lastCreateGrowthElement = now();
        TriggerEvent(PowerUps::GrowthCreateGrowthElement, PowerUpState::CoolDown, secondsBetweenCreateGrowthElement);
    }
    nextHitSwitchHexGrowth = value;
}

void GameManage::switchBallControl(bool state) {
    if (ballControl == state) return;
    ballControl = state;
    if (ballControlAvailable) {
        TriggerEvent(PowerUps::WaterControlBall, state ? PowerUpState::Active : PowerUpState::Available, -1.f);
    }
}

// ---------------------------------------------------------------- hooks for the skill actors

void GameManage::launchMassiveFireball() {}
void GameManage::earthQuake() {}
eng::Routine GameManage::slowTime() { co_return; }
eng::Routine GameManage::endSlowTime() { co_return; }
eng::Routine GameManage::startHexPower() { co_return; }
eng::Routine GameManage::activateMagPaddle() { co_return; }
eng::Routine GameManage::activateBallControl() { co_return; }
void GameManage::sprayPoison() {}
void GameManage::checkBouncePredictions() {}

eng::Routine GameManage::waitThenCheckPredictions() {
    co_await eng::WaitForSeconds{0.02f};
    checkBouncePredictions();
}

}  // namespace tw
