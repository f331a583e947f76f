// Match controller: the skill event channel, the active skills' clocks and readiness, the
// double-tap dispatch and the active skills' effects.
#include "match/GameManage.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "shell/MasterEffectsSound.h"
#include "shell/sound/GameSounds.h"

#include <algorithm>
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

using eng::GameObject;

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
    // Set while the skill is still in effect, when it cannot fire whatever its clock says (an
    // armed type switch, the combo doubling whose clock is stamped only at its end); null when
    // the clock alone decides.
    bool GameManage::*inEffect;
};

// The ten timed active skills in double-tap dispatch order: a double tap fires the first of them
// that is in the loadout and ready (ball control takes every tap that reaches it), and at the
// first launch the first of them in the loadout announces its cooldown.
const std::array<GameManage::ActiveSkillClock, 10>& GameManage::activeSkillClocks() {
    using C = SkillClocks;
    using R = ActiveSkillClock::ReadyAfter;
    static constexpr std::array<ActiveSkillClock, 10> kTable{{
        {PowerUps::FireMassiveFireball, &C::lastShootFireBall, &C::secondsBetweenShootFireBall, nullptr, R::Cooldown,
         false, [](GameManage& g) { g.launchMassiveFireball(); }, nullptr, nullptr},
        {PowerUps::FireCreateFireElement, &C::lastCreateFireElement, &C::secondsBetweenCreateFireElement, nullptr,
         R::Cooldown, false, [](GameManage& g) { g.setNextHitSwitchHexFire(true); }, nullptr,
         &GameManage::nextHitSwitchHexFire},
        {PowerUps::EarthQuake, &C::lastEarthQuake, &C::secondsBetweenEarthQuake, nullptr, R::Cooldown, false,
         [](GameManage& g) { g.earthQuake(); }, nullptr, nullptr},
        {PowerUps::GrowthCreateGrowthElement, &C::lastCreateGrowthElement, &C::secondsBetweenCreateGrowthElement,
         nullptr, R::Cooldown, false, [](GameManage& g) { g.setNextHitSwitchHexGrowth(true); }, nullptr,
         &GameManage::nextHitSwitchHexGrowth},
        {PowerUps::ShadowSlowTime, &C::lastSlowTime, &C::secondsBetweenSlowTime, &C::secondsSlowTimeLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.slowTime()); }, nullptr, nullptr},
        {PowerUps::PoisonMaxCombo, &C::lastHexPower, &C::secondsBetweenHexPower, &C::secondsHexPowerLasts, R::Effect,
         false, [](GameManage& g) { g.startCoroutine(g.startHexPower()); }, nullptr,
         &GameManage::poisonHexPowerActive},
        {PowerUps::EarthMagneticPaddle, &C::lastMagPaddle, &C::secondsBetweenMagPaddle, &C::secondsMagPaddleLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.activateMagPaddle()); }, nullptr, nullptr},
        // Inside its window a double tap switches the steering back on.
        {PowerUps::WaterControlBall, &C::lastBallControl, &C::secondsBetweenBallControl, &C::secondsBallControlLasts,
         R::EffectAndCooldown, false, [](GameManage& g) { g.startCoroutine(g.activateBallControl()); },
         [](GameManage& g) {
             if (!g.ballControlAvailable) return false;
             g.switchBallControl(true);
             return true;
         },
         nullptr},
        {PowerUps::ShadowMultipleBalls, &C::lastMultipleBalls, &C::secondsBetweenMultipleBalls, nullptr, R::Cooldown,
         true,
         [](GameManage& g) {
             g.spawnNewBall(false);
             g.clocks.lastMultipleBalls = now();
             g.reportCoolDown(PowerUps::ShadowMultipleBalls);
         },
         nullptr, nullptr},
        {PowerUps::PoisonSpray, &C::lastPoisonSpray, &C::secondsBetweenPoisonSpray, nullptr, R::Cooldown, false,
         [](GameManage& g) { g.sprayPoison(); }, nullptr, nullptr},
    }};
    return kTable;
}

const GameManage::ActiveSkillClock* GameManage::activeSkillClock(PowerUps power) {
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (s.skill == power) return &s;
    }
    return nullptr;
}

float GameManage::readyAt(const ActiveSkillClock& s) const {
    // Summed in this order, in single precision, so the edge falls where it always has.
    using R = ActiveSkillClock::ReadyAfter;
    float at = clocks.*s.last;
    if (s.readyAfter != R::Cooldown) at += clocks.*s.lasts;
    if (s.readyAfter != R::Effect) at += clocks.*s.cooldown;
    return at;
}

bool GameManage::isReady(const ActiveSkillClock& s) const {
    if (s.inEffect && this->*s.inEffect) return false;
    return readyAt(s) < now();
}

float GameManage::secondsUntilReady(PowerUps power) const {
    const ActiveSkillClock* s = activeSkillClock(power);
    return s ? std::max(0.f, readyAt(*s) - now()) : 0.f;
}

void GameManage::reportCoolDown(PowerUps skill) { TriggerEvent(skill, PowerUpState::CoolDown, secondsUntilReady(skill)); }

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
    // The one switched-on active skill, if any, announces its first cooldown: the time its clock
    // really has left (the extra ball waits two cooldowns, the windows a window and a cooldown).
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (hasSkill(s.skill)) {
            reportCoolDown(s.skill);
            return;
        }
    }
}

