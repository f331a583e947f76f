// How a block looks by type and health, redrawn only when something changed; the block art at
// cell size; the death burst's colours and what the death sequence hides.
#include "blocks/BlockArt.h"
#include "blocks/BlockFixture.h"

#include "core/Colors.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

#include <optional>

using namespace eng;
using tw::DataTypes;
using tw::HexType;

namespace {

// Puts blocks in a small match and reads back their renderers, points and death effects. Blocks
// are numbered in the order they are listed to match, and frames lets the pending redraws happen.
// A change of health or type data shows when the block's HexBuilder next redraws, so tests run a
// frame before checking looks. Death is different: it hides the block and makes the burst within
// the damaging call, and the block itself goes a frame later.
class HexLooksTest : public twtest::BlockFixture {
protected:
    SpriteRenderer& body(size_t i) { return *hex(i).bodyRenderer(); }
    SpriteRenderer& ring(size_t i) { return *hex(i).ringRenderer(); }
    SpriteRenderer& shadow(size_t i) { return *hex(i).hexShadow; }
};

TEST_F(HexLooksTest, LookFollowsTypeAndHealth) {
    struct Case {
        HexType type;
        int health;
        const char* bodySprite;
        const char* ringSprite;  // "" when the ring is hidden
        // None: a type without a record keeps whatever material it had.
        std::optional<Material> material;
        Color bodyColor;
    };
    const Color white = Color::white();
    // Biome blocks pick their pictures by health and stop at the fourth, so health 6 shows outer_4
    // and inner_4. Element blocks show one crystal whatever their health and have no ring.
    const Case cases[] = {
        {HexType::FireBiome, 1, "blocks/outer_1", "blocks/inner_1", Material::basic(), tw::Colors::FireRedBackground},
        {HexType::WaterBiome, 2, "blocks/outer_2", "blocks/inner_2", Material::basic(), tw::Colors::WaterBlueBackground},
        {HexType::EarthBiome, 3, "blocks/outer_3", "blocks/inner_3", Material::basic(), tw::Colors::EarthBrownBackground},
        {HexType::WaterBiome, 6, "blocks/outer_4", "blocks/inner_4", Material::basic(), tw::Colors::WaterBlueBackground},
        {HexType::Fire, 2, "blocks/crystal_fire", "", Material::crystal(), white},
        {HexType::Shadow, 5, "blocks/crystal_shadow", "", Material::crystal(), white},
        {HexType::Earth, 1, "blocks/crystal_earth", "", Material::crystal(), white},
        {HexType::HighPointGrowth, 1, "blocks/crystal_bloom", "", Material::crystal(), tw::Colors::GrowthGreenAccent},
        {HexType::Test, 2, "blocks/hex_default", "", std::nullopt, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tw::enumName(c.type) + " health " + std::to_string(c.health));
        fresh();
        match({{c.type, c.health, {0, 0, 0}}});
        frames(1);
        EXPECT_EQ(spriteName(&body(0)), c.bodySprite);
        // The Test type has no expected material, so nothing is compared for it.
        if (c.material) {
            EXPECT_EQ(body(0).material, *c.material);
        }
        EXPECT_EQ(body(0).color, c.bodyColor);
        // A ring counts as hidden if its renderer is off or has no sprite; either way the player
        // sees none.
        const bool ringShown = ring(0).enabled() && ring(0).sprite;
        EXPECT_EQ(ringShown ? spriteName(&ring(0)) : "", c.ringSprite);
        if (DataTypes::IsBiome(c.type)) {
            EXPECT_EQ(ring(0).color, DataTypes::GetAccentColorFrom(DataTypes::GetBiomeFrom(c.type)));
        }
    }
}

TEST_F(HexLooksTest, HealthChangesShowFromTheNextFrameAndResetATint) {
    match({{HexType::WaterBiome, 3, {0, 0, 0}}, {HexType::Water, 3, {2, 0, 0}}});
    frames(1);
    // Both blocks get the same tint first, so the later difference comes from how each type is
    // redrawn.
    hex(0).poison(0);
    hex(1).poison(0);
    hex(0).removeHealth(1);
    hex(1).removeHealth(1);
    EXPECT_EQ(spriteName(&body(0)), "blocks/outer_3") << "nothing is redrawn before the next frame";
    frames(1);
    EXPECT_EQ(spriteName(&body(0)), "blocks/outer_2");
    EXPECT_EQ(spriteName(&ring(0)), "blocks/inner_2");
    EXPECT_EQ(body(0).color, tw::Colors::WaterBlueBackground) << "a biome block's redraw clears the poison tint";
    EXPECT_EQ(body(1).color, tw::Hex::kPoisonTint) << "an element block keeps it";

    auto* builder = hex(0).gameObject().getComponent<tw::HexBuilder>();
    EXPECT_FALSE(builder->needsUpdate);
    // The emptied sprite is a probe: any redraw in the next three frames would put a picture back.
    body(0).sprite = Sprite{};
    frames(3);
    EXPECT_FALSE(body(0).sprite) << "no redraw without a change";
}

TEST_F(HexLooksTest, ABlockMadeDuringPlayIsDrawnWithItsOwnLookAtOnce) {
    match({{HexType::FireBiome, 1, {0, 0, 0}}});
    frames(1);
    // The new block differs from the existing one in both type and health, so a look borrowed from
    // that block or from the template would show up.
    tw::HexData data;
    data.hexType = HexType::WaterBiome;
    data.health = 2;
    data.hexScaleFactor = {1.f, 1.f};
    data.cellLocation = {3, 0, 0};
    GameObject* made = gm().spawnHex(data);
    ASSERT_NE(made, nullptr);
    auto* r = made->getComponent<SpriteRenderer>();
    EXPECT_EQ(spriteName(r), "blocks/outer_2") << "the frame it is made in already shows it";
    EXPECT_EQ(r->color, tw::Colors::WaterBlueBackground);
}

TEST_F(HexLooksTest, OverrideColorKeepsTheBlocksColour) {
    match({{HexType::GrowthBiome, 2, {0, 0, 0}}});
    frames(1);
    hex(0).gameObject().getComponent<tw::HexBuilder>()->overrideColor = true;
    // The vines tint the block and the damage then asks for a redraw, from health 2 to 1. Without
    // overrideColor that redraw would put the biome colour back, as it does with a poison tint.
    hex(0).addVines(nullptr);
    hex(0).removeHealth(1);
    frames(1);
    EXPECT_EQ(body(0).color, tw::Hex::kVineTint);
}

TEST_F(HexLooksTest, ShadowTakesTheFireAndPoisonTints) {
    match({{HexType::FireBiome, 1, {0, 0, 0}}, {HexType::PoisonBiome, 1, {2, 0, 0}}, {HexType::WaterBiome, 1, {4, 0, 0}}});
    frames(1);
    EXPECT_EQ(shadow(0).color, tw::Colors::FireShadowColor);
    EXPECT_EQ(shadow(1).color, tw::Colors::PoisonShadowColor);
    // Types without a shadow tint of their own keep plain black at 45 percent opacity.
    EXPECT_EQ(shadow(2).color, (Color{0.f, 0.f, 0.f, 0.45f}));
}

TEST_F(HexLooksTest, RecordPointValuesOverrideTheLevelsPoints) {
    match({{HexType::HighPointGrowth, 1, {0, 0, 0}}, {HexType::Default, 1, {2, 0, 0}}, {HexType::FireBiome, 1, {4, 0, 0}}});
    auto& builder = *hex(2).gameObject().getComponent<tw::HexBuilder>();
    builder.builderData.push_back({});
    for (auto& d : builder.builderData) {
        // Zero is chosen because it must count as a real value and not as a record that leaves the
        // points unset.
        if (d.hexType == HexType::FireBiome) d.pointValue = 0;
    }
    // Editing the records does not mark the block as changed, so the flag is set by hand to have
    // them read again on the next frame.
    builder.needsUpdate = true;
    frames(1);
    EXPECT_EQ(hex(0).getPointValue(), tw::BlockTemplates::kHighPointGrowthPoints);
    EXPECT_EQ(hex(1).getPointValue(), 50) << "a type with no record keeps the level's points";
    EXPECT_EQ(hex(2).getPointValue(), 0);
}

TEST_F(HexLooksTest, BlockArtFillsOneCellAtTheCellsScale) {
    const Vector2 size = tw::BlockArt::cellSprite("blocks/outer_1").worldSize();
    EXPECT_NEAR(size.x, 1.f, 0.01f);
    EXPECT_NEAR(size.y, 1.f, 0.01f);
    // Asking twice for one name gives equal sprites, so callers may ask again without getting a
    // different cell picture.
    EXPECT_EQ(tw::BlockArt::cellSprite("blocks/outer_1"), tw::BlockArt::cellSprite("blocks/outer_1"));
    EXPECT_FALSE(tw::BlockArt::crystalFor(HexType::Poison).missing());
}

TEST_F(HexLooksTest, BlockArtIsMadeAheadOnceAndRemadeOnlyForANewPicture) {
    // Made ahead a piece at a time, every picture a block shows among them, then nothing is left.
    int pieces = 0;
    while (tw::BlockArt::prepareCellSprite()) ++pieces;
    // Each true result stands for one piece of work, and the loop ends at the first false. A
    // further call must stay false.
    EXPECT_GE(pieces, 10);
    EXPECT_FALSE(tw::BlockArt::prepareCellSprite());
    const Sprite ring = tw::BlockArt::cellSprite("blocks/outer_2");
    // Version and width are noted now, to be compared after the library changes.
    const uint32_t version = ring.asset()->version;
    const int width = ring.pixelWidth();
    // Another sprite made in code leaves the cell as it was (it used to be made again).
    SpriteLibrary::instance().add("test/other", Image(4, 4));
    EXPECT_EQ(tw::BlockArt::cellSprite("blocks/outer_2"), ring);
    EXPECT_EQ(ring.asset()->version, version);
    // A new picture under the art's name makes the cell again, from it.
    SpriteLibrary::instance().add("blocks/outer_2", Image(240, 100));
    const Sprite remade = tw::BlockArt::cellSprite("blocks/outer_2");
    EXPECT_EQ(remade.pixelWidth(), 200) << "240 wide over 1.2 cells";
    // The old width must not have been 200 already, or the check above would pass without a
    // remake.
    EXPECT_NE(remade.pixelWidth(), width);
}

TEST_F(HexLooksTest, DeathHidesTheBlockAndColoursItsBurst) {
    match({{HexType::EarthBiome, 1, {0, 0, 0}}, {HexType::Water, 1, {3, 0, 0}}});
    frames(1);
    // The colours are copied before the damage, because the block and its renderers are gone a
    // frame after it dies.
    const Color bodyColour = body(0).color;
    const Color ringColour = ring(0).color;
    hex(0).removeHealth(1);
    EXPECT_FALSE(body(0).enabled());
    EXPECT_FALSE(ring(0).enabled());
    EXPECT_FALSE(shadow(0).enabled());
    // With its collider off, the dying block cannot be struck again while it waits to be removed.
    EXPECT_FALSE(hex(0).gameObject().getComponent<Collider2D>()->enabled());
    GameObject* burst = engine->find("Hex Explosion");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getComponent<SpriteRenderer>()->color, bodyColour);
    // The burst has two layers: the root takes the body's colour and its first child the ring's.
    EXPECT_EQ(burst->transform().getChild(0)->gameObject().getComponent<SpriteRenderer>()->color, ringColour);
    frames(1);
    EXPECT_FALSE(alive(0));
    // The burst plays its frames and removes itself.
    frames(30);
    // The first burst must be gone before the second death, or the search by name below could find
    // the wrong one.
    EXPECT_EQ(engine->find("Hex Explosion"), nullptr);

