// The block's grid helpers on the current match grid: conversions, rings, the point query that
// finds blocks (and not what covers them), the grid's scale and directions; and HexGrid applying
// a level's cell size.
#include "blocks/Hex.h"
#include "blocks/HexGrid.h"
#include "core/MatchGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using tw::Hex;
using tw::HexData;
using tw::HexGrid;

namespace {

// A block as the game's template makes it: label "Hex", a hexagon collider, the block behaviour.
Template blockTemplate() {
    return Template("Hex", [](GameObject& root) {
        root.label = "Hex";
        root.addComponent<PolygonCollider2D>();
        root.addComponent<Hex>();
    });
}

// Grid-bound tests share these helpers. matchGrid has to run before block, and before any static
// Hex helper that converts cells, because those helpers read the current match grid instead of
// taking one as an argument.
class HexHelpersTest : public twtest::EngineFixture {
protected:
    // The match's grid object: Grid plus HexGrid, which makes it the current match grid.
    HexGrid& matchGrid(Vector3 cellSize = {1.2f, 1.f, 0.f}, Vector3 origin = {}) {
        // The lambda copies cellSize and origin, so the template does not depend on the arguments
        // of this call staying alive.
        Template t("Grid", [=](GameObject& root) {
            root.transform().setPosition(origin);
            root.addComponent<Grid>().setCellSize(cellSize);
            auto& hg = root.addComponent<HexGrid>();
            hg.blockTemplate = blockTemplate();
            // The wanted size starts equal to the Grid's own size, so UpdateGridSize sees no
            // change until a test assigns gridCellSize.
            hg.gridCellSize = cellSize;
        });
        GameObject* g = instantiate(t);
        return *g->getComponent<HexGrid>();
    }
    // A block placed as the match places one: a child of the grid at its cell, scaled to it.
    Hex& block(HexGrid& hg, Vector3Int cell, Vector2 scaleFactor = {0.9f, 0.9f}) {
        GameObject* b = instantiate(blockTemplate(), &hg.gameObject());
        Grid& grid = *hg.gameObject().getComponent<Grid>();
        // cellToWorld already includes the grid's origin, so the block gets a world position
        // although it is a child. With origin (0.5, -1) and 1 by 1 cells, cell (1, 2) lands at
        // (1.5, 0.5).
        b->transform().setPosition(grid.cellToWorld(cell));
        const Vector3 cs = grid.cellSize();
        // A factor below 1 leaves a gap between neighbours: 0.9 * 1.2 makes a block 1.08 wide in a
        // cell 1.2 wide.
        b->transform().setLocalScale({scaleFactor.x * cs.x, scaleFactor.y * cs.y, 0.f});
        Hex& h = *b->getComponent<Hex>();
        // The record is written by hand to agree with the transform set above. Tests that need the
        // two to disagree overwrite it afterwards.
        h.hexData.cellLocation = cell;
        h.hexData.hexScaleFactor = scaleFactor;
        return h;
    }
    GameObject& ballAt(Vector2 p) {
        GameObject& g = engine->createObject("Ball");
        g.label = "Ball";
        g.transform().setPosition(p);
        // Without gravity the ball stays where the test put it, even if physics steps.
        g.addComponent<Rigidbody2D>().setGravityScale(0.f);
        g.addComponent<CircleCollider2D>().setRadius(0.2f);
        return g;
    }
};

TEST_F(HexHelpersTest, ConversionsAndRingsUseTheCurrentMatchGrid) {
    // The origin is off zero so that local and world positions differ. A helper that left it out
    // would give (0.6, 0.75) for cell (0, 1) instead of (1.6, -1.25).
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f}, {1.f, -2.f, 0.f});
    ASSERT_EQ(tw::MatchGrid::current(), hg.gameObject().getComponent<Grid>());
    // Odd rows sit half a cell to the right and rows are 0.75 of a cell height apart, so the
    // centre of (0, 1) is (0 + 0.5) * 1.2 = 0.6 across and 0.75 up.
    EXPECT_EQ(Hex::cellPosFromLocal({0.6f, 0.75f, 0.f}), Vector3Int(0, 1, 0));
    const Vector3 w = Hex::worldPosOfCell({0, 1, 0});
    EXPECT_NEAR(w.x, 1.6f, 1e-5f);
    EXPECT_NEAR(w.y, -1.25f, 1e-5f);

    // Ring 1 of (0, 1) (odd row), as world centres, in walk order; and the same from a local position.
    const Vector3Int want[] = {{0, 2, 0}, {1, 2, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    // The two overloads take their arguments in opposite order: cell then ring number here, ring
    // number then local position below. The local position is the centre of (0, 1), so both
    // describe the same ring.
    const auto ring = Hex::getHexRingInWorldPos({0, 1, 0}, 1);
    const auto same = Hex::getHexRingInWorldPos(1, Vector3{0.6f, 0.75f, 0.f});
    ASSERT_EQ(ring.size(), 6u);
    ASSERT_EQ(same.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // The walk goes row by row from the top, left to right. An odd row touches columns x and x
        // + 1 in the rows above and below it; an even row touches x - 1 and x.
        const Vector3 c = Hex::worldPosOfCell(want[i]);
        EXPECT_NEAR(ring[i].x, c.x, 1e-5f);
        EXPECT_NEAR(ring[i].y, c.y, 1e-5f);
        EXPECT_EQ(ring[i], same[i]);
    }
    // Ring n has 6 * n cells, hence 12 for ring 2. Rings 0 and 3 give an empty list, not an error.
    EXPECT_EQ(Hex::getHexRingInWorldPos({0, 1, 0}, 2).size(), 12u);
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 1, 0}, 3).empty());
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 1, 0}, 0).empty());
}

