// The block-spawning skills in a real match: Earth and high-point blocks from the walk over the
// upper field and how they count towards the win, plant blocks under a ball at the top.
#include "scenes/FieldFixture.h"

#include "blocks/BlockInField.h"
#include "blocks/HexBuilder.h"
#include "core/LevelValidator.h"

#include <algorithm>
#include <tuple>

namespace twtest {
namespace {

using eng::Vector3;
using eng::Vector3Int;
using tw::HexType;

class SpawnSkillsTest : public FieldFixture {
protected:
    int countOf(HexType type) {
        int n = 0;
        for (auto& h : gm().getHexes()) n += (h && h->getHexType() == type) ? 1 : 0;
        return n;
    }
    // Every cell of the upper field that the walk and its rings can reach, filled, but for the
    // cells given.
    static tw::LevelData crowded(std::vector<Vector3Int> leaveFree) {
        std::vector<std::pair<Vector3Int, HexType>> blocks;
        for (int y = -8; y <= 13; ++y) {
            for (int x = -5; x <= 4; ++x) {
                const Vector3Int c{x, y, 0};
                if (std::find(leaveFree.begin(), leaveFree.end(), c) == leaveFree.end()) blocks.push_back({c, HexType::FireBiome});
            }
        }
        return fixtureLevel(blocks);
    }
};

TEST_F(SpawnSkillsTest, ARoomyLevelGetsThreeEarthBlocksThatCountTowardsTheWin) {
    tw::LevelData level = threeBlocks();
    startMatch(level, {PowerUps::EarthSpawn3Elements});
    EXPECT_EQ(countOf(HexType::Earth), 3);
    EXPECT_EQ(gm().getDestructibleHexes(), 6);
    // No two of them in one cell, none on a block of the level.
    std::vector<Vector3Int> cells;
    for (auto& h : gm().getHexes()) cells.push_back(h->getHexData().cellLocation);
    std::sort(cells.begin(), cells.end(), [](auto a, auto b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    EXPECT_EQ(std::adjacent_find(cells.begin(), cells.end()), cells.end());
}

TEST_F(SpawnSkillsTest, ACrowdedFieldPlacesFewerAndCountsOnlyThosePlaced) {
    const std::vector<Vector3Int> free{{0, 8, 0}, {-2, 2, 0}};
    const tw::LevelData level = crowded(free);
    const int records = static_cast<int>(level.hexData.size());
    startMatch(level, {PowerUps::EarthSpawn3Elements});
    const int placed = countOf(HexType::Earth);
    EXPECT_GE(placed, 1);
    EXPECT_LT(placed, 3) << "two free cells";
    for (auto& h : gm().getHexes()) {
        if (h->getHexType() == HexType::Earth) {
            EXPECT_NE(std::find(free.begin(), free.end(), h->getHexData().cellLocation), free.end());
        }
    }
    EXPECT_EQ(gm().getDestructibleHexes(), records + placed);
}

TEST_F(SpawnSkillsTest, HighPointBlocksCountTowardsTheWinSoItIsNotWonEarly) {
    startMatch(fixtureLevel({{{0, 12, 0}, HexType::FireBiome}}), {PowerUps::GrowthHighPointSpawn});
    const int placed = countOf(HexType::HighPointGrowth);
    ASSERT_GT(placed, 0);
    EXPECT_EQ(gm().getDestructibleHexes(), 1 + placed);
    hexAt({0, 12, 0})->removeHealth(1);
    frames(1);
    EXPECT_FALSE(gm().isGameWon());
    for (auto& h : gm().getHexes()) {
        if (h && h->getHexType() == HexType::HighPointGrowth) h->removeHealth(h->getHealth());
    }
    frames(1);
    EXPECT_TRUE(gm().isGameWon());
}

TEST_F(SpawnSkillsTest, AnEmptyLevelStillTakesItsEarthBlocksAtTheGridsFullCell) {
    tw::LevelData empty = fixtureLevel({});
    startMatch(empty, {PowerUps::EarthSpawn3Elements});
    EXPECT_EQ(countOf(HexType::Earth), 3);
    EXPECT_EQ(gm().getDestructibleHexes(), 3);
    for (auto& h : gm().getHexes()) EXPECT_EQ(h->getHexData().hexScaleFactor, (eng::Vector2{1.f, 1.f}));
}

TEST_F(SpawnSkillsTest, PlantsGrowTwoRowsUnderABallAtTheTopAndNeverDelayTheWin) {
    startMatch(fixtureLevel({{{4, 0, 0}, HexType::FireBiome}}), {PowerUps::GrowthSpawnUnderTop});
    const Vector3 high = cellCentre({0, 12, 0});
    gm().spawnPlantBlocksUnder(ballInPlay({high.x, high.y}, {0.f, 0.f}).gameObject());
    // The ring two cells round (0, 12) has three cells two rows down: (-1, 10), (0, 10), (1, 10).
    std::vector<tw::Hex*> plants;
    for (auto& h : gm().getHexes()) {
        if (h && h->getHexData().cellLocation != Vector3Int{4, 0, 0}) plants.push_back(h.get());
    }
    ASSERT_EQ(plants.size(), 3u);
    for (tw::Hex* p : plants) {
        EXPECT_EQ(p->getHexData().cellLocation.y, 10);
        EXPECT_EQ(p->getHexType(), HexType::FireBiome) << "the biome's own block";
        EXPECT_TRUE(p->isVined);
        EXPECT_FALSE(p->countTowardHexesDestroyed);
        EXPECT_TRUE(p->gameObject().getComponent<tw::HexBuilder>()->overrideColor);
    }
    EXPECT_EQ(gm().getDestructibleHexes(), 1);
    // Under full cells nothing more grows.
    const int before = static_cast<int>(gm().getHexes().size());
    gm().spawnPlantBlocksUnder(ball().gameObject());
    EXPECT_EQ(static_cast<int>(gm().getHexes().size()), before);
    // The level's one block is all the win needs.
    hexAt({4, 0, 0})->removeHealth(1);
    frames(1);
    EXPECT_TRUE(gm().isGameWon());
}

// A ball at the top by a side wall had its ring reach past the edge column: plants grew in the
// wall, where no ball could reach them (the soak's blockInField).
TEST_F(SpawnSkillsTest, PlantsNeverGrowInsideTheSideWalls) {
    for (const int column : {-4, 4}) {
        SCOPED_TRACE(column);
        restart();
        startMatch(fixtureLevel({{{0, 0, 0}, HexType::FireBiome}}), {PowerUps::GrowthSpawnUnderTop});
        const Vector3 corner = cellCentre({column, 12, 0});
        gm().spawnPlantBlocksUnder(ballInPlay({corner.x, corner.y}, {0.f, 0.f}).gameObject());
        int plants = 0;
        for (auto& h : gm().getHexes()) {
            if (!h || h->getHexData().cellLocation == Vector3Int{0, 0, 0}) continue;
            ++plants;
            const Vector3Int c = h->getHexData().cellLocation;
            EXPECT_EQ(tw::blockOutsideField(*h), nullptr) << "cell " << c.x << ", " << c.y;
            EXPECT_TRUE(tw::LevelValidator::holdsBlock(gm().getLevelData(), h->getHexData())) << "cell " << c.x << ", " << c.y;
        }
        // The ring's cells on the field's side still grow.
        EXPECT_GE(plants, 1);
    }
}

// With several balls, a plant grew in the cell another ball was flying through, and left it inside
// the block (the soak's inBlock with the multiple balls and the plants).
TEST_F(SpawnSkillsTest, PlantsNeverGrowOverABallInPlay) {
    startMatch(fixtureLevel({{{4, 0, 0}, HexType::FireBiome}}), {PowerUps::GrowthSpawnUnderTop});
    const Vector3 high = cellCentre({0, 12, 0}), under = cellCentre({0, 10, 0});
    // The ball that touched the top stands for itself; the match's ball flies through (0, 10).
    eng::GameObject& toucher = eng::createObject("Ball at the top");
    toucher.transform().setPosition(high);
    ballInPlay({under.x + 0.3f, under.y}, {0.f, 9.f});
    gm().spawnPlantBlocksUnder(toucher);
    EXPECT_EQ(hexAt({0, 10, 0}), nullptr) << "grown over the ball";
    EXPECT_NE(hexAt({-1, 10, 0}), nullptr);
    EXPECT_NE(hexAt({1, 10, 0}), nullptr);
}

TEST_F(SpawnSkillsTest, ACellUnderABallOrADropStillReadsAsHavingItsBlock) {
    startMatch(fixtureLevel({{{0, 6, 0}, HexType::FireBiome}}));
    const Vector3 c = cellCentre({0, 6, 0});
    ballInPlay({c.x, c.y}, {0.f, 0.f});
    EXPECT_FALSE(tw::GameManage::checkForCellEmptyAt(c));
    EXPECT_EQ(tw::Hex::getHexAt(c), hexAt({0, 6, 0}));
    EXPECT_TRUE(tw::GameManage::checkForCellEmptyAt(cellCentre({1, 6, 0})));
}

}  // namespace
}  // namespace twtest
