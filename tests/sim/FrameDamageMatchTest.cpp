// Whole matches drawn the way the game draws them, only their changed parts each frame, beside the
// same frames drawn whole: every pixel agrees, through the menus, play, the field's effects, a boss,
// the pause menu and a won match's panel; and play redraws well under the whole frame.
#include "sim/AutoPlayer.h"
#include "sim/MatchSession.h"

#include "blocks/Hex.h"
#include "engine/render/RenderSystem.h"
#include "match/GameManage.h"
#include "scenes/Screens.h"
#include "shell/GenericDictionary.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

class FrameDamageMatch : public twtest::EngineFixture {};

TEST_F(FrameDamageMatch, EveryFrameHasThePixelsOfTheWholeFrame) {
    struct Case {
        BiomeType biome;
        int level;
    };
    // Fire's boss moves its blocks, Water spins, Growth spreads vines, Poison spreads, Shadow's fog,
    // Earth's last boss.
    const Case cases[] = {{BiomeType::Fire, 5}, {BiomeType::Water, 3}, {BiomeType::Growth, 4},
                          {BiomeType::Poison, 9}, {BiomeType::Shadow, 8}, {BiomeType::Earth, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.biome) + " " + std::to_string(c.level));
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        engine->time().setUtcOverride(sim::MatchSession::utcForSeed(2));
        eng::RenderSystem& rs = eng::RenderSystem::addHeadless(*engine, 360, 640);
        rs.setCheckDamage(true);
        scenes::registerScreens(*engine, {"Game", GenericDictionary::forLevel(c.level, c.biome)});
        ASSERT_TRUE(engine->loadSceneNow(scenes::kMasterScene));
        GameManage* gm = nullptr;
        for (int i = 0; i < 600 && !(gm = GameManage::instance()); ++i) frames(1);
        ASSERT_NE(gm, nullptr);
        gm->gameObject().addComponent<sim::AutoPlayer>().setSeed(4);
        double share = 0.0;
        constexpr int kPlayed = 420;
        for (int i = 0; i < kPlayed; ++i) {
            frames(1);
            share += rs.lastRedrawnShare();
        }
        EXPECT_LT(share / kPlayed, 0.6) << "play redraws part of the frame";
        gm->OnPauseClicked();
        frames(30);
        gm->OnResumeClicked();
        frames(30);
        // Won: the panel comes up and counts.
        for (int i = 0; i < 600 && !gm->isGameWon(); ++i) {
            for (auto& h : gm->getHexes()) {
                if (Hex* hex = h.get(); hex && !hex->isDying() && hex->countTowardHexesDestroyed) hex->removeHealth(hex->getHealth());
            }
            frames(1);
        }
        frames(240);
        EXPECT_EQ(rs.damageMismatches(), 0u);
    }
}

}  // namespace