TEST_F(HexHelpersTest, WithoutAMatchGridHelpersAnswerSafely) {
    tw::MatchGrid::setCurrent(nullptr);
    LogCapture cap;
    EXPECT_EQ(Hex::cellPosFromLocal({5.f, 5.f, 0.f}), Vector3Int());
    EXPECT_EQ(Hex::worldPosOfCell({3, 3, 0}), Vector3());
    EXPECT_TRUE(Hex::getHexRingInWorldPos({0, 0, 0}, 1).empty());
    // Three helpers were called without a grid, yet the message appears once, so a missing grid
    // does not fill the log on repeated calls.
    EXPECT_EQ(cap.count("no match grid"), 1);
}

TEST_F(HexHelpersTest, GridGoesWithItsObject) {
    HexGrid& hg = matchGrid();
    // Immediate destruction lets the next line check the current grid without running a frame. The
    // reference hg must not be used after this.
    destroyImmediate(&hg.gameObject());
    EXPECT_EQ(tw::MatchGrid::current(), nullptr);
}

TEST_F(HexHelpersTest, GetHexAtFindsBlocksButNotWhatCoversThem) {
    HexGrid& hg = matchGrid();
    // The scene builds its walls before the level's blocks.
    GameObject& wall = engine->createObject("Left");
    wall.label = "Border";
    wall.transform().setPosition(Hex::worldPosOfCell({-3, 2, 0}));
    // The wall is 1 wide and 3 high, so it covers the centre of the block placed later at the same
    // cell.
    wall.addComponent<BoxCollider2D>().setSize({1.f, 3.f});
    Hex& open = block(hg, {0, 0, 0});
    Hex& underBall = block(hg, {2, 0, 0});
    block(hg, {-3, 2, 0});
    // This ball is made after its block, while the wall was made before its own. Both must hide
    // the block, so creation order cannot decide the answer.
    ballAt(Hex::worldPosOfCell({2, 0, 0}));
    GameObject& labelledOnly = engine->createObject("fake");
    labelledOnly.label = "Hex";
    labelledOnly.transform().setPosition(Hex::worldPosOfCell({4, 4, 0}));
    // It has the label and a collider but no Hex component, so the query has to look for the
    // behaviour and not trust the label.
    labelledOnly.addComponent<CircleCollider2D>().setRadius(0.3f);

    struct Case {
        const char* what;
        Vector3 at;
        Hex* want;
    };
    // The offsets follow from the block's half width of 0.54. A point 0.4 to the side is still on
    // the block and outside the ball's radius of 0.2, while 0.59 is past the block's edge but
    // inside the cell's half width of 0.6.
    const Case cases[] = {
        {"a block", Hex::worldPosOfCell({0, 0, 0}), &open},
        {"a block, off centre", Hex::worldPosOfCell({0, 0, 0}) + Vector3(0.4f, 0.1f, 0.f), &open},
        {"a ball over a block", Hex::worldPosOfCell({2, 0, 0}), nullptr},
        {"beside the ball, same block", Hex::worldPosOfCell({2, 0, 0}) + Vector3(0.4f, 0.f, 0.f), &underBall},
        {"a wall over a block", Hex::worldPosOfCell({-3, 2, 0}), nullptr},
        {"a gap between blocks", Hex::worldPosOfCell({0, 0, 0}) + Vector3(0.59f, 0.f, 0.f), nullptr},
        {"an empty cell", Hex::worldPosOfCell({1, 1, 0}), nullptr},
        {"a body labelled Hex with no block behaviour", Hex::worldPosOfCell({4, 4, 0}), nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(Hex::getHexAt(k.at), k.want) << k.what;
}

TEST_F(HexHelpersTest, GetHexesFromKeepsTheBlocksInPositionOrder) {
    HexGrid& hg = matchGrid();
    Hex& a = block(hg, {1, 0, 0});
    Hex& b = block(hg, {-1, -1, 0});
    // Ring 1 of (0, 0): (-1, 1), (0, 1), (-1, 0), (1, 0), (-1, -1), (0, -1); two of them hold blocks.
    const auto ring = Hex::getHexRingInWorldPos({0, 0, 0}, 1);
    // The result follows the order of the positions passed in, and positions without a block add
    // nothing. Block a stands at the fourth position and b at the fifth; a is included although
    // the call is made on it.
    const auto found = a.getHexesFrom(ring);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], &a);
    EXPECT_EQ(found[1], &b);
    // A block moved off its cell this frame is found where it is now.
    b.transform().setPosition(Hex::worldPosOfCell({0, 1, 0}));
    // The ring is unchanged, but b now stands at its second position, ahead of a at the fourth. No
    // frame runs in between, so the query must see the moved transform.
    const auto moved = a.getHexesFrom(ring);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0], &b);
    EXPECT_EQ(moved[1], &a);
}

