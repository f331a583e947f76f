// The boss in a real match: each formation's moves over the times they take, a long frame that
// must not send a formation off for good, the shots, and every shipped boss level's blocks kept
// inside the field while their formation moves.
#include "scenes/FieldFixture.h"

#include "blocks/BossBattle.h"
#include "core/LevelLoader.h"
#include "scenes/FieldTemplates.h"
#include "scenes/MatchTemplates.h"
#include "skills/StunShot.h"

#include <algorithm>
#include <cmath>

namespace twtest {
namespace {

using eng::Vector2;
using eng::Vector3;
using eng::Vector3Int;
using tw::BossMovement;
using tw::HexType;

class BossBattleTest : public FieldFixture {
protected:
    // A boss level of plain blocks (no shots) in the given cells.
    void startBoss(BossMovement movement, std::vector<Vector3Int> cells, Vector3 gridAt = {}, HexType type = HexType::FireBiome) {
        std::vector<std::pair<Vector3Int, HexType>> blocks;
        for (const Vector3Int& c : cells) blocks.push_back({c, type});
        tw::LevelData level = fixtureLevel(blocks);
        level.isBossLevel = true;
        level.movementType = movement;
        level.gridCellPosition = gridAt;
        startMatch(level);
        start.clear();
        for (const Vector3Int& c : cells) start.push_back(hexAt(c)->transform().position());
    }
    Vector3 now(size_t i) { return gm().getHexes().at(i)->transform().position(); }
    Vector3 moved(size_t i) { return now(i) - start.at(i); }
    std::vector<Vector3> start;
};

TEST_F(BossBattleTest, AllRightLeftMovesTheFormationOneUnitRightInTwoSecondsThenBack) {
    startBoss(BossMovement::AllRightLeft, {{0, 6, 0}, {1, 6, 0}, {0, 8, 0}});
    float most = 0.f;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        most = std::max(most, moved(0).x);
        EXPECT_NEAR(moved(1).x, moved(0).x, 1e-4f) << "together";
        EXPECT_NEAR(moved(0).y, 0.f, 1e-5f);
    }
    EXPECT_NEAR(most, 1.f, 0.11f);
    // Each move ends once within 0.1 of its target, so the way back ends a little early too.
    float least = most;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        least = std::min(least, moved(2).x);
    }
    EXPECT_NEAR(least, 0.f, 0.12f) << "and back in the next two";
}

TEST_F(BossBattleTest, VerticalWaveStartsTheFifthColumnOneSecondAfterTheFirst) {
    startBoss(BossMovement::VerticalWave, {{-2, 6, 0}, {-1, 6, 0}, {0, 6, 0}, {1, 6, 0}, {2, 6, 0}});
    seconds(0.1f);
    EXPECT_GT(moved(0).y, 0.f);
    EXPECT_EQ(moved(4).y, 0.f);
    seconds(0.8f);
    EXPECT_EQ(moved(4).y, 0.f) << "0.9 s in";
    seconds(0.2f);
    EXPECT_GT(moved(4).y, 0.f) << "1.1 s in";
    EXPECT_GT(moved(3).y, moved(4).y);
}

TEST_F(BossBattleTest, ColumnsRightLeftMovesOneColumnAtATimeInAboutATwelveSecondCycle) {
    startBoss(BossMovement::ColumnsRightLeft, {{-1, 6, 0}, {0, 6, 0}, {1, 6, 0}});
    seconds(1.f);
    EXPECT_LT(moved(0).x, -0.3f) << "the left-most column goes first";
    EXPECT_EQ(moved(1).x, 0.f);
    seconds(2.f);
    EXPECT_LT(moved(1).x, -0.3f);
    EXPECT_EQ(moved(2).x, 0.f);
    // The left-most column's second trip left starts one cycle after its first.
    bool back = false;
    float cycle = 0.f;
    float last = moved(0).x;
    for (int f = 0; f < 60 * 12 && cycle == 0.f; ++f) {
        frames(1);
        const float x = moved(0).x;
        if (x > last) back = true;
        if (back && x < last) cycle = eng::time().time();
        last = x;
    }
    // Six moves one after the other, each of about two seconds (it ends once close to its target).
    EXPECT_GT(cycle, 10.5f);
    EXPECT_LT(cycle, 12.3f);
    EXPECT_NEAR(moved(1).x, 0.f, 0.12f);
    EXPECT_NEAR(moved(2).x, 0.f, 0.12f);
}

