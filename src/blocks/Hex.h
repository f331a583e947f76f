// A block on the playfield. For now it holds its record and the grid helpers every area effect
// uses; health, damage, reactions and death join it as the block's own rules are built.
// The static helpers work on the current match's grid (MatchGrid) and on the physics world.
#pragma once

#include "core/HexData.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <vector>

namespace tw {

class Hex : public eng::Behaviour {
public:
    // The block's own record: its live state during a match. A new block starts with a fresh
    // record (health 1, points 50) until the match gives it the level's.
    HexData hexData;

    const HexData& getHexData() const { return hexData; }
    HexData& getHexData() { return hexData; }
    void setHexData(const HexData& data) { hexData = data; }

    // ---- Grid helpers (on the current match grid)

    // The cell of a position relative to the grid's origin (callers pass a block's local position).
    static eng::Vector3Int cellPosFromLocal(eng::Vector3 localPosition);
    // The world position of a cell's centre.
    static eng::Vector3 worldPosOfCell(eng::Vector3Int cellPos);
    // World centres of the ring at distanceAway (1: six cells, 2: twelve) around a cell, in walk
    // order; empty for any other distance. The overloads with out reuse the caller's buffer.
    static std::vector<eng::Vector3> getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway);
    static void getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3>& out);
    // The same around the cell of a grid-local position.
    static std::vector<eng::Vector3> getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos);
    static void getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos, std::vector<eng::Vector3>& out);
    // The block at a world position (a point query), or null: null also when what is there is
    // not a block, such as a ball, a drop or a wall lying over one.
    static Hex* getHexAt(eng::Vector3 worldPos);
    // getHexAt of every position in order, keeping the blocks found (one per position at most).
    std::vector<Hex*> getHexesFrom(const std::vector<eng::Vector3>& worldPos) const;
    void getHexesFrom(const std::vector<eng::Vector3>& worldPos, std::vector<Hex*>& out) const;
    // World distance (x and y) between the centres of cells (1, 0, 0) and (0, 0, 0): the spacing
    // of neighbouring cells, which distances that follow the grid's size scale with.
    static float getGridScaleMag();
    // Unit vector from b towards a; zero when they are equal.
    static eng::Vector2 getDirection(eng::Vector2 a, eng::Vector2 b);
};

}  // namespace tw
