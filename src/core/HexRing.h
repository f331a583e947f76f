// Neighbour rings on the hex grid, the walk every area effect uses (fire explosions, poison
// spread, vines, quaking hits, block spawning, the boss's rings). Rings exist at distance 1 (six
// cells) and 2 (the twelve cells exactly two steps away); the offsets depend on the row's parity
// (odd rows sit half a cell to the right) and come in a fixed order that callers rely on.
#pragma once

#include "engine/Math.h"

#include <span>
#include <vector>

namespace eng {
class Grid;
}

namespace tw {

// The (dx, dy) offsets of a ring, in walk order; empty for distances other than 1 and 2.
std::span<const eng::Vector3Int> hexRingOffsets(int distanceAway, bool oddRow);

// Replaces out with the ring's cells around cellPos (each keeps cellPos's z), in walk order.
void getHexRing(eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3Int>& out);

// Replaces out with the world positions of the centres of the ring's cells on a grid.
void getHexRingInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3>& out);

}  // namespace tw