TEST_F(BossBattleTest, ABlockAtThreeFourBreathesOutToAboutThreeSixFourEightAndBack) {
    // The grid stands at (3, 4), so its cell (0, 0) is there.
    startBoss(BossMovement::BreatheFromCenter, {{0, 0, 0}}, {3.f, 4.f, 0.f});
    ASSERT_NEAR(start[0].x, 3.f, 1e-5f);
    ASSERT_NEAR(start[0].y, 4.f, 1e-5f);
    Vector3 far = start[0];
    for (int f = 0; f < 130; ++f) {
        frames(1);
        if (now(0).magnitude() > far.magnitude()) far = now(0);
    }
    EXPECT_NEAR(far.x, 3.6f, 0.07f);
    EXPECT_NEAR(far.y, 4.8f, 0.09f);
    float nearest = 1e9f;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        nearest = std::min(nearest, Vector3::distance(now(0), start[0]));
    }
    EXPECT_LT(nearest, 0.11f) << "and back where it started";
}

TEST_F(BossBattleTest, RotateAroundElementsTurnsTheNeighboursOnceEverySevenSeconds) {
    std::vector<std::pair<Vector3Int, HexType>> blocks{{{0, 6, 0}, HexType::Fire}, {{1, 6, 0}, HexType::FireBiome}};
    tw::LevelData level = fixtureLevel(blocks);
    level.isBossLevel = true;
    level.movementType = BossMovement::RotateAroundElements;
    startMatch(level);
    const Vector3 centre = hexAt({0, 6, 0})->transform().position();
    const Vector3 from = hexAt({1, 6, 0})->transform().position() - centre;
    seconds(7.f / 4.f);
    const Vector3 to = gm().getHexes()[1]->transform().position() - centre;
    EXPECT_NEAR(Vector3::distance(gm().getHexes()[0]->transform().position(), centre), 0.f, 1e-4f) << "the element block turns in place";
    EXPECT_NEAR(to.magnitude(), from.magnitude(), 1e-3f);
    EXPECT_NEAR(to.x, 0.f, 0.05f) << "a quarter turn, counter-clockwise";
    EXPECT_NEAR(to.y, from.x, 0.05f);
    EXPECT_NEAR(gm().getHexes()[0]->transform().rotation(), 90.f, 1.5f);
}

