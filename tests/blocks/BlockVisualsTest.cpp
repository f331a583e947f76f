// The small visual behaviours around blocks: the backdrop by biome, the alpha pulse, the death
// burst's crystal overlay, and the end-of-level blinking driven by the controller's events.
#include "blocks/Background.h"
#include "blocks/BlockFixture.h"
#include "blocks/HexDeathAnimation.h"
#include "blocks/HexPulseColor.h"

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

using namespace eng;
using tw::BiomeType;
using tw::HexType;

namespace {

class BlockVisualsTest : public twtest::BlockFixture {};

TEST_F(BlockVisualsTest, BackdropByBiome) {
    GameObject* g = instantiate(tw::BlockTemplates::backgroundTemplate());
    auto& bg = *g->getComponent<tw::Background>();
    // Random, Default and a number cast to the enum have no backdrop of their own here and must
    // fall back to the fire one.
    const std::pair<BiomeType, const char*> cases[] = {
        {BiomeType::Fire, "backdrops/fire"},     {BiomeType::Earth, "backdrops/earth"},   {BiomeType::Water, "backdrops/water"},
        {BiomeType::Growth, "backdrops/growth"}, {BiomeType::Poison, "backdrops/poison"}, {BiomeType::Shadow, "backdrops/shadow"},
        {BiomeType::Random, "backdrops/fire"},   {BiomeType::Default, "backdrops/fire"},  {static_cast<BiomeType>(42), "backdrops/fire"},
    };
    for (auto [biome, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bg.getBackground(biome).name(), name);
        bg.setBiome(biome);
        EXPECT_EQ(g->getComponent<SpriteRenderer>()->sprite.name(), name);
        EXPECT_FALSE(g->getComponent<SpriteRenderer>()->sprite.missing());
    }
}

TEST_F(BlockVisualsTest, PulseGoesDownToItsFloorAndBackAtItsOwnPace) {
    GameObject& g = engine->createObject("Pulsing");
    auto& r = g.addComponent<SpriteRenderer>();
    auto& pulse = g.addComponent<tw::HexPulseColor>();
    pulse.fadeTo = 0.5f;
    pulse.duration = 2.f;
    // The pulse may change its duration in this first frame, but the result has to stay between 1
    // s and the 2 s given.
    frames(1);
    EXPECT_GE(pulse.duration, 1.f);
    EXPECT_LE(pulse.duration, 2.f);
    // Both start at the opposite end of the range, so the samples have to move them to the floor
    // and to full alpha.
    float lowest = 1.f, highest = 0.f;
    // Six seconds at 60 frames a second. Even if one way takes the longest 2 s, down and back
    // needs 4 s, so both ends are seen at whatever pace the pulse has.
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);
        lowest = std::min(lowest, r.color.a);
        highest = std::max(highest, r.color.a);
    }
    EXPECT_NEAR(lowest, 0.5f, 0.03f);
    EXPECT_NEAR(highest, 1.f, 0.03f);
}

TEST_F(BlockVisualsTest, CrystalOverlayStopsTheBurstForElementsAndStaysOffForBiomes) {
    for (HexType type : {HexType::FireBiome, HexType::Poison}) {
        SCOPED_TRACE(tw::enumName(type));
        fresh();
        // The order of creation matters: Core becomes child 0 and Crystal child 1, and the checks
        // below fetch them by those indexes. The overlay sits on a child, yet it is the root's
        // renderer and animator that it changes.
        Template t("Burst", [type](GameObject& root) {
            root.addComponent<SpriteRenderer>(Sprite::load("effects/explosion_0"));
            root.addComponent<Animator>();
            GameObject& core = createObject("Core", &root);
            core.addComponent<SpriteRenderer>(Sprite::load("effects/explosion_0"));
            GameObject& overlay = createObject("Crystal", &root);
            auto& a = overlay.addComponent<tw::HexDeathAnimation>();
            a.hexData.hexType = type;
            a.colorTex = Sprite::load("blocks/crystal_poison");
            a.normalTex = Sprite::load("blocks/hex_base");
        });
        GameObject* burst = instantiate(t);
        frames(2);
        auto* overlay = burst->transform().getChild(1)->gameObject().getComponent<tw::HexDeathAnimation>();
        auto* r = burst->getComponent<SpriteRenderer>();
        // For a biome type the overlay switches itself off and the burst plays on with its own
        // picture. For an element the animator is off, the core is hidden and the root's renderer
        // shows the crystal, with the normal texture passed in as a second one.
        if (tw::DataTypes::IsBiome(type)) {
            EXPECT_FALSE(overlay->enabled());
            EXPECT_TRUE(burst->getComponent<Animator>()->enabled());
            EXPECT_EQ(r->sprite.name(), "effects/explosion_0");
        } else {
            EXPECT_FALSE(burst->getComponent<Animator>()->enabled());
            EXPECT_FALSE(burst->transform().getChild(0)->gameObject().getComponent<SpriteRenderer>()->enabled());
            EXPECT_EQ(r->material, Material::crystal());
            EXPECT_EQ(r->sprite.name(), "blocks/crystal_poison");
            EXPECT_EQ(r->getTexture("_PassthroughTex").name(), "blocks/hex_base");
        }
    }
}

TEST_F(BlockVisualsTest, EndCountdownBlinksFasterUntilTheMatchIsLost) {
    match({{HexType::FireBiome, 2, {0, 0, 0}}});
    frames(1);
    SpriteRenderer& body = *hex(0).bodyRenderer();
    tw::GameManageTestAccess::raiseHexAutoEnd(gm());
    // Without a running blink the counts below would mean nothing, so the test stops here if it
    // has not started.
    ASSERT_TRUE(hex(0).autoDeath.running());

    // Count the dips to alpha 0 in the first and in the last second of the five.
    auto dipsOver = [&](int frameCount) {
        // low remembers the previous frame, so a dip lasting several frames counts once: alphas
        // 0.3, 0.02, 0.01, 0.4, 0.03 make two dips.
        int dips = 0;
        bool low = false;
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            if (!low && body.color.a < 0.05f) ++dips;
            low = body.color.a < 0.05f;
        }
        return dips;
    };
    const int early = dipsOver(60);
    // Skips the middle three seconds: 60 + 180 + 60 frames make up the five.
    frames(180);
    const int late = dipsOver(60);
    EXPECT_GE(early, 1);
    EXPECT_GT(late, early) << "the blinks speed up as the end approaches";
    EXPECT_TRUE(alive(0)) << "blinking never kills the block";

    tw::GameManageTestAccess::raiseGameFailed(gm());
    EXPECT_FALSE(hex(0).autoDeath.running());
    // Read after the blinking has stopped; half a second later the alpha must be exactly the same,
    // whatever point of a blink it was caught at.
    const float kept = body.color.a;
    frames(30);
    EXPECT_FLOAT_EQ(body.color.a, kept) << "the sprites keep the alpha they had";
}

}  // namespace
