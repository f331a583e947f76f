/*
 * Maps positions to grid cells, cells to world positions, and positions to the blocks standing
 * there. The cell and ring helpers go through matchGrid and give zeros or an empty ring when there
 * is no grid, while getHexAt asks only the physics world. A neighbour search chains the two: first
 * the ring of centres around a cell, then getHexesFrom, which queries each centre and leaves out
 * places without a block.
 */
#include "blocks/Hex.h"

#include "core/HexRing.h"
#include "core/MatchGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace tw {

namespace {
// The current grid, or null with one error line for the first caller that finds none.
const eng::Grid* matchGrid() {
    const eng::Grid* g = MatchGrid::current();
    static bool warned = false;
    if (!g && !warned) {
        warned = true;
        eng::log::error("Hex: no match grid; grid helpers answer as if for cell (0, 0, 0)");
    }
    // Finding a grid re-arms the message, so a later loss of the grid is reported once again.
    if (g) warned = false;
    return g;
}
}  // namespace

eng::Vector3Int Hex::cellPosFromLocal(eng::Vector3 localPosition) {
    const eng::Grid* g = matchGrid();
    return g ? g->localToCell(localPosition) : eng::Vector3Int{};
}

eng::Vector3Int Hex::cellPosFromWorld(eng::Vector3 worldPosition) {
    const eng::Grid* g = matchGrid();
    return g ? g->worldToCell(worldPosition) : eng::Vector3Int{};
}

eng::Vector3 Hex::worldPosOfCell(eng::Vector3Int cellPos) {
    const eng::Grid* g = matchGrid();
    return g ? g->cellToWorld(cellPos) : eng::Vector3{};
}

void Hex::getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway, HexRingBuffer<eng::Vector3>& out) {
    // Cleared before the grid test, so without a grid the caller gets an empty ring and not the
    // previous one.
    out.clear();
    // The tw:: is needed: inside the class the plain name finds the static members, which hide the
    // free function.
    if (const eng::Grid* g = matchGrid()) tw::getHexRingInWorldPos(*g, cellPos, distanceAway, out);
}

std::vector<eng::Vector3> Hex::getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway) {
    HexRingBuffer<eng::Vector3> ring;
    getHexRingInWorldPos(cellPos, distanceAway, ring);
    return std::vector<eng::Vector3>(ring.begin(), ring.end());
}

void Hex::getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos, HexRingBuffer<eng::Vector3>& out) {
    getHexRingInWorldPos(cellPosFromLocal(localPos), distanceAway, out);
}

std::vector<eng::Vector3> Hex::getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos) {
    return getHexRingInWorldPos(cellPosFromLocal(localPos), distanceAway);
}

Hex* Hex::getHexAt(eng::Vector3 worldPos) {
    // Only blocks answer: a ball, a drop or a spray lying over a block must not hide it.
    eng::Collider2D* c = eng::physics().overlapPoint({worldPos.x, worldPos.y}, "Hex");
    if (!c) return nullptr;
    // The body that was found: a collider's own object, or the object of the body it belongs to.
    eng::Rigidbody2D* rb = c->attachedRigidbody();
    eng::GameObject& body = rb ? rb->gameObject() : c->gameObject();
    // Null when the object found carries no Hex.
    return body.getComponent<Hex>();
}

namespace {
template <class Positions, class Out>
void hexesAt(const Positions& worldPos, Out& out) {
    out.clear();
    // Skipped places leave no gap, so an index in out does not match one in worldPos. Two
    // positions over the same block list it twice.
    for (const eng::Vector3& p : worldPos) {
        if (Hex* h = Hex::getHexAt(p)) out.push_back(h);
    }
}
}  // namespace

void Hex::getHexesFrom(const HexRingBuffer<eng::Vector3>& ring, HexRingBuffer<Hex*>& out) const { hexesAt(ring, out); }

std::vector<Hex*> Hex::getHexesFrom(const std::vector<eng::Vector3>& worldPos) const {
    std::vector<Hex*> out;
    hexesAt(worldPos, out);
    return out;
}

float Hex::getGridScaleMag() {
    // Without a grid both centres are zero, and so is the result.
    const eng::Vector2 a = worldPosOfCell({1, 0, 0});
    const eng::Vector2 b = worldPosOfCell({0, 0, 0});
    return eng::Vector2::distance(a, b);
}

// For a = (3, 0) and b = (1, 0) the result is (1, 0).
eng::Vector2 Hex::getDirection(eng::Vector2 a, eng::Vector2 b) { return (a - b).normalized(); }

}  // namespace tw
