// The neighbour rings: exact tables and order for even, odd and negative rows, the distances that
// exist, and the rings' geometry (every ring-2 cell exactly two steps away).
#include "core/HexRing.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

using eng::Vector3;
using eng::Vector3Int;

namespace {

// Rings are collected through a small wrapper that returns the output buffer by value, so results
// can be compared whole, order included. The first tests hold them against written tables, and the
// sweep then checks them with a separate distance calculation that knows nothing of those tables.
// The last test puts the same cells on real Grid components and compares the world positions index
// by index, taking the cell rings as already proven.
std::vector<Vector3Int> ring(Vector3Int c, int d) {
    std::vector<Vector3Int> out;
    tw::getHexRing(c, d, out);
    return out;
}

// Steps between two cells of the offset-row layout (through cube coordinates).
int hexDistance(Vector3Int a, Vector3Int b) {
    // Subtracting the lowest bit first makes the row even, so the halving is exact for negative
    // rows too: row -1 gives (-1 - 1) / 2 = -1. Cell (2, -1) becomes (3, -1, -2).
    auto cube = [](Vector3Int c) {
        const int q = c.x - (c.y - (c.y & 1)) / 2;
        return std::tuple<int, int, int>{q, c.y, -q - c.y};
    };
    auto [aq, ar, as] = cube(a);
    auto [bq, br, bs] = cube(b);
    // The three coordinates sum to zero and a step changes two of them by one, so the total
    // difference is twice the distance. From (3, -1, -2) to (2, 0, -2), the cube form of cell (2,
    // 0), it is 1 + 1 + 0 = 2, which is one step.
    return (std::abs(aq - bq) + std::abs(ar - br) + std::abs(as - bs)) / 2;
}

// The order is the row above, the two sides, then the row below, each left to right. In the rows
// above and below, an even centre touches x - 1 and x, an odd one x and x + 1.
TEST(HexRingTest, RingOneFollowsTheTableForEvenOddAndNegativeRows) {
    struct Case {
        Vector3Int centre;
        std::vector<Vector3Int> want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {{-1, 1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, -1, 0}, {0, -1, 0}}},
        {{0, 1, 0}, {{0, 2, 0}, {1, 2, 0}, {-1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}}},
        // -1 is odd by its lowest bit.
        {{2, -1, 0}, {{2, 0, 0}, {3, 0, 0}, {1, -1, 0}, {3, -1, 0}, {2, -2, 0}, {3, -2, 0}}},
        {{-3, -2, 0}, {{-4, -1, 0}, {-3, -1, 0}, {-4, -2, 0}, {-2, -2, 0}, {-4, -3, 0}, {-3, -3, 0}}},
        // Depth is kept.
        {{5, 3, 2}, {{5, 4, 2}, {6, 4, 2}, {4, 3, 2}, {6, 3, 2}, {5, 2, 2}, {6, 2, 2}}},
    };
    for (const Case& k : cases) EXPECT_EQ(ring(k.centre, 1), k.want) << k.centre.x << "," << k.centre.y;
}

TEST(HexRingTest, RingTwoFollowsTheTableInOrder) {
    // Ring 2 runs from the bottom row up, the reverse of ring 1. For an even centre the bottom row
    // starts with its middle cell, 0, -1, 1, so a plain left-to-right sweep would not reproduce
    // this order.
    const std::vector<Vector3Int> even = {{0, -2, 0}, {-1, -2, 0}, {1, -2, 0}, {-2, -1, 0}, {1, -1, 0}, {-2, 0, 0},
                                          {2, 0, 0},  {-2, 1, 0},  {1, 1, 0},  {-1, 2, 0},  {0, 2, 0},  {1, 2, 0}};
    EXPECT_EQ(ring({0, 0, 0}, 2), even);
    // An odd centre has its bottom row left to right, and its side cells one row away sit at x - 1
    // and x + 2 instead of x - 2 and x + 1.
    const std::vector<Vector3Int> oddAt1m1 = {{0, -3, 0}, {1, -3, 0}, {2, -3, 0}, {0, -2, 0}, {3, -2, 0}, {-1, -1, 0},
                                              {3, -1, 0}, {0, 0, 0},  {3, 0, 0},  {0, 1, 0},  {1, 1, 0},  {2, 1, 0}};
    EXPECT_EQ(ring({1, -1, 0}, 2), oddAt1m1);
}