TEST_F(HexHelpersTest, GridScaleMagIsTheSpacingOfNeighbouringCellsInTheWorld) {
    struct Case {
        Vector3 cellSize;
        Vector3 gridScale;
        float want;
    };
    // The result is cell width times the grid's horizontal scale, the distance between neighbours
    // in one row: 1.2 * 2 = 2.4 in the last case. Height and vertical scale play no part, as the
    // 0.5 by 2 cell shows.
    const Case cases[] = {{{1.2f, 1.f, 0.f}, {1.f, 1.f, 1.f}, 1.2f},
                          {{1.f, 1.f, 0.f}, {1.f, 1.f, 1.f}, 1.f},
                          {{0.5f, 2.f, 0.f}, {1.f, 1.f, 1.f}, 0.5f},
                          {{1.2f, 1.f, 0.f}, {2.f, 3.f, 1.f}, 2.4f}};
    for (const Case& k : cases) {
        HexGrid& hg = matchGrid(k.cellSize);
        hg.transform().setLocalScale(k.gridScale);
        EXPECT_NEAR(Hex::getGridScaleMag(), k.want, 1e-5f);
        // Each pass makes its own grid, so this one is removed at once to keep it from lingering
        // as the current grid.
        destroyImmediate(&hg.gameObject());
    }
}

// This test needs no fixture, since the direction depends on the two points alone and not on a
// grid.
TEST(HexDirectionTest, DirectionIsTheUnitVectorFromBTowardsA) {
    struct Case {
        Vector2 a, b, want;
    };
    const float r = 1.f / std::sqrt(2.f);
    // For (3, 4) and (2, 3) the difference is (1, 1) with length sqrt(2), so each part is about
    // 0.707. Equal points give the zero vector, where plain division by the length would be 0 / 0.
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

TEST_F(HexHelpersTest, UpdateGridSizeWithTheSameSizeLeavesEverythingAlone) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f});
    Hex& b = block(hg, {1, 2, 0});
    // A Ref turns false when its object is destroyed, so it can be tested after the call, where a
    // plain reference could dangle.
    const Ref<Hex> keep(b);
    LogCapture cap;
    hg.UpdateGridSize();
    EXPECT_FALSE(cap.contains("Changed Cell size"));
    EXPECT_TRUE(keep);
    EXPECT_EQ(hg.hexScripts.size(), 1u);
}

