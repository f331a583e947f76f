// Match controller: the skill event channel, the active skills' clocks and readiness, and the
// double-tap dispatch. Effects that need the skill actors are hooks filled in with those actors.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <array>
#include <cstdint>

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

struct GameManage::ActiveSkillClock {
    // What must pass after a skill's last-use time before it is ready again.
    enum class ReadyAfter : uint8_t {
        Cooldown,           // the instant skills
        EffectAndCooldown,  // the windows whose clock is stamped when they open
        Effect,             // the combo doubling, whose clock is stamped when it ends
    };

    PowerUps skill;
    // Last use, cooldown (getTimeBetween) and effect length (null for an instant skill).
    float SkillClocks::*last;
    float SkillClocks::*cooldown;
    float SkillClocks::*lasts;
    ReadyAfter readyAfter;
    // At the first launch the clock is set so that the skill is ready at once, or (true) only
    // after one cooldown from then.
    bool firstLaunchCoolsDown;
    // What a double tap does with the skill once it is ready.
    void (*fire)(GameManage&);
    // A skill that takes every double tap while it is in the loadout, ready or not: this runs
    // first, and when it returns false the skill fires if it is ready. Null for the others.
    bool (*tapInWindow)(GameManage&);
};

// The ten timed active skills in double-tap dispatch order: a double tap fires the first of them
// that is in the loadout and ready (ball control takes every tap that reaches it), and at the
// first launch the first of them in the loadout announces its cooldown.
const std::array<GameManage::ActiveSkillClock, 10>& GameManage::activeSkillClocks() {
    using C = SkillClocks;
    using R = ActiveSkillClock::ReadyAfter;
    static constexpr std::array<ActiveSkillClock, 10> kTable{{
        {PowerUps::FireMassiveFireball, &C::lastShootFireBall, &C::secondsBetweenShootFireBall, nullptr, R::Cooldown,
         false, [](GameManage& g) { g.launchMassiveFireball(); }, nullptr},
        {PowerUps::FireCreateFireElement, &C::lastCreateFireElement, &C::secondsBetweenCreateFireElement, nullptr,
         R::Cooldown, false, [](GameManage& g) { g.setNextHitSwitchHexFire(true); }, nullptr},
        {PowerUps::EarthQuake, &C::lastEarthQuake, &C::secondsBetweenEarthQuake, nullptr, R::Cooldown, false,
         [](GameManage& g) { g.earthQuake(); }, nullptr},
        {PowerUps::GrowthCreateGrowthElement, &C::lastCreateGrowthElement, &C::secondsBetweenCreateGrowthElement,
         nullptr, R::Cooldown, false, [](GameManage& g) { g.setNextHitSwitchHexGrowth(true); }, nullptr},
        {PowerUps::ShadowSlowTime, &C::lastSlowTime, &C::secondsBetweenSlowTime, &C::secondsSlowTimeLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.slowTime()); }, nullptr},
        {PowerUps::PoisonMaxCombo, &C::lastHexPower, &C::secondsBetweenHexPower, &C::secondsHexPowerLasts, R::Effect,
         false, [](GameManage& g) { g.startCoroutine(g.startHexPower()); }, nullptr},
        {PowerUps::EarthMagneticPaddle, &C::lastMagPaddle, &C::secondsBetweenMagPaddle, &C::secondsMagPaddleLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.activateMagPaddle()); }, nullptr},
        // Inside its window a double tap switches the steering back on.
        {PowerUps::WaterControlBall, &C::lastBallControl, &C::secondsBetweenBallControl, &C::secondsBallControlLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.activateBallControl()); },
         [](GameManage& g) {
             if (!g.ballControlAvailable) return false;
             g.switchBallControl(true);
             return true;
         }},
        {PowerUps::ShadowMultipleBalls, &C::lastMultipleBalls, &C::secondsBetweenMultipleBalls, nullptr, R::Cooldown,
         true,
         [](GameManage& g) {
             g.spawnNewBall(false);
             TriggerEvent(PowerUps::ShadowMultipleBalls, PowerUpState::CoolDown, g.clocks.secondsBetweenMultipleBalls);
             g.clocks.lastMultipleBalls = now();
         },
         nullptr},
        {PowerUps::PoisonSpray, &C::lastPoisonSpray, &C::secondsBetweenPoisonSpray, nullptr, R::Cooldown, false,
         [](GameManage& g) { g.sprayPoison(); }, nullptr},
    }};
    return kTable;
}

const GameManage::ActiveSkillClock* GameManage::activeSkillClock(PowerUps power) {
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (s.skill == power) return &s;
    }
    return nullptr;
}

bool GameManage::isReady(const ActiveSkillClock& s) const {
    // Summed in this order, in single precision, so the edge falls where it always has.
    using R = ActiveSkillClock::ReadyAfter;
    float at = clocks.*s.last;
    if (s.readyAfter != R::Cooldown) at += clocks.*s.lasts;
    if (s.readyAfter != R::Effect) at += clocks.*s.cooldown;
    return at < now();
}

float GameManage::getTimeBetween(PowerUps power) const {
    const ActiveSkillClock* s = activeSkillClock(power);
    return s ? clocks.*s->cooldown : 10.f;
}

bool GameManage::isSkillReady(PowerUps power) const {
    const ActiveSkillClock* s = activeSkillClock(power);
    return s && isReady(*s);
}

void GameManage::firstLaunchSkills() {
    const float t = now();
    for (const ActiveSkillClock& s : activeSkillClocks()) clocks.*s.last = s.firstLaunchCoolsDown ? t + clocks.*s.cooldown : 0.f;
    // The one switched-on active skill, if any, announces its first cooldown.
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (hasSkill(s.skill)) {
            TriggerEvent(s.skill, PowerUpState::CoolDown, getTimeBetween(s.skill));
            return;
        }
    }
}

void GameManage::fireActiveSkill() {
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (!hasSkill(s.skill)) continue;
        if (s.tapInWindow) {
            if (!s.tapInWindow(*this) && isReady(s)) s.fire(*this);
            return;
        }
        if (isReady(s)) {
            s.fire(*this);
            return;
        }
    }
}

void GameManage::setNextHitSwitchHexFire(bool value) {
    if (nextHitSwitchHexFire && !value) {
        clocks.lastCreateFireElement = now();
        TriggerEvent(PowerUps::FireCreateFireElement, PowerUpState::CoolDown, clocks.secondsBetweenCreateFireElement);
    }
    nextHitSwitchHexFire = value;
}

void GameManage::setNextHitSwitchHexGrowth(bool value) {
    if (nextHitSwitchHexGrowth && !value) {
        clocks.lastCreateGrowthElement = now();
        TriggerEvent(PowerUps::GrowthCreateGrowthElement, PowerUpState::CoolDown, clocks.secondsBetweenCreateGrowthElement);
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
