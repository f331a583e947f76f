// The full match both match benchmarks and the drawn-match benchmark play: the real Game screen
// with 171 blocks (the generated field, every kind, too tough to die so the field stays full), 10
// balls at 13 units/s bouncing off them and 20 essence drops in the air. The paddle is widened
// across the field so no ball is lost and the play stays the same.
#pragma once

#include "FullField.h"

#include "blocks/BlockTemplates.h"
#include "blocks/Drop.h"
#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "match/Paddle.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"

#include <memory>
#include <vector>

namespace twbench {

using tw::HexType;

inline constexpr HexType kTypes[] = {HexType::FireBiome, HexType::Water,       HexType::EarthBiome, HexType::Growth,
                                     HexType::FireBiome, HexType::PoisonBiome, HexType::Fire,       HexType::ShadowBiome,
                                     HexType::WaterBiome};
inline constexpr int kBalls = 10;
inline constexpr int kDrops = 20;

struct FullMatch {
    std::unique_ptr<eng::Engine> engine;
    tw::GameManage* gm = nullptr;
    eng::RenderSystem* rs = nullptr;
    // Poisoned blocks are kept from dying, so a full loadout leaves the field full.
    bool keepFieldFull = false;

    // drawWidth x drawHeight: drawn headless at that size (0: not drawn at all).
    explicit FullMatch(std::vector<tw::PowerUps> skills = {tw::PowerUps::FireBallSpeedUp1, tw::PowerUps::FireBallSpeedUp2},
                       int drawWidth = 0, int drawHeight = 0, bool keepFull = false)
        : keepFieldFull(keepFull) {
        eng::files::setDataPath(TW_BENCH_DATA_DIR);
        engine = std::make_unique<eng::Engine>();
        if (drawWidth > 0) rs = &eng::RenderSystem::addHeadless(*engine, drawWidth, drawHeight);
        gm = startMatch(*engine, fullField(kTypes), std::move(skills));
        gm->scene.paddles[0]->getComponent<tw::Paddle>()->changeSize(6.2f);
        // Ten balls resting side by side, launched together.
        for (int b = 1; b < kBalls; ++b) gm->spawnBall(false, true);
        gm->launchBall();
        // Drops hanging in the air, spread over the lower field.
        const eng::Template drop = tw::BlockTemplates::essenceDropTemplate();
        for (int d = 0; d < kDrops; ++d) {
            eng::GameObject* g = eng::instantiate(drop, {-5.f + 0.5f * static_cast<float>(d), -6.f + 0.1f * static_cast<float>(d % 5), 0.f}, 0.f);
            if (auto* dr = g->getComponent<tw::Drop>()) {
                dr->setDropType(tw::kElementBiomes[static_cast<size_t>(d) % 6]);
                dr->SetFloating(false);
            }
        }
        frames(120);
        for (auto& d : gm->getEssenceInstances()) {
            if (auto* rb = d ? d->getComponent<eng::Rigidbody2D>() : nullptr) rb->setVelocity({});
        }
        // Past the first round of every pooled effect and every buffer's growth.
        frames(1800);
    }

    // One 1/60 s frame.
    void frame() {
        engine->step(1.0 / 60.0);
        if (!keepFieldFull) return;
        for (auto& h : gm->getHexes()) {
            if (tw::Hex* hex = h.get(); hex && hex->poisonDeath) engine->routines().stop(hex->poisonDeath);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // Switches the game's own behaviours off (or on): balls, blocks, drops, paddle.
    void setGameBehaviours(bool on) {
        for (auto& b : gm->getBallInstances()) {
            if (b) b->setEnabled(on);
        }
        for (auto& h : gm->getHexes()) {
            if (h) h->setEnabled(on);
        }
        for (auto& d : gm->getEssenceInstances()) {
            if (auto* dr = d ? d->getComponent<tw::Drop>() : nullptr) dr->setEnabled(on);
        }
        gm->scene.paddles[0]->getComponent<tw::Paddle>()->setEnabled(on);
    }
    // One physics step as the engine runs it: the fixed-step callbacks, then the world's step
    // with the contact callbacks.
    void physicsStep(bool game) {
        if (game) {
            for (auto& b : gm->getBallInstances()) {
                if (tw::Ball* ball = b.get()) ball->fixedUpdate();
            }
            for (auto& d : gm->getEssenceInstances()) {
                if (auto* dr = d ? d->getComponent<tw::Drop>() : nullptr) dr->fixedUpdate();
            }
        }
        eng::physics().simulate(0.02f);
    }
};

}  // namespace twbench