TEST(HexRingTest, OnlyDistancesOneAndTwoExist) {
    for (int d : {0, 3, -1, -2, 100}) {
        EXPECT_TRUE(ring({0, 0, 0}, d).empty()) << d;
        EXPECT_TRUE(ring({3, -1, 0}, d).empty()) << d;
    }
    // A reused buffer is emptied, not appended to.
    std::vector<Vector3Int> buf = {{9, 9, 9}};
    // An unsupported distance writes no cells, so the clearing has to happen before the distance
    // is looked at.
    tw::getHexRing({0, 0, 0}, 3, buf);
    EXPECT_TRUE(buf.empty());
}

TEST(HexRingTest, RingsAreTheCellsAtExactlyThatDistanceAndNeverTheCentre) {
    for (int y = -6; y <= 6; ++y) {
        for (int x = -3; x <= 3; ++x) {
            const Vector3Int c{x, y, 0};
            // The set spans both distances, so a cell repeated within a ring or shared between the
            // two would bring the count below 6 + 12 = 18.
            std::set<std::tuple<int, int>> seen;
            for (int d : {1, 2}) {
                const auto cells = ring(c, d);
                ASSERT_EQ(cells.size(), d == 1 ? 6u : 12u);
                for (const Vector3Int& n : cells) {
                    EXPECT_EQ(hexDistance(c, n), d) << "centre " << x << "," << y << " cell " << n.x << "," << n.y;
                    seen.insert({n.x, n.y});
                }
            }
            // 18 distinct cells around the centre, all at distance 1 or 2.
            EXPECT_EQ(seen.size(), 18u);
            EXPECT_EQ(seen.count({x, y}), 0u);
        }
    }
}

class HexRingWorldTest : public twtest::EngineFixture {};

TEST_F(HexRingWorldTest, WorldPositionsAreTheRingCellsCentresOnTheGrid) {
    struct Case {
        Vector3 cellSize;
        Vector3 origin;
    };
    const Case cases[] = {{{1.2f, 1.f, 0.f}, {0.f, 0.f, 0.f}}, {{1.f, 1.f, 0.f}, {-2.f, 3.f, 0.f}}, {{0.6f, 0.5f, 0.f}, {1.f, -1.f, 0.f}}};
    for (const Case& k : cases) {
        eng::GameObject& g = engine->createObject("Grid");
        g.transform().setPosition(k.origin);
        auto& grid = g.addComponent<eng::Grid>();
        grid.setCellSize(k.cellSize);
        for (const Vector3Int c : {Vector3Int{0, 0, 0}, Vector3Int{-3, 10, 0}, Vector3Int{2, -1, 0}}) {
            // Distance 3 is included to show that the world version is empty exactly when the cell
            // version is; its inner loop then has nothing to compare.
            for (int d : {1, 2, 3}) {
                std::vector<Vector3> world;
                // The grid is passed in, not taken from a current one, so grids left over from
                // earlier cases do not affect the result.
                tw::getHexRingInWorldPos(grid, c, d, world);
                const auto cells = ring(c, d);
                ASSERT_EQ(world.size(), cells.size());
                for (size_t i = 0; i < cells.size(); ++i) {
                    const Vector3 want = grid.cellToWorld(cells[i]);
                    EXPECT_NEAR(world[i].x, want.x, 1e-5f);
                    EXPECT_NEAR(world[i].y, want.y, 1e-5f);
                    // Converting back must give the exact cell, which a centre allows: it is far
                    // enough from the cell's edges for rounding not to tip it into a neighbour.
                    EXPECT_EQ(grid.worldToCell(world[i]), cells[i]);
                }
            }
        }
    }
}

}  // namespace