TEST_F(BossBattleTest, RandomUpDownMovesEveryTopBlockAndItsFirstGroupAtOnce) {
    // Three blocks on top; under them, blocks with blocks above (which stay out of every group).
    startBoss(BossMovement::RandomUpDown, {{-1, 6, 0}, {0, 6, 0}, {1, 6, 0}, {-1, 5, 0}, {0, 5, 0}, {1, 5, 0}, {0, 4, 0}});
    frames(2);
    int movingNow = 0;
    for (size_t i = 0; i < 3; ++i) movingNow += moved(i).y > 0.f;
    EXPECT_GE(movingNow, 1) << "the first group starts at once";
    std::vector<float> most(7, 0.f);
    for (int f = 0; f < 60 * 4; ++f) {
        frames(1);
        for (size_t i = 0; i < 7; ++i) most[i] = std::max(most[i], moved(i).y);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(most[i], 0.8f) << "top block " << i;
    for (size_t i = 3; i < 7; ++i) EXPECT_EQ(most[i], 0.f) << "block " << i << " has blocks above it";
}

TEST_F(BossBattleTest, WithNoMovementTheBlocksStandButTheirElementBlocksStillFire) {
    startBoss(BossMovement::None, {{-2, 6, 0}, {0, 6, 0}, {2, 6, 0}}, {}, HexType::Fire);
    size_t shots = 0;
    for (int f = 0; f < 60 * 10; ++f) {
        frames(1);
        shots = std::max(shots, all<tw::StunShot>().size());
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(moved(i), Vector3{});
    EXPECT_GT(shots, 0u);
}

TEST_F(BossBattleTest, AFormationMoveEndsOnTimeWhenALongFrameStepsPastItsTarget) {
    // Rows move up one unit in one second; after a short first frame, frames of a third of a
    // second (the longest a frame counts) step past the window round the target.
    startBoss(BossMovement::HorizontalWave, {{0, 6, 0}});
    engine->step(0.1833);
    float lowest = 0.f, highest = 0.f;
    for (int f = 0; f < 60; ++f) {
        engine->step(1.0 / 3.0);
        lowest = std::min(lowest, moved(0).y);
        highest = std::max(highest, moved(0).y);
    }
    EXPECT_GT(lowest, -0.05f);
    EXPECT_LT(highest, 1.05f);
}

TEST_F(BossBattleTest, AStunShotPassesThroughBlocksAndStunsThePaddle) {
    startBoss(BossMovement::None, {{0, -2, 0}});
    const Vector3 p = paddle().transform().position();
    eng::GameObject* shot = eng::instantiate(tw::FieldTemplates::stunShotTemplate(), {p.x, 0.f, 0.f}, 0.f);
    ASSERT_NE(shot, nullptr);
    eng::Ref<eng::GameObject> ref = shot;
    for (int f = 0; f < 120 && ref; ++f) frames(1);
    EXPECT_FALSE(ref) << "gone at the paddle";
    EXPECT_EQ(hexAt({0, -2, 0})->getHealth(), 1) << "the block it passed is unhurt";
    EXPECT_TRUE(paddle().getComponent<tw::Paddle>()->isStunned);
}

TEST_F(BossBattleTest, AStunShotThatMissesIsGoneAtTheDeathLine) {
    startBoss(BossMovement::None, {{0, 6, 0}});
    paddleAside();
    eng::Ref<eng::GameObject> shot = eng::instantiate(tw::FieldTemplates::stunShotTemplate(), {-3.f, 0.f, 0.f}, 0.f);
    seconds(2.f);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(paddle().getComponent<tw::Paddle>()->isStunned);
}

// Every shipped boss level of a biome: while its formation moves, no block ever leaves the field
// (between the walls, between the death line and the top wall).
class BossLevelBoundsTest : public FieldFixture, public ::testing::WithParamInterface<tw::BiomeType> {};

TEST_P(BossLevelBoundsTest, NoBlockLeavesTheField) {
    namespace mt = tw::MatchTemplates;
    int bosses = 0;
    for (int id = 1; id <= 10; ++id) {
        restart();
        auto& loader = engine->createObject("LevelLoader").addComponent<tw::LevelLoader>();
        std::optional<tw::LevelData> level = loader.LoadLevelData(id, GetParam());
        if (!level || !level->isBossLevel) continue;
        ++bosses;
        startMatch(*level);
        std::vector<Vector3> first;
        for (auto& h : gm().getHexes()) first.push_back(h->transform().position());
        float furthest = 0.f;
        for (int f = 0; f < 60 * 40; ++f) {
            frames(1);
            const auto& hexes = gm().getHexes();
            for (size_t i = 0; i < hexes.size(); ++i) {
                if (!hexes[i]) continue;
                const Vector3 p = hexes[i]->transform().position();
                ASSERT_TRUE(std::fabs(p.x) <= mt::kWallInnerX && p.y >= mt::kDeathLineY && p.y <= mt::kTopInnerY)
                    << "level " << id << ", frame " << f << ": block at (" << p.x << ", " << p.y << ")";
                if (i < first.size()) furthest = std::max(furthest, Vector3::distance(p, first[i]));
            }
        }
        EXPECT_GT(furthest, 0.8f) << "level " << id << ": the formation moved";
    }
    EXPECT_GT(bosses, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossLevelBoundsTest, ::testing::ValuesIn(tw::kElementBiomes),
                         [](const auto& info) { return std::string(tw::enumName(info.param)); });

}  // namespace
}  // namespace twtest
