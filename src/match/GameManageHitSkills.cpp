// Match controller: counting ball hits on blocks and the skills that fire every so many hits.
// Each check reports its skill's count on the skill channel (hits left while it cools down) at
// every hit, in the fixed order of the table; how the skills differ is the table's.
#include "match/GameManage.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"

#include <array>
#include <cstdint>

namespace tw {

using eng::GameObject;

namespace {
constexpr float kTrailSeconds = 3.f;
}  // namespace

struct GameManage::HitCountSkill {
    // When the count makes the skill due, against its last use.
    enum class Due : uint8_t {
        AtLeast,   // at least `hits` hits after it
        MoreThan,  // more than `hits` hits after it
    };

    PowerUps skill;
    // The hits between two uses.
    int32_t hits;
    Due due;
    // Checked whatever the loadout (without the skill nobody listens).
    bool always;
    // What must also hold for it to fire (the fog is on; at most 2 balls live); null: nothing.
    bool (*may)(const GameManage&);
    // What it does when due; returns the seconds its effect lasts (0: at once). Null: it only
    // reports (the quaking hit is the block's own, on every contact).
    float (*fire)(GameManage&);
    // For an effect that lasts: set while it runs, when its check (and its reports) wait; its
    // next count starts from the hits made by its end, not from the hit that fired it.
    bool GameManage::*window;
};

// The hit-count skills in the order every ball hit checks them.
const std::array<GameManage::HitCountSkill, GameManage::kHitCountSkills>& GameManage::hitCountSkills() {
    using D = HitCountSkill::Due;
    static constexpr std::array<HitCountSkill, kHitCountSkills> kTable{{
        {PowerUps::FireBlast, 3, D::AtLeast, false, nullptr,
         [](GameManage& g) {
             g.launchFireBlast();
             return 0.f;
         },
         nullptr},
        // Below 0 while the fog stays away; the icon shows no number then.
        {PowerUps::ShadowDisableShadow, 3, D::MoreThan, false, [](const GameManage& g) { return g.shadowOn; },
         [](GameManage& g) {
             g.turnOffShadow();
             return 0.f;
         },
         nullptr},
        {PowerUps::ShadowXHitsShadowBall, 6, D::MoreThan, false,
         [](const GameManage& g) { return g.ballInstances.size() <= 2; },
         [](GameManage& g) {
             g.spawnNewBall(true);
             return 0.f;
         },
         nullptr},
        {PowerUps::ShadowTrail, 8, D::AtLeast, false, nullptr,
         [](GameManage& g) {
             for (const eng::Ref<Ball>& b : g.ballInstances) {
                 if (Ball* ball = b.get()) ball->enableDeathTrail();
             }
             return kTrailSeconds;
         },
         &GameManage::deathTrailActive},
        // Every live ball poisoned with its own timer; the window is the last one's.
        {PowerUps::PoisonXHitsPoison, 10, D::AtLeast, false, nullptr,
         [](GameManage& g) {
             float seconds = 0.f;
             for (const eng::Ref<Ball>& b : g.ballInstances) {
                 if (Ball* ball = b.get()) seconds = ball->poison(true);
             }
             return seconds;
         },
         &GameManage::poisonAllActive},
        // Nothing moves its last use: due from the third hit of the match on.
        {PowerUps::EarthQuakingHit, 3, D::AtLeast, true, nullptr, nullptr, nullptr},
    }};
    return kTable;
}

int GameManage::addBallHit() {
    ++ballHitCount;
    const auto& table = hitCountSkills();
    for (size_t i = 0; i < table.size(); ++i) checkHitSkill(table[i], lastHitSkillUse[i]);
    return ballHitCount;
}

void GameManage::setCountdowns() {
    const auto& table = hitCountSkills();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].skill == PowerUps::FireBlast) lastHitSkillUse[i] = ballHitCount;
    }
}

void GameManage::checkHitSkill(const HitCountSkill& s, int32_t& last) {
    if (!s.always && !hasSkill(s.skill)) return;
    if (s.window && this->*s.window) return;
    const int32_t h = ballHitCount;
    const int32_t left = last + s.hits - h;
    const bool due = s.due == HitCountSkill::Due::MoreThan ? left < 0 : left <= 0;
    if (due && (!s.may || s.may(*this))) {
        if (!s.fire) {
            TriggerEvent(s.skill, PowerUpState::Active, 0.f);
            return;
        }
        const float seconds = s.fire(*this);
        if (s.window) {
            TriggerEvent(s.skill, PowerUpState::Active, seconds);
            startCoroutine(hitSkillWindow(s, last, seconds));
            return;
        }
        last = h;
    }
    // The hits left while it cools down.
    TriggerEvent(s.skill, PowerUpState::CoolDown, static_cast<float>(last + s.hits - h));
}

eng::Routine GameManage::hitSkillWindow(const HitCountSkill& s, int32_t& last, float seconds) {
    this->*s.window = true;
    co_await eng::WaitForSeconds{seconds};
    this->*s.window = false;
    last = ballHitCount;
    TriggerEvent(s.skill, PowerUpState::CoolDown, static_cast<float>(s.hits));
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
