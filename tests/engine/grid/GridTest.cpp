// The hexagon grid's cell geometry and the tile layer on it.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/grid/Grid.h"
#include "engine/grid/Tilemap.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace eng;

namespace {

class GridTest : public twtest::EngineFixture {
protected:
    // Each call adds one more object named "Grid" and leaves the earlier ones in the engine, so a
    // loop over sizes has to work with the returned reference rather than look a grid up by name.
    Grid& makeGrid(Vector3 cellSize, Vector3 origin = {}, float rotation = 0.f, Vector3 scale = Vector3::one()) {
        GameObject& g = engine->createObject("Grid");
        g.transform().setPosition(origin);
        g.transform().setRotation(rotation);
        g.transform().setLocalScale(scale);
        auto& grid = g.addComponent<Grid>();
        grid.setCellSize(cellSize);
        return grid;
    }

    // Whether a local point lies in the pointy-top hexagon of a cell (with a little slack).
    static bool inHexagon(const Grid& grid, Vector3Int cell, Vector3 p, float slack = 1e-4f) {
        // The centre comes from the grid under test, so this check is only as good as cellToLocal,
        // which CellCentresFollowTheOffsetRowLayout pins to fixed numbers.
        const Vector3 c = grid.cellToLocal(cell);
        const float w = grid.cellSize().x, h = grid.cellSize().y;
        // In cell units the hexagon is |u| <= 1/2 below the slanted edges |v| <= 1/2 - |u| / 2.
        const float u = std::fabs((p.x - c.x) / w), v = std::fabs((p.y - c.y) / h);
        // At u = 0 the limit on v is 0.5, the top corner; at u = 0.5 it is 0.25, where the upright
        // side begins. The slack lets a point on a shared edge pass for either cell, as rounding
        // may tip it to either side.
        return u <= 0.5f + slack && v <= 0.5f - 0.5f * u + slack;
    }
};

// Only 0.8660254 x 1 is a regular hexagon, its width being sqrt(3) / 2 of its height. The others
// are stretched, so a rule that leans on a regular shape fails on them.
const Vector3 kCellSizes[] = {{1.f, 1.f, 0.f}, {1.2f, 1.f, 1.f}, {0.8660254f, 1.f, 0.f}, {2.f, 0.5f, 0.f}};

TEST_F(GridTest, CellCentresFollowTheOffsetRowLayout) {
    struct Case {
        Vector3Int cell;
        Vector3 local;  // for cells of 1.2 x 1
    };
    // x is the column, plus 0.5 in an odd row, times 1.2; y is the row times 0.75. Cell (-4, -5)
    // gives -3.5 * 1.2 = -4.2 and -3.75. Negative odd rows shift right too, which a check for row
    // % 2 == 1 would miss, since -5 % 2 is -1 in C++.
    const Case cases[] = {
        {{0, 0, 0}, {0.f, 0.f, 0.f}},     {{1, 0, 0}, {1.2f, 0.f, 0.f}},      {{0, 1, 0}, {0.6f, 0.75f, 0.f}},
        {{-1, 1, 0}, {-0.6f, 0.75f, 0.f}}, {{0, -1, 0}, {0.6f, -0.75f, 0.f}}, {{-4, -5, 0}, {-4.2f, -3.75f, 0.f}},
        {{4, 13, 0}, {5.4f, 9.75f, 0.f}},  {{3, -2, 0}, {3.6f, -1.5f, 0.f}},  {{0, 0, 2}, {0.f, 0.f, 2.f}},
    };
    Grid& grid = makeGrid({1.2f, 1.f, 1.f});
    for (const Case& k : cases) {
        const Vector3 p = grid.cellToLocal(k.cell);
        EXPECT_NEAR(p.x, k.local.x, 1e-5f) << k.cell.x << "," << k.cell.y;
        EXPECT_NEAR(p.y, k.local.y, 1e-5f) << k.cell.x << "," << k.cell.y;
        EXPECT_NEAR(p.z, k.local.z, 1e-5f) << k.cell.x << "," << k.cell.y;
    }
}

TEST_F(GridTest, EveryCellCentreConvertsBackToItsCellAtSeveralSizes) {
    for (const Vector3& size : kCellSizes) {
        Grid& grid = makeGrid(size);
        // The ranges straddle zero, so both row parities meet negative rows and columns, where
        // cutting towards zero and rounding down give different cells.
        for (int y = -15; y <= 15; ++y) {
            for (int x = -10; x <= 10; ++x) {
                const Vector3Int c{x, y, 0};
                EXPECT_EQ(grid.localToCell(grid.cellToLocal(c)), c) << size.x << "x" << size.y << " cell " << x << "," << y;
            }
        }
    }
}

TEST_F(GridTest, AnyPointFallsInTheHexagonOfTheCellItConvertsTo) {
    // Random points all over the field: the answer's hexagon must contain the point. This
    // catches a nearest-centre rule, which is wrong for cells that are not regular hexagons.
    Random rng;
    // The fixed seed makes a failure repeatable. The generator runs on from one size to the next,
    // so the sizes do not share their points.
    rng.initState(7);
    for (const Vector3& size : kCellSizes) {
        Grid& grid = makeGrid(size);
        for (int i = 0; i < 4000; ++i) {
            const Vector3 p{rng.range(-8.f, 8.f), rng.range(-8.f, 8.f), 0.f};
            // For cells of 2 x 0.5, point (0.8, 0.1) has u = 0.4 and v = 0.2, below the limit of
            // 0.3, so it belongs to cell (0, 0), although the centre of cell (0, 1) at (1, 0.375)
            // is nearer.
            const Vector3Int c = grid.localToCell(p);
            EXPECT_TRUE(inHexagon(grid, c, p)) << size.x << "x" << size.y << " point " << p.x << "," << p.y << " -> " << c.x << ","
                                               << c.y;
        }
    }
}

TEST_F(GridTest, PointsJustAcrossEachEdgeBelongToTheNeighbourThere) {
    // From the centre of an even and an odd row cell, 0.45 of the way to each neighbour's
    // centre stays home and 0.55 of the way crosses over.
    Grid& grid = makeGrid({1.2f, 1.f, 0.f});
    struct Case {
        Vector3Int centre;
        Vector3Int neighbours[6];
    };
    // The diagonal neighbours of an even row have columns x - 1 and x, those of an odd row x and x
    // + 1. Row -1 counts as odd.
    const Case cases[] = {
        {{0, 0, 0}, {{-1, 0, 0}, {1, 0, 0}, {-1, 1, 0}, {0, 1, 0}, {-1, -1, 0}, {0, -1, 0}}},
        {{0, 1, 0}, {{-1, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}, {0, 0, 0}, {1, 0, 0}}},
        {{2, -1, 0}, {{1, -1, 0}, {3, -1, 0}, {2, 0, 0}, {3, 0, 0}, {2, -2, 0}, {3, -2, 0}}},
    };
    for (const Case& k : cases) {
        const Vector3 c = grid.cellToLocal(k.centre);
        for (const Vector3Int& n : k.neighbours) {
            // The midpoint between two neighbouring centres lies on their shared edge. Towards (0,
            // 1) from (0, 0), 0.45 of the way has u = 0.225 and v = 0.3375, inside the limit of
            // 0.3875; 0.55 has v = 0.4125, past its limit of 0.3625.
            const Vector3 d = grid.cellToLocal(n) - c;
            EXPECT_EQ(grid.localToCell(c + d * 0.45f), k.centre);
            EXPECT_EQ(grid.localToCell(c + d * 0.55f), n) << "from " << k.centre.x << "," << k.centre.y;
        }
    }
}

TEST_F(GridTest, WorldRoundTripsThroughMovedTurnedAndScaledGrids) {
    struct Case {
        Vector3 origin;
        float rotation;
        Vector3 scale;
    };
    // The last case scales the axes differently: with 1.2 x 1 cells, cell (-1, -1) is at local
    // (-0.6, -0.75), so at world (0.7 - 0.3, 0.2 - 1.5) = (0.4, -1.3).
    const Case cases[] = {{{0.f, 0.f, 0.f}, 0.f, {1.f, 1.f, 1.f}},
                          {{-2.5f, 1.25f, 0.f}, 0.f, {1.f, 1.f, 1.f}},
                          {{3.f, -4.f, 0.f}, 30.f, {1.f, 1.f, 1.f}},
                          {{0.7f, 0.2f, 0.f}, 0.f, {0.5f, 2.f, 1.f}}};
    for (const Case& k : cases) {
        for (const Vector3& size : kCellSizes) {
            Grid& grid = makeGrid(size, k.origin, k.rotation, k.scale);
            for (const Vector3Int c : {Vector3Int{0, 0, 0}, Vector3Int{-3, 10, 0}, Vector3Int{4, -5, 0}, Vector3Int{-1, -1, 0}}) {
                const Vector3 w = grid.cellToWorld(c);
                EXPECT_EQ(grid.worldToCell(w), c);
                const Vector3 back = grid.worldToLocal(w);
                const Vector3 local = grid.cellToLocal(c);
                EXPECT_NEAR(back.x, local.x, 1e-4f);
                EXPECT_NEAR(back.y, local.y, 1e-4f);
            }
            // Cell (0, 0, 0) is the grid object's position.
            const Vector3 o = grid.cellToWorld({0, 0, 0});
            EXPECT_NEAR(o.x, k.origin.x, 1e-5f);
            EXPECT_NEAR(o.y, k.origin.y, 1e-5f);
        }
    }
}

TEST_F(GridTest, InterpolatedConversionAgreesOnWholeCellsAndBlendsBetweenRows) {
    Grid& grid = makeGrid({1.2f, 1.f, 0.f});
    for (int y = -3; y <= 3; ++y) {
        for (int x = -2; x <= 2; ++x) {
            const Vector3 a = grid.cellToLocalInterpolated({static_cast<float>(x), static_cast<float>(y), 0.f});
            const Vector3 b = grid.cellToLocal({x, y, 0});
            EXPECT_NEAR(a.x, b.x, 1e-5f);
            EXPECT_NEAR(a.y, b.y, 1e-5f);
        }
    }
    // Half-way between rows 0 and 1 the shift is half of the odd row's.
    const Vector3 mid = grid.cellToLocalInterpolated({0.f, 0.5f, 0.f});
    // A quarter of a cell is 0.25 * 1.2 = 0.3, and half a row is 0.5 * 0.75 = 0.375.
    EXPECT_NEAR(mid.x, 0.3f, 1e-5f);
    EXPECT_NEAR(mid.y, 0.375f, 1e-5f);
    // The way back has to find the row before the column, because the fractional row decides how
    // much shift to take off x.
    const Vector3 back = grid.localToCellInterpolated(grid.cellToLocalInterpolated({1.25f, -2.5f, 0.f}));
    EXPECT_NEAR(back.x, 1.25f, 1e-5f);
    EXPECT_NEAR(back.y, -2.5f, 1e-5f);
}

TEST_F(GridTest, CellSizeMustBePositive) {
    Grid& grid = makeGrid({1.2f, 1.f, 0.f});
    // The capture has to exist before the call that logs. A refused size leaves the old one in
    // place, whose depth of 0 shows that only width and height must be positive.
    LogCapture cap;
    grid.setCellSize({0.f, 0.f, 0.f});
    EXPECT_EQ(grid.cellSize(), Vector3(1.2f, 1.f, 0.f));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "cell size"));
}

