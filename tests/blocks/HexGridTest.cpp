// HexGrid: applying a level's cell size to the grid and the blocks already under it.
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

// Checks when UpdateGridSize replaces the blocks under a grid and when it keeps them, and how
// GetHexAttributes recovers cells from positions. Each test builds a grid, places blocks on it,
// alters the wanted cell size or a record where the case needs it, and then calls the grid. A real
// size change destroys the old blocks, so references taken before it are dead afterwards; Ref
// handles and the hexScripts list show what survived.
class HexGridTest : public twtest::HexFixture {};

TEST_F(HexGridTest, UpdateGridSizeWithTheSameSizeLeavesEverythingAlone) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f});
    Hex& b = block(hg, {1, 2, 0});
    const Ref<Hex> keep(b);
    LogCapture cap;
    hg.UpdateGridSize();
    EXPECT_FALSE(cap.contains("Changed Cell size"));
    EXPECT_TRUE(keep);
    // The block helper does not add to hexScripts itself, yet the list must hold the kept block
    // after the call.
    EXPECT_EQ(hg.hexScripts.size(), 1u);
}

TEST_F(HexGridTest, UpdateGridSizeRebuildsBlocksAtTheirCellsWithTheNewSize) {
    HexGrid& hg = matchGrid({1.f, 1.f, 0.f}, {0.5f, -1.f, 0.f});
    Hex& first = block(hg, {1, 2, 0}, {0.9f, 0.8f});
    Hex& second = block(hg, {-2, -1, 0});
    first.setHealth(3);
    second.setHealth(2);
    // A child that is not a block stays.
    GameObject& other = engine->createObject("Decoration", &hg.gameObject());
    const Ref<Hex> oldFirst(first);

    // The Grid still has 1 by 1 cells here. The difference between the two sizes is what makes the
    // next call rebuild.
    hg.gridCellSize = {1.2f, 1.f, 0.f};
    LogCapture cap;
    hg.UpdateGridSize();
    EXPECT_TRUE(cap.contains("Changed Cell size"));
    EXPECT_FALSE(oldFirst) << "old blocks are destroyed at once";
    EXPECT_EQ(hg.gameObject().getComponent<Grid>()->cellSize(), Vector3(1.2f, 1.f, 0.f));

    std::vector<Hex*> now;
    for (Transform* c : hg.transform().children()) {
        if (Hex* h = c->gameObject().getComponent<Hex>()) now.push_back(h);
    }
    ASSERT_EQ(now.size(), 2u);
    // Health and cell must pass from the old record to the new block, in the same child order as
    // before.
    EXPECT_EQ(now[0]->getHexData().health, 3);
    EXPECT_EQ(now[0]->getHexData().cellLocation, Vector3Int(1, 2, 0));
    EXPECT_EQ(now[1]->getHexData().health, 2);
    EXPECT_EQ(now[1]->getHexData().cellLocation, Vector3Int(-2, -1, 0));
    // At the cell's centre under the new size: (1 + 0) * 1.2 + 0.5, 0.75 * 2 - 1.
    const Vector3 p = now[0]->transform().position();
    EXPECT_NEAR(p.x, 1.7f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(now[0]->transform().localScale().x, 0.9f * 1.2f, 1e-5f);
    EXPECT_NEAR(now[0]->transform().localScale().y, 0.8f, 1e-5f);
    EXPECT_EQ(Hex::getHexAt(p), now[0]);
    EXPECT_EQ(other.transform().parent(), &hg.transform());
    ASSERT_EQ(hg.hexScripts.size(), 2u);
    EXPECT_EQ(hg.hexScripts[0].get(), now[0]);
}

TEST_F(HexGridTest, UnusableCellSizeKeepsGridAndBlocks) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f});
    const Ref<Hex> b(block(hg, {0, 0, 0}));
    hg.gridCellSize = {0.f, 0.f, 0.f};  // a level without a cell size
    LogCapture cap;
    hg.UpdateGridSize();
    // The refused size must leave the very same block alive, not an equal copy.
    EXPECT_TRUE(b);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "not usable"));
    EXPECT_EQ(hg.gameObject().getComponent<Grid>()->cellSize(), Vector3(1.2f, 1.f, 0.f));
}

TEST_F(HexGridTest, GetHexAttributesRecordsEachBlocksCellFromWhereItStands) {
    HexGrid& hg = matchGrid({1.2f, 1.f, 0.f}, {2.f, 3.f, 0.f});
    Hex& a = block(hg, {3, -1, 0});
    // The transform stays at (3, -1), so the record is now wrong and the scan has to correct it
    // from the position.
    a.setCellLocation({0, 0, 0});  // stale record
    GameObject& stray = engine->createObject("stray", &hg.gameObject());
    stray.label = "Hex";  // labelled but no block behaviour: skipped
    LogCapture cap;
    hg.GetHexAttributes();
    ASSERT_EQ(hg.hexScripts.size(), 1u);
    EXPECT_EQ(hg.hexScripts[0].get(), &a);
    EXPECT_EQ(a.getHexData().cellLocation, Vector3Int(3, -1, 0));
    EXPECT_TRUE(cap.contains("no block behaviour"));
    hg.DestroyHexs();
    EXPECT_EQ(hg.transform().childCount(), 0);
}

}  // namespace
