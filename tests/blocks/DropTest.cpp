// Essence drops: what a dying block drops by its kind and the GainMoreEssence skills, and a
// drop's life from its pop to the paddle or the bottom of the field.
#include "blocks/BlockFixture.h"
#include "blocks/Drop.h"

#include "core/Colors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <map>

using namespace eng;
using tw::BiomeType;
using tw::HexType;
using tw::PowerUps;

namespace {

class DropTest : public twtest::BlockFixture {
protected:
    // Runs the drop decision of block 0 n times; counts the drops by element, then clears them.
    std::map<BiomeType, int> dropsOver(int n) {
        std::map<BiomeType, int> out;
        std::vector<tw::Drop*> drops;
        for (int i = 0; i < n; ++i) {
            // The decision is called directly and the block is not killed, so the same block can
            // be asked again n times.
            hex(0).doDrop();
            drops.clear();
            engine->findObjectsOfType<tw::Drop>(drops);
            for (tw::Drop* d : drops) {
                if (d->gameObject().isDestroying()) continue;
                ++out[d->biomeType];
                // Destroyed at once because no frame runs between rounds; a drop left alive would
                // be found and counted again in the next one.
                destroyImmediate(d->gameObject());
            }
        }
        return out;
    }
};

TEST_F(DropTest, DropsByBlockKindAndSkills) {
    // The skills count by their number, not their element: the Shadow block below expects 2.0
    // drops with the Water and Fire skills, and no Shadow skill among them.
    const std::vector<PowerUps> gain1 = {PowerUps::WaterGainMoreEssence};
    const std::vector<PowerUps> gain2 = {PowerUps::WaterGainMoreEssence, PowerUps::FireGainMoreEssence};
    const std::vector<PowerUps> gain3 = {PowerUps::WaterGainMoreEssence, PowerUps::FireGainMoreEssence,
                                         PowerUps::ShadowGainMoreEssence};
    struct Case {
        const char* name;
        HexType type;
        bool vined;
        std::vector<PowerUps> skills;
        BiomeType level;
        BiomeType element;
        // Expected drops per death.
        double mean;
    };
    const Case cases[] = {
        {"plain biome block", HexType::FireBiome, false, {}, BiomeType::Fire, BiomeType::Fire, 0.0},
        {"plain biome block, three harvest skills", HexType::FireBiome, false, gain3, BiomeType::Fire, BiomeType::Fire, 0.3},
        {"vined biome block", HexType::EarthBiome, true, {}, BiomeType::Fire, BiomeType::Earth, 1.0},
        {"element block", HexType::Water, false, {}, BiomeType::Fire, BiomeType::Water, 1.0},
        {"element block, one harvest skill", HexType::Water, false, gain1, BiomeType::Fire, BiomeType::Water, 1.9},
        {"element block, two harvest skills", HexType::Shadow, false, gain2, BiomeType::Fire, BiomeType::Shadow, 2.0},
        {"high-point block in a poison level", HexType::HighPointGrowth, false, {}, BiomeType::Poison, BiomeType::Poison, 0.4},
    };
    constexpr int kDeaths = 1500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        match({{c.type, 1, {0, 0, 0}}}, c.skills, c.level);
        // Vines are added after the match is built, as a fixture cell has no field for them.
        if (c.vined) hex(0).addVines(nullptr);
        const std::map<BiomeType, int> got = dropsOver(kDeaths);
        int total = 0;
        for (auto [biome, n] : got) {
            // The element comes from the block where it has one, but the high-point growth block
            // expects the poison of its level.
            EXPECT_EQ(biome, c.element);
            total += n;
        }
        // Four standard deviations of a count of Bernoulli draws.
        const double tolerance = 4.0 * std::sqrt(0.25 / kDeaths) + 1e-9;
        // With 1500 deaths the tolerance is 4 x sqrt(0.25 / 1500), about 0.052, so a mean of 0.3
        // accepts 373 to 527 drops. 0.25 is the largest variance a single yes-or-no draw can have,
        // which makes the bound wide enough for other chances too.
        EXPECT_NEAR(static_cast<double>(total) / kDeaths, c.mean, tolerance);
    }
}