void GameManage::fireActiveSkill() {
    for (const ActiveSkillClock& s : activeSkillClocks()) {
        if (!hasSkill(s.skill)) continue;
        if (s.tapInWindow) {
            if (!s.tapInWindow(*this) && isReady(s)) {
                ++skillsFired;
                s.fire(*this);
            }
            return;
        }
        if (isReady(s)) {
            ++skillsFired;
            s.fire(*this);
            return;
        }
    }
}

void GameManage::setNextHitSwitchHexFire(bool value) {
    if (nextHitSwitchHexFire && !value) {
        clocks.lastCreateFireElement = now();
        reportCoolDown(PowerUps::FireCreateFireElement);
    }
    nextHitSwitchHexFire = value;
}

void GameManage::setNextHitSwitchHexGrowth(bool value) {
    if (nextHitSwitchHexGrowth && !value) {
        clocks.lastCreateGrowthElement = now();
        reportCoolDown(PowerUps::GrowthCreateGrowthElement);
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

// ---------------------------------------------------------------- effects

void GameManage::playEffect(const eng::ClipRef& clip) {
    if (MasterEffectsSound* fx = MasterEffectsSound::instance(); fx && clip) fx->PlayOneShot(clip);
}

void GameManage::launchMassiveFireball() {
    launchBlasts(3.f, true);
    clocks.lastShootFireBall = now();
    reportCoolDown(PowerUps::FireMassiveFireball);
}

const std::vector<eng::Ref<Hex>>& GameManage::snapshotGridBlocks() {
    blockScratch.clear();
    if (GameObject* grid = scene.gridInstance.get()) {
        for (eng::Transform* child : grid->transform().children()) {
            if (Hex* h = child ? child->gameObject().getComponent<Hex>() : nullptr) blockScratch.emplace_back(h);
        }
    }
    return blockScratch;
}

void GameManage::earthQuake() {
    for (const eng::Ref<Hex>& ref : snapshotGridBlocks()) {
        Hex* h = ref.get();
        if (h && h->getHexType() == HexType::Earth && !h->isDying()) h->removeHealth(std::max(1, h->getHealth()));
    }
    playEffect(GameSounds::instance().quake());
    // The field shudders: the camera shakes and settles where it was.
    if (eng::Camera* cam = eng::Camera::main()) eng::tween::punchPosition(cam->gameObject(), {0.35f, 0.25f, 0.f}, 0.6f, 14.f, 0.6f);
    clocks.lastEarthQuake = now();
    reportCoolDown(PowerUps::EarthQuake);
}

eng::Routine GameManage::slowTime() {
    clocks.lastSlowTime = now();
    setTimeScale(0.5f);
    slowTimeEntry = prevTimeScaleStack.size() - 1;
    playEffect(GameSounds::instance().slowDown());
    co_await eng::WaitForSeconds{clocks.secondsSlowTimeLasts};
    co_await endSlowTime();
}

eng::Routine GameManage::endSlowTime() {
    constexpr float kStep = 0.05f;
    for (;;) {
        const size_t n = prevTimeScaleStack.size();
        // Its entry went (an unbalanced pop): nothing left to ramp.
        if (n <= slowTimeEntry) break;
        // A pause or a water pick pushed over it keeps the game as that one wants it.
        if (n == slowTimeEntry + 1) {
            const float before = n >= 2 ? prevTimeScaleStack[n - 2] : 1.f;
            const float scale = eng::time().timeScale();
            if (!(scale < before)) {
                goToPrevTimeScale();
                break;
            }
            // Kept in its entry too, so a pause during the ramp resumes where the ramp was.
            const float next = std::min(before, scale + kStep);
            prevTimeScaleStack[n - 1] = next;
            eng::time().setTimeScale(next);
        }
        co_await eng::nextFrame();
    }
    reportCoolDown(PowerUps::ShadowSlowTime);
}

eng::Routine GameManage::startHexPower() {
    poisonHexPowerActive = true;
    rebuildComboText();
    TriggerEvent(PowerUps::PoisonMaxCombo, PowerUpState::Active, clocks.secondsHexPowerLasts);
    co_await eng::WaitForSeconds{clocks.secondsHexPowerLasts};
    poisonHexPowerActive = false;
    rebuildComboText();
    clocks.lastHexPower = now();
    // Its clock counts from here: the true wait, not the 0 a literal report would give.
    reportCoolDown(PowerUps::PoisonMaxCombo);
}

eng::Routine GameManage::openWindow(PowerUps skill, bool GameManage::*available, bool GameManage::*on) {
    const ActiveSkillClock* s = activeSkillClock(skill);
    TW_ASSERT(s && s->lasts);
    if (!s || !s->lasts) co_return;
    clocks.*s->last = now();
    this->*available = true;
    this->*on = true;
    const float lasts = clocks.*s->lasts;
    TriggerEvent(skill, PowerUpState::Active, lasts);
    co_await eng::WaitForSeconds{lasts};
    this->*available = false;
    this->*on = false;
    reportCoolDown(skill);
}

eng::Routine GameManage::activateMagPaddle() {
    return openWindow(PowerUps::EarthMagneticPaddle, &GameManage::magPaddleAvailable, &GameManage::magPaddle);
}

eng::Routine GameManage::activateBallControl() {
    return openWindow(PowerUps::WaterControlBall, &GameManage::ballControlAvailable, &GameManage::ballControl);
}

eng::Routine GameManage::waitThenCheckPredictions() {
    co_await eng::WaitForSeconds{0.02f};
    checkBouncePredictions();
}

}  // namespace tw
