// The block's grid helpers on the current match grid: conversions, rings, the point query that
// finds blocks (and not what covers them), the grid's scale and directions.
#include "HexFixture.h"

#include "blocks/Hex.h"
#include "blocks/HexGrid.h"
#include "core/MatchGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using tw::Hex;
using tw::HexGrid;

namespace {

// These tests drive the static Hex helpers against the grid that matchGrid() installs as the
// current one, so a helper takes no grid argument and each test must set up, or clear, that shared
// grid first. Conversions and rings are checked by their numbers. The block lookups are then fed
// world positions built with the same conversions, so a fault there shows up in the later tests
// too. The direction test at the end needs neither grid nor engine and stands outside the fixture.
class HexTest : public twtest::HexFixture {};

TEST_F(HexTest, ConversionsAndRingsUseTheCurrentMatchGrid) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f}, {1.f, -2.f, 0.f});
    ASSERT_EQ(tw::MatchGrid::current(), hg.gameObject().getComponent<Grid>());
    // An odd row is shifted right by half a cell and rows are three quarters of a cell height
    // apart, so cell (0, 1) has its local centre at (1.2 / 2, 0.75). Adding the grid's origin (1,
    // -2) gives the world centre (1.6, -1.25) expected below.
    EXPECT_EQ(Hex::cellPosFromLocal({0.6f, 0.75f, 0.f}), Vector3Int(0, 1, 0));
    const Vector3 w = Hex::worldPosOfCell({0, 1, 0});
    EXPECT_NEAR(w.x, 1.6f, 1e-5f);
    EXPECT_NEAR(w.y, -1.25f, 1e-5f);

    // Ring 1 of (0, 1) (odd row), as world centres, in walk order; and the same from a local position.
    const Vector3Int want[] = {{0, 2, 0}, {1, 2, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    const auto ring = Hex::getHexRingInWorldPos({0, 1, 0}, 1);
    // This overload takes the distance first and a local position, not a world one. The grid is
    // off the origin, so passing the world centre (1.6, -1.25) here would land in another cell and
    // give another ring.
    const auto same = Hex::getHexRingInWorldPos(1, Vector3{0.6f, 0.75f, 0.f});
    ASSERT_EQ(ring.size(), 6u);
    ASSERT_EQ(same.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Vector3 c = Hex::worldPosOfCell(want[i]);
        EXPECT_NEAR(ring[i].x, c.x, 1e-5f);
        EXPECT_NEAR(ring[i].y, c.y, 1e-5f);
        // The comparison is exact because both overloads should resolve to the same cell and then
        // do the same arithmetic.
        EXPECT_EQ(ring[i], same[i]);
    }
    EXPECT_EQ(Hex::getHexRingInWorldPos({0, 1, 0}, 2).size(), 12u);
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 1, 0}, 3).empty());
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 1, 0}, 0).empty());
}

TEST_F(HexTest, WithoutAMatchGridHelpersAnswerSafely) {
    tw::MatchGrid::setCurrent(nullptr);
    LogCapture cap;
    EXPECT_EQ(Hex::cellPosFromLocal({5.f, 5.f, 0.f}), Vector3Int());
    EXPECT_EQ(Hex::worldPosOfCell({3, 3, 0}), Vector3());
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 0, 0}, 1).empty());
    // Three helpers ran without a grid but the message is expected once, so repeated calls do not
    // flood the log.
    EXPECT_EQ(cap.count("no match grid"), 1);
}

TEST_F(HexTest, GridGoesWithItsObject) {
    HexGrid& hg = matchGrid();
    // Destroying the object has to clear the current grid as well, or the static helpers would go
    // on using a dead component.
    destroyImmediate(&hg.gameObject());
    EXPECT_EQ(tw::MatchGrid::current(), nullptr);
}