TEST_F(DropTest, DropShowsItsElementsColour) {
    match({{HexType::FireBiome, 1, {0, 0, 0}}});
    struct Case {
        BiomeType type;
        Color color;
    };
    const Case cases[] = {{BiomeType::Shadow, Color::white()}, {BiomeType::Water, tw::Colors::WaterBlueAccent},
                          {BiomeType::Growth, tw::Colors::GrowthGreenAccent}};
    for (const Case& c : cases) {
        // The element is passed in, so a single fire block can give a drop of each colour without
        // a new match per case.
        GameObject* d = hex(0).spawnEssence(hex(0).essenceDrop, c.type);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->transform().parent(), nullptr) << "let go of the block";
        const Color rgb = d->getComponent<SpriteRenderer>()->color;
        // Alpha is set to 1 before comparing, so the test covers the hue alone and leaves the
        // drop's transparency free.
        EXPECT_EQ(rgb.withAlpha(1.f), c.color);
        const Color motes = d->getComponentInChildren<ParticleSystem>()->startColor;
        EXPECT_EQ(motes.withAlpha(1.f), c.color);
    }
}

TEST_F(DropTest, PaddleCollectsExactlyOneAndTheBottomCollectsNothing) {
    match({{HexType::Fire, 1, {0, 5, 0}}, {HexType::Water, 1, {4, 5, 0}}});
    // The positions are taken while the blocks still exist; both are killed below, and the paddle
    // and the bottom are placed from them.
    const Vector3 fireAt = hex(0).transform().position();
    const Vector3 waterAt = hex(1).transform().position();

    GameObject& paddle = engine->createObject("Paddle");
    paddle.label = "Paddle";
    // Three units straight below the fire block, with the death line likewise below the water
    // block, so each drop falls to a different end.
    paddle.transform().setPosition({fireAt.x, fireAt.y - 3.f});
    paddle.addComponent<BoxCollider2D>().setSize({3.f, 0.4f});
    GameObject& bottom = engine->createObject("DeathBase");
    bottom.label = "DeathBase";
    bottom.transform().setPosition({waterAt.x, waterAt.y - 3.f});
    bottom.addComponent<BoxCollider2D>().setSize({3.f, 0.4f});

    hex(0).removeHealth(1);
    hex(1).removeHealth(1);
    frames(2);
    ASSERT_EQ(gm().getEssenceInstances().size(), 2u) << "both drops report their launch";
    tw::Drop* drop = engine->findObjectOfType<tw::Drop>();
    ASSERT_NE(drop, nullptr);
    // Speed is impulse over mass, here 3 / kMass; the 0.2 leaves room for what has changed the
    // speed since the launch.
    EXPECT_NEAR(drop->rb->velocity().y, 3.f / tw::Drop::kMass, 0.2f) << "a small pop upwards";

    // Waits at most 600 frames, ten seconds, and stops as soon as both drops have been reported
    // gone.
    for (int i = 0; i < 600 && !gm().getEssenceInstances().empty(); ++i) frames(1);
    EXPECT_TRUE(gm().getEssenceInstances().empty());
    EXPECT_EQ(gm().getEssenceCollectedCount(), 1);
    EXPECT_EQ(gm().getEssence().at(BiomeType::Fire), 1);
    // The lost drop's element must be absent from the map, not present with a zero.
    EXPECT_EQ(gm().getEssence().count(BiomeType::Water), 0u);
    EXPECT_EQ(engine->findObjectOfType<tw::Drop>(), nullptr);
}

TEST_F(DropTest, DriftHoldsTheFallNearItsLimit) {
    match({{HexType::Fire, 1, {0, 5, 0}}});
    hex(0).removeHealth(1);
    frames(300);
    tw::Drop* drop = engine->findObjectOfType<tw::Drop>();
    ASSERT_NE(drop, nullptr);
    const float vy = drop->rb->velocity().y;
    // Falling is negative, so for a limit of 2 these two checks accept a speed between -2.1 and
    // -1.99.
    EXPECT_LT(vy, -drop->maxYVelocity + 0.01f);
    EXPECT_GT(vy, -drop->maxYVelocity - 0.1f) << "no force once falling faster than the limit";
    drop->SetFloating(false);
    const float before = drop->rb->velocity().y;
    frames(30);
    // The fixture has no gravity, so with floating off nothing may change the speed, and it has to
    // stay the same for half a second.
    EXPECT_FLOAT_EQ(drop->rb->velocity().y, before);
}

TEST_F(DropTest, ADropDestroyedAnotherWayIsStillReported) {
    match({{HexType::Fire, 1, {0, 5, 0}}});
    hex(0).removeHealth(1);
    frames(2);
    ASSERT_EQ(gm().getEssenceInstances().size(), 1u);
    destroyImmediate(engine->findObjectOfType<tw::Drop>()->gameObject());
    // Checked without running a frame: the report has to come from the destruction itself, not
    // from a later update.
    EXPECT_TRUE(gm().getEssenceInstances().empty());
}

}  // namespace
