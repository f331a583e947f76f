// Element reactions on small fields: poison and its spread, vines and the damage they pass to
// their Growth block, the quaking hit, the type switch.
#include "blocks/BlockFixture.h"

#include "engine/render/SpriteRenderer.h"

using namespace eng;
using tw::HexType;
using tw::PowerUps;

namespace {

class HexReactionsTest : public twtest::BlockFixture {
protected:
    tw::Ball& poisonedBall() {
        tw::Ball& b = ball();
        b.isPoisoned = true;
        return b;
    }
};

TEST_F(HexReactionsTest, PoisonSpreadNeedsItsSkillAndStopsAtEarth) {
    struct Case {
        const char* name;
        HexType struck;
        std::vector<PowerUps> skills;
        bool neighbourPoisoned;
    };
    const Case cases[] = {
        {"without the skill nothing more happens", HexType::FireBiome, {}, false},
        {"with the skill the neighbour is poisoned", HexType::FireBiome, {PowerUps::PoisonPoisonSpread}, true},
        {"a poisoned earth block passes nothing on", HexType::Earth, {PowerUps::PoisonPoisonSpread}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        match({{c.struck, 5, {0, 0, 0}}, {HexType::WaterBiome, 5, {1, 0, 0}}}, c.skills);
        hex(0).poison(0);
        ASSERT_TRUE(hex(0).getPoisoned());
        hit(hex(0), poisonedBall());
        EXPECT_EQ(hex(1).getPoisoned(), c.neighbourPoisoned);
    }
}

TEST_F(HexReactionsTest, SpreadWalksThroughPoisonedBlocksAtMostSixHops) {
    // One row, so every block's neighbours are the blocks left and right of it: the struck block
    // at column 0, poisoned blocks at -1 and 1 to 6, clean blocks at -2 (two hops away) and at 7
    // (seven hops away, which no chain of six attempts can reach).
    std::initializer_list<twtest::Cell> row = {
        {HexType::FireBiome, 5, {0, 0, 0}}, {HexType::FireBiome, 5, {1, 0, 0}}, {HexType::FireBiome, 5, {2, 0, 0}},
        {HexType::FireBiome, 5, {3, 0, 0}}, {HexType::FireBiome, 5, {4, 0, 0}}, {HexType::FireBiome, 5, {5, 0, 0}},
        {HexType::FireBiome, 5, {6, 0, 0}}, {HexType::WaterBiome, 5, {7, 0, 0}}, {HexType::WaterBiome, 5, {-2, 0, 0}},
        {HexType::FireBiome, 5, {-1, 0, 0}}};
    match(row, {PowerUps::PoisonPoisonSpread});
    for (size_t i = 0; i <= 6; ++i) hex(i).poison(0);
    hex(9).poison(0);
    // Column -2 is two hops from the struck block through the poisoned -1: reached by chance.
    for (int n = 0; n < 40 && !hex(8).getPoisoned(); ++n) hit(hex(0), poisonedBall());
    EXPECT_TRUE(hex(8).getPoisoned()) << "chains walk through poisoned neighbours";
    for (int n = 0; n < 40; ++n) hit(hex(0), poisonedBall());
    EXPECT_FALSE(hex(7).getPoisoned()) << "seven hops is beyond the sixth attempt";
}

TEST_F(HexReactionsTest, FirstGrowthHitVinesExactlyTheBiomeNeighbours) {
    // Growth at (0, 0) (even row); ring 1: (-1, 1), (0, 1), (-1, 0), (1, 0), (-1, -1), (0, -1).
    match({{HexType::Growth, 5, {0, 0, 0}},
           {HexType::FireBiome, 3, {-1, 1, 0}},
           {HexType::EarthBiome, 3, {0, 1, 0}},
           {HexType::Growth, 3, {-1, 0, 0}},
           {HexType::WaterBiome, 3, {1, 0, 0}},
           {HexType::Fire, 3, {-1, -1, 0}},
           {HexType::PoisonBiome, 3, {0, -1, 0}},
           // Two rings out, beyond the biome block at (1, 0).
           {HexType::ShadowBiome, 3, {2, 0, 0}}});
    hit(hex(0), ball());
    for (size_t i : {1u, 2u, 4u, 6u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(hex(i).isVined);
        EXPECT_EQ(hex(i).vineOriginHex.get(), &hex(0));
        EXPECT_EQ(hex(i).vineLayer, 2);
        EXPECT_EQ(hex(i).bodyRenderer()->color, tw::Hex::kVineTint);
    }
    EXPECT_FALSE(hex(3).isVined) << "a second Growth block is never vined";
    EXPECT_FALSE(hex(5).isVined) << "element blocks are not eligible";
    EXPECT_FALSE(hex(7).isVined) << "the first step reaches one ring";

    hit(hex(0), ball());
    EXPECT_TRUE(hex(7).isVined) << "the next step grows from the edge";
    EXPECT_EQ(hex(7).vineLayer, 3);
    EXPECT_EQ(hex(0).currentVineLayer, 2);
}

TEST_F(HexReactionsTest, VinesCoverEveryBlockButTheSixElements) {
    // The edges of the element run matter most: Shadow (5) is the last element, Test (6) the first
    // type after it.
    const struct {
        HexType type;
        bool vined;
    } cases[] = {
        {HexType::Earth, false},          {HexType::Fire, false},        {HexType::Growth, false},
        {HexType::Poison, false},         {HexType::Water, false},       {HexType::Shadow, false},
        {HexType::Test, true},            {HexType::FireBiome, true},    {HexType::EarthBiome, true},
        {HexType::WaterBiome, true},      {HexType::GrowthBiome, true},  {HexType::ShadowBiome, true},
        {HexType::PoisonBiome, true},     {HexType::HighPointGrowth, true}, {HexType::Default, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tw::enumName(c.type));
        fresh();
        match({{HexType::Growth, 5, {0, 0, 0}}, {c.type, 3, {1, 0, 0}}});
        EXPECT_EQ(hex(1).checkCanGrow(), c.vined);
        hit(hex(0), ball());
        EXPECT_EQ(hex(1).isVined, c.vined);
    }
}

TEST_F(HexReactionsTest, DamageToAVinedBlockHurtsItsGrowthBlock) {
    match({{HexType::Growth, 5, {0, 0, 0}}, {HexType::FireBiome, 2, {1, 0, 0}}, {HexType::FireBiome, 3, {-1, 0, 0}}});
    hex(1).addVines(&hex(0));
    // Vines of no origin (the plant blocks under the field) hurt nobody.
    hex(2).addVines(nullptr);
    hex(2).removeHealth(1);
    EXPECT_EQ(hex(0).getHealth(), 5);
    gm().setCurrentCombo(1.f);

    hit(hex(1), ball());
    EXPECT_EQ(hex(0).getHealth(), 4);
    hit(hex(1), ball());
    EXPECT_TRUE(hex(1).isDying());
    EXPECT_EQ(hex(0).getHealth(), 3) << "one per damage event on the vined block";
    // Four damaging events: two on the vined block and one each passed to the Growth block.
    EXPECT_FLOAT_EQ(gm().getCurrentCombo(), 1.4f);
}

TEST_F(HexReactionsTest, QuakingHitCarriesOneCellBeyondOrToANeighbour) {
    struct Case {
        const char* name;
        std::initializer_list<twtest::Cell> field;
        // Health of each block after the hit on block 0 from its left.
        std::vector<int> after;
    };
    const Case cases[] = {
        {"the block beyond is struck",
         {{HexType::FireBiome, 3, {0, 0, 0}}, {HexType::FireBiome, 3, {1, 0, 0}}, {HexType::FireBiome, 3, {0, 1, 0}}},
         {2, 2, 3}},
        {"else one neighbour", {{HexType::FireBiome, 3, {0, 0, 0}}, {HexType::FireBiome, 3, {0, 1, 0}}}, {2, 2}},
        {"no neighbours, nothing more", {{HexType::FireBiome, 3, {0, 0, 0}}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        match(c.field, {PowerUps::EarthQuakingHit});
        const Vector3 at = hex(0).transform().position();
        hit(hex(0), ball({at.x - 0.6f, at.y}, {9.f, 0.f}));
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(hex(i).getHealth(), c.after[i]) << "block " << i;
    }
}

TEST_F(HexReactionsTest, TypeSwitchToGrowthSetsHealthAndRedraws) {
    match({{HexType::FireBiome, 1, {0, 0, 0}}});
    frames(1);
    hex(0).switchHexType(HexType::Growth);
    EXPECT_EQ(hex(0).getHealth(), 3);
    EXPECT_TRUE(hex(0).gameObject().getComponent<tw::HexBuilder>()->needsUpdate);
    frames(1);
    EXPECT_EQ(hex(0).bodyRenderer()->material, Material::crystal());
    EXPECT_EQ(spriteName(hex(0).bodyRenderer()), "blocks/crystal_growth");
}

}  // namespace