TEST_F(HexHelpersTest, UpdateGridSizeRebuildsBlocksAtTheirCellsWithTheNewSize) {
    HexGrid& hg = matchGrid({1.f, 1.f, 0.f}, {0.5f, -1.f, 0.f});
    Hex& first = block(hg, {1, 2, 0}, {0.9f, 0.8f});
    Hex& second = block(hg, {-2, -1, 0});
    // The two health values differ so that each rebuilt block can be matched to the one it
    // replaces.
    first.hexData.health = 3;
    second.hexData.health = 2;
    // A child that is not a block stays.
    GameObject& other = engine->createObject("Decoration", &hg.gameObject());
    const Ref<Hex> oldFirst(first);

    // Assigning the wanted size moves nothing by itself; the Grid and the blocks follow when
    // UpdateGridSize runs. From then on first and second refer to destroyed blocks.
    hg.gridCellSize = {1.2f, 1.f, 0.f};
    LogCapture cap;
    hg.UpdateGridSize();
    EXPECT_TRUE(cap.contains("Changed Cell size"));
    EXPECT_FALSE(oldFirst) << "old blocks are destroyed at once";
    EXPECT_EQ(hg.gameObject().getComponent<Grid>()->cellSize(), Vector3(1.2f, 1.f, 0.f));

    std::vector<Hex*> now;
    for (Transform* c : hg.transform().children()) {
        // Decoration is a child too but has no Hex component, so it is passed over here.
        if (Hex* h = c->gameObject().getComponent<Hex>()) now.push_back(h);
    }
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0]->hexData.health, 3);
    EXPECT_EQ(now[0]->hexData.cellLocation, Vector3Int(1, 2, 0));
    EXPECT_EQ(now[1]->hexData.health, 2);
    EXPECT_EQ(now[1]->hexData.cellLocation, Vector3Int(-2, -1, 0));
    // At the cell's centre under the new size: (1 + 0) * 1.2 + 0.5, 0.75 * 2 - 1.
    const Vector3 p = now[0]->transform().position();
    EXPECT_NEAR(p.x, 1.7f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    // The recorded factors are applied to the new cell size: 0.9 * 1.2 = 1.08 across and 0.8 * 1 =
    // 0.8 up.
    EXPECT_NEAR(now[0]->transform().localScale().x, 0.9f * 1.2f, 1e-5f);
    EXPECT_NEAR(now[0]->transform().localScale().y, 0.8f, 1e-5f);
    EXPECT_EQ(Hex::getHexAt(p), now[0]);
    EXPECT_EQ(other.transform().parent(), &hg.transform());
    // The list holds the two new blocks only. Old entries left in it would make four.
    ASSERT_EQ(hg.hexScripts.size(), 2u);
    EXPECT_EQ(hg.hexScripts[0].get(), now[0]);
}

TEST_F(HexHelpersTest, UnusableCellSizeKeepsGridAndBlocks) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f});
    const Ref<Hex> b(block(hg, {0, 0, 0}));
    hg.gridCellSize = {0.f, 0.f, 0.f};  // a level without a cell size
    LogCapture cap;
    hg.UpdateGridSize();
    EXPECT_TRUE(b);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "not usable"));
    // A zero size would put every cell centre on one point, so the Grid keeps its last usable
    // size.
    EXPECT_EQ(hg.gameObject().getComponent<Grid>()->cellSize(), Vector3(1.2f, 1.f, 0.f));
}

TEST_F(HexHelpersTest, GetHexAttributesRecordsEachBlocksCellFromWhereItStands) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f}, {2.f, 3.f, 0.f});
    Hex& a = block(hg, {3, -1, 0});
    // The block stands at ((3 + 0.5) * 1.2 + 2, -0.75 + 3) = (6.2, 2.25), since row -1 counts as
    // odd. Only reading that position back can restore (3, -1).
    a.hexData.cellLocation = {0, 0, 0};  // stale record
    GameObject& stray = engine->createObject("stray", &hg.gameObject());
    stray.label = "Hex";  // labelled but no block behaviour: skipped
    LogCapture cap;
    hg.GetHexAttributes();
    ASSERT_EQ(hg.hexScripts.size(), 1u);
    EXPECT_EQ(hg.hexScripts[0].get(), &a);
    EXPECT_EQ(a.hexData.cellLocation, Vector3Int(3, -1, 0));
    EXPECT_TRUE(cap.contains("no block behaviour"));
    hg.DestroyHexs();
    // The labelled stray goes as well as the block, and the children are gone without a frame
    // having run.
    EXPECT_EQ(hg.transform().childCount(), 0);
}

}  // namespace