TEST_F(GridTest, TileLayerSetsGetsAndRemovesTilesByCell) {
    Grid& grid = makeGrid({1.2f, 1.f, 0.f}, {1.f, 2.f, 0.f});
    GameObject& layerObj = engine->createObject("Fog", &grid.gameObject());
    auto& layer = layerObj.addComponent<Tilemap>();
    // Two tiles with equal contents but separate objects: the layer hands back the very tile it
    // was given, so getTile is compared by address.
    auto black = std::make_shared<const Tile>(Tile{"tiles/fog", Color::black()});
    auto other = std::make_shared<const Tile>(Tile{"tiles/fog", Color::black()});
    EXPECT_EQ(layer.layoutGrid(), &grid);

    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) layer.setTile({x, y, 0}, black);
    }
    EXPECT_EQ(layer.tileCount(), 9);
    EXPECT_EQ(layer.getTile({0, 0, 0}), black.get());
    EXPECT_NE(layer.getTile({0, 0, 0}), other.get());
    EXPECT_EQ(layer.getTile({5, 5, 0}), nullptr);

    // A ball over the cell at world (1.6, 2.75) is in cell (0, 1): the grid's origin is (1, 2).
    const Vector3Int under = layer.worldToCell({1.6f, 2.75f, 0.f});
    // Less the origin, the point is (0.6, 0.75), exactly the centre of cell (0, 1).
    EXPECT_EQ(under, Vector3Int(0, 1, 0));
    // Read before the removal, so that a change to the layer shows as a higher number.
    const uint64_t v = layer.version();
    EXPECT_TRUE(layer.removeTile(under));
    EXPECT_FALSE(layer.removeTile(under));
    EXPECT_GT(layer.version(), v);
    EXPECT_FALSE(layer.hasTile(under));
    EXPECT_EQ(layer.tileCount(), 8);

    layer.setColor({1, 1, 0}, Color::red());
    EXPECT_EQ(layer.getColor({1, 1, 0}), Color::red());
    layer.setColor(under, Color::red());  // empty cell: nothing to tint
    EXPECT_EQ(layer.getColor(under), Color::white());

    // Drawing order: by row, then column.
    std::vector<Vector3Int> order;
    // The removed cell (0, 1) is not visited, which leaves 8. The size is asserted first because
    // front and back are undefined on an empty vector.
    layer.forEachTile([&](Vector3Int c, const Tile&, Color) { order.push_back(c); });
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(order.front(), Vector3Int(-1, -1, 0));
    EXPECT_EQ(order.back(), Vector3Int(1, 1, 0));

    // Setting a null tile empties the cell, just as removeTile does.
    layer.setTile({0, 0, 0}, nullptr);
    EXPECT_FALSE(layer.hasTile({0, 0, 0}));
    layer.clearAllTiles();
    EXPECT_EQ(layer.tileCount(), 0);
}

}  // namespace
