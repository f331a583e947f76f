// The shadow fog in a real match: the trail a ball clears, a hit clearing its block's cell, how
// long the fog lasts after the last Shadow death, also under slow time.
#include "scenes/FieldFixture.h"

#include "engine/grid/Tilemap.h"
#include "engine/render/SpriteRenderer.h"

namespace twtest {
namespace {

using eng::Vector2;
using eng::Vector3;
using eng::Vector3Int;
using tw::HexType;

class ShadowFogTest : public FieldFixture {
protected:
    // Two Shadow blocks high on the left and a plain block on the right; no fog yet.
    void start(std::vector<std::pair<Vector3Int, HexType>> more = {}) {
        std::vector<std::pair<Vector3Int, HexType>> blocks{{{-4, 12, 0}, HexType::Shadow}, {{-2, 12, 0}, HexType::Shadow}};
        blocks.insert(blocks.end(), more.begin(), more.end());
        startMatch(fixtureLevel(blocks, 1));
    }
    void shadowDies(Vector3Int cell) {
        tw::Hex* h = hexAt(cell);
        ASSERT_NE(h, nullptr);
        h->removeHealth(1);
    }
    eng::Tilemap& fog() { return *gm().getShadowFogLayer(); }
    bool fogged(Vector3 world) { return fog().hasTile(fog().worldToCell(world)); }
};

TEST_F(ShadowFogTest, ABallSweepingTheFogLeavesATrailOneCellWide) {
    start();
    shadowDies({-4, 12, 0});
    seconds(0.6f);
    ASSERT_TRUE(gm().isShadowOn());
    ASSERT_TRUE(gm().getShadowFogLayer());
    const int full = fog().tileCount();
    EXPECT_GT(full, 150) << "the whole field is dark";
    for (auto& b : gm().getBallInstances()) EXPECT_TRUE(b->ghostlySprite->gameObject().activeSelf());

    // Along a row's centre line, from wall to wall.
    const float y = cellCentre({0, 4, 0}).y;
    ballInPlay({-5.8f, y}, {9.f, 0.f});
    seconds(1.2f);
    for (float x = -5.f; x <= 5.f; x += 0.5f) {
        EXPECT_FALSE(fogged({x, y, 0.f})) << "on the path at x " << x;
        EXPECT_TRUE(fogged({x, y + 0.75f, 0.f})) << "the row above at x " << x;
        EXPECT_TRUE(fogged({x, y - 0.75f, 0.f})) << "the row below at x " << x;
    }
}

TEST_F(ShadowFogTest, AHitUnderTheFogClearsTheBlocksOwnCell) {
    start({{{2, 6, 0}, HexType::FireBiome}});
    hexAt({2, 6, 0})->setHealth(5);
    shadowDies({-4, 12, 0});
    seconds(0.6f);
    const Vector3 block = cellCentre({2, 6, 0});
    ASSERT_TRUE(fogged(block));
    // The ball comes up from below and bounces off before it enters the block's cell.
    ballInPlay({block.x, block.y - 1.2f}, {0.f, 9.f});
    for (int f = 0; f < 30 && hexAt({2, 6, 0})->getHealth() == 5; ++f) frames(1);
    ASSERT_EQ(hexAt({2, 6, 0})->getHealth(), 4);
    EXPECT_FALSE(fogged(block));
    EXPECT_TRUE(fogged(cellCentre({3, 6, 0})));
}

TEST_F(ShadowFogTest, TheFogLiftsTenSecondsAfterTheLastShadowDeathAndKeepsItsClearedTiles) {
    start();
    shadowDies({-4, 12, 0});
    seconds(0.6f);
    const Vector3 cleared = cellCentre({0, 2, 0});
    gm().removeShadow(cleared);
    seconds(4.4f);
    // Five seconds after the first death, the second: ten more from its fog.
    shadowDies({-2, 12, 0});
    seconds(0.6f);
    EXPECT_FALSE(fogged(cleared)) << "a second death keeps what was cleared";
    seconds(9.f);
    EXPECT_TRUE(gm().isShadowOn()) << "past ten seconds from the first death";
    seconds(1.2f);
    EXPECT_FALSE(gm().isShadowOn());
    EXPECT_FALSE(gm().getShadowFogLayer());
    for (auto& b : gm().getBallInstances()) EXPECT_FALSE(b->ghostlySprite->gameObject().activeSelf());
}

TEST_F(ShadowFogTest, UnderSlowTimeTheFogStaysTwentyRealSeconds) {
    start();
    shadowDies({-4, 12, 0});
    seconds(0.6f);
    ASSERT_TRUE(gm().isShadowOn());
    gm().setTimeScale(0.5f);
    frames(60 * 19);
    EXPECT_TRUE(gm().isShadowOn());
    frames(60 * 2);
    EXPECT_FALSE(gm().isShadowOn());
}

TEST_F(ShadowFogTest, TurningTheFogOffLiftsItAtOnceAndTheNextStartsFull) {
    start();
    shadowDies({-4, 12, 0});
    seconds(0.6f);
    const int full = fog().tileCount();
    gm().removeShadow(cellCentre({0, 2, 0}));
    gm().turnOffShadow();
    EXPECT_FALSE(gm().isShadowOn());
    frames(30);
    gm().showShadow();
    EXPECT_EQ(fog().tileCount(), full);
    // The first timer was stopped: the fog lasts its full ten seconds from now.
    seconds(9.5f);
    EXPECT_TRUE(gm().isShadowOn());
}

}  // namespace
}  // namespace twtest
