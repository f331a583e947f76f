/*
 * Looks up fixed tables of hex neighbour offsets and adds them to a centre cell, giving cells or,
 * through the grid, world positions. Each public call picks a table by distance and by the row's
 * parity, then fills the caller's container in table order.
 */
#include "core/HexRing.h"

#include "engine/grid/Grid.h"

namespace tw {

namespace {
using eng::Vector3Int;

// In an odd row the upper and lower neighbours are dx 0 and 1, in an even row dx -1 and 0: from
// (3, 1) the cells above are (3, 2) and (4, 2), from (3, 2) they are (2, 3) and (3, 3).
constexpr Vector3Int kRing1Odd[] = {{0, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {1, -1}};
constexpr Vector3Int kRing1Even[] = {{-1, 1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}};
// Two rows away the parity is the same again, so both tables use dx -1 to 1 there; only the rows
// at dy 1 and -1 differ.
constexpr Vector3Int kRing2Odd[] = {{-1, -2}, {0, -2}, {1, -2}, {-1, -1}, {2, -1}, {-2, 0},
                                    {2, 0},   {-1, 1}, {2, 1},  {-1, 2},  {0, 2},  {1, 2}};
constexpr Vector3Int kRing2Even[] = {{0, -2}, {-1, -2}, {1, -2}, {-2, -1}, {1, -1}, {-2, 0},
                                     {2, 0},  {-2, 1},  {1, 1},  {-1, 2},  {0, 2},  {1, 2}};
}  // namespace

std::span<const eng::Vector3Int> hexRingOffsets(int distanceAway, bool oddRow) {
    switch (distanceAway) {
        case 1: return oddRow ? std::span<const Vector3Int>(kRing1Odd) : std::span<const Vector3Int>(kRing1Even);
        case 2: return oddRow ? std::span<const Vector3Int>(kRing2Odd) : std::span<const Vector3Int>(kRing2Even);
        default: return {};
    }
}

void getHexRing(eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3Int>& out) {
    out.clear();
    // Parity by the lowest bit, so -1 counts as odd.
    for (const Vector3Int& d : hexRingOffsets(distanceAway, (cellPos.y & 1) != 0)) out.push_back(cellPos + d);
}

namespace {
// One body for both containers, which need only clear and push_back.
template <class Out>
void ringInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway, Out& out) {
    out.clear();
    for (const Vector3Int& d : hexRingOffsets(distanceAway, (cellPos.y & 1) != 0)) out.push_back(grid.cellToWorld(cellPos + d));
}
}  // namespace

void getHexRingInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3>& out) {
    ringInWorldPos(grid, cellPos, distanceAway, out);
}

void getHexRingInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway,
                          HexRingBuffer<eng::Vector3>& out) {
    ringInWorldPos(grid, cellPos, distanceAway, out);
}

}  // namespace tw