TEST_F(HexTest, GetHexAtFindsBlocksWhateverCoversThem) {
    HexGrid& hg = matchGrid();
    // The scene builds its walls before the level's blocks.
    GameObject& wall = engine->createObject("Left");
    wall.label = "Border";
    wall.transform().setPosition(Hex::worldPosOfCell({-3, 2, 0}));
    // The wall is centred on cell (-3, 2) and exists before the block there, so a query that
    // stopped at the first collider it met could return the wall.
    wall.addComponent<BoxCollider2D>().setSize({1.f, 3.f});
    Hex& open = block(hg, {0, 0, 0});
    Hex& underBall = block(hg, {2, 0, 0});
    Hex& walled = block(hg, {-3, 2, 0});
    ballAt(Hex::worldPosOfCell({2, 0, 0}));
    // Label and collider alone must not count: this object carries both but has no Hex component,
    // so the lookup has to answer null for it.
    GameObject& labelledOnly = engine->createObject("fake");
    labelledOnly.label = "Hex";
    labelledOnly.transform().setPosition(Hex::worldPosOfCell({4, 4, 0}));
    labelledOnly.addComponent<CircleCollider2D>().setRadius(0.3f);

    struct Case {
        const char* what;
        Vector3 at;
        Hex* want;
    };
    const Case cases[] = {
        {"a block", Hex::worldPosOfCell({0, 0, 0}), &open},
        {"a block, off centre", Hex::worldPosOfCell({0, 0, 0}) + Vector3(0.4f, 0.1f, 0.f), &open},
        // A ball (a drop, a spray) moving over a block, or a wall over it, does not hide it.
        {"a ball over a block", Hex::worldPosOfCell({2, 0, 0}), &underBall},
        {"beside the ball, same block", Hex::worldPosOfCell({2, 0, 0}) + Vector3(0.4f, 0.f, 0.f), &underBall},
        {"a wall over a block", Hex::worldPosOfCell({-3, 2, 0}), &walled},
        {"a gap between blocks", Hex::worldPosOfCell({0, 0, 0}) + Vector3(0.59f, 0.f, 0.f), nullptr},
        {"an empty cell", Hex::worldPosOfCell({1, 1, 0}), nullptr},
        {"a body labelled Hex with no block behaviour", Hex::worldPosOfCell({4, 4, 0}), nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(Hex::getHexAt(k.at), k.want) << k.what;
}

TEST_F(HexTest, GetHexesFromKeepsTheBlocksInPositionOrder) {
    HexGrid& hg = matchGrid();
    Hex& a = block(hg, {1, 0, 0});
    Hex& b = block(hg, {-1, -1, 0});
    // Ring 1 of (0, 0): (-1, 1), (0, 1), (-1, 0), (1, 0), (-1, -1), (0, -1); two of them hold blocks.
    const auto ring = Hex::getHexRingInWorldPos({0, 0, 0}, 1);
    // The result follows the order of the positions, not of creation, and may include the block it
    // is called on. Here a is at the fourth ring position and b at the fifth.
    const auto found = a.getHexesFrom(ring);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(found[1], &b);
    // A block moved off its cell this frame is found where it is now.
    b.transform().setPosition(Hex::worldPosOfCell({0, 1, 0}));
    // No frame is stepped between the move and this query, so the lookup must not depend on a
    // later physics update. Block b now sits at the second ring position, ahead of a at the
    // fourth.
    const auto moved = a.getHexesFrom(ring);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], &b);
    EXPECT_EQ(moved[1], &a);
}

TEST_F(HexTest, GridScaleMagIsTheSpacingOfNeighbouringCellsInTheWorld) {
    struct Case {
        Vector3 cellSize;
        Vector3 gridScale;
        float want;
    };
    // Only the x axis counts: cell width times the grid's x scale. A height of 2 leaves 0.5
    // unchanged, and in the last case 1.2 * 2 = 2.4 whatever the y scale of 3.
    const Case cases[] = {{{1.2f, 1.f, 0.f}, {1.f, 1.f, 1.f}, 1.2f},
                          {{1.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, 1.f},
                          {{0.5f, 2.f, 0.f}, {1.f, 1.f, 1.f}, 0.5f},
                          {{1.2f, 1.f, 0.f}, {2.f, 3.f, 1.f}, 2.4f}};
    for (const Case& k : cases) {
        HexGrid& hg = matchGrid(k.cellSize);
        hg.transform().setLocalScale(k.gridScale);
        EXPECT_NEAR(Hex::getGridScaleMag(), k.want, 1e-5f);
        // Each case removes its grid, so the next one measures a new grid with no scale left over.
        destroyImmediate(&hg.gameObject());
    }
}

TEST(HexDirectionTest, DirectionIsTheUnitVectorFromBTowardsA) {
    struct Case {
        Vector2 a, b, want;
    };
    const float r = 1.f / std::sqrt(2.f);
    // The vector is a - b divided by its length: (3, 4) - (2, 3) = (1, 1), which becomes (r, r)
    // with r about 0.707. Equal points have no direction and must give zero rather than the NaN of
    // a division by zero.
    const Case cases[] = {{{1.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}},
                          {{0.f, 0.f}, {0.f, 5.f}, {0.f, -1.f}},
                          {{3.f, 4.f}, {2.f, 3.f}, {r, r}},
                          {{-1.f, 2.f}, {-1.f, 2.f}, {0.f, 0.f}}};
    for (const Case& k : cases) {
        const Vector2 d = Hex::getDirection(k.a, k.b);
        EXPECT_NEAR(d.x, k.want.x, 1e-5f);
        EXPECT_NEAR(d.y, k.want.y, 1e-5f);
    }
}

}  // namespace