    hex(1).removeHealth(1);
    GameObject* elementBurst = engine->find("Hex Explosion");
    ASSERT_NE(elementBurst, nullptr);
    // An element block's body is drawn white and it has no ring, so its burst takes the element's
    // accent colour over a black second layer.
    EXPECT_EQ(elementBurst->getComponent<SpriteRenderer>()->color, tw::Colors::WaterBlueAccent);
    EXPECT_EQ(elementBurst->transform().getChild(0)->gameObject().getComponent<SpriteRenderer>()->color, Color::black());
}

TEST_F(HexLooksTest, ADyingBlockScoresOnceAndOnlyCountsWhenItShould) {
    match({{HexType::FireBiome, 1, {0, 0, 0}}, {HexType::FireBiome, 1, {2, 0, 0}}});
    hex(1).countTowardHexesDestroyed = false;
    hex(0).removeHealth(1);
    // Health goes 1 - 1 = 0, which starts the death, and then 0 - 3 = -3. No frame runs in this
    // test, so the dying block can still be reached.
    hex(0).removeHealth(3);
    hex(0).onDeath();
    EXPECT_EQ(hex(0).getHealth(), -3) << "damage while dying still changes health";
    // Two hits and a direct onDeath call on the same block add one to the count.
    EXPECT_EQ(gm().getNumHexesDestroyed(), 1);
    hex(1).removeHealth(1);
    // The second block dies too, but its flag is off, so the count stays at 1.
    EXPECT_EQ(gm().getNumHexesDestroyed(), 1);
}

}  // namespace
