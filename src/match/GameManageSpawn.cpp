// Match controller: skills that add blocks to the field. Earth blocks at the level's build and
// high-point Growth blocks at set-up take free cells from a fixed walk over the upper field; plant
// blocks grow under a ball that touches the top wall.
#include "match/GameManage.h"

#include "blocks/Hex.h"
#include "blocks/HexBuilder.h"
#include "core/HexRing.h"
#include "core/LevelValidator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "match/Ball.h"

#include <algorithm>
#include <cmath>

namespace tw {

using eng::Vector3;
using eng::Vector3Int;

namespace {
// Each walk takes at most this many steps and stops once it has placed this many blocks.
constexpr int kSpawnSteps = 50;
constexpr int kSpawnBlocks = 3;
constexpr float kEarthSpawnChance = 0.7f;
// The high-point walk rarely places on its first step and more often on each later one.
constexpr float kHighPointFirstChance = 0.01f;
constexpr float kHighPointChance = 0.11f;
// The walk's candidates: eight per row, one unit apart, rows two units apart going down.
constexpr int kCandidatesPerRow = 8;
constexpr float kCandidateRowStep = 2.f;
// Plant blocks grow this many ball hits apart at least.
constexpr int kHitsBetweenPlantSpawns = 3;
}  // namespace

bool GameManage::checkForCellEmptyAt(Vector3 worldPos) { return Hex::getHexAt(worldPos) == nullptr; }

bool GameManage::canPlaceAt(Vector3Int cell) const {
    const eng::Grid* gr = grid.get();
    // The walks and the rings round a ball reach past the field's edge cells: no block goes there.
    const HexData record = freshHexRecord(HexType::Default, cell);
    if (!gr || !LevelValidator::holdsBlock(levelData, record)) return false;
    const Vector3 centre = gr->cellToWorld(cell);
    if (!checkForCellEmptyAt(centre)) return false;
    // Nor over a ball in play (another ball of several may fly through the cell), which would be
    // left inside it.
    const eng::Vector3 size = levelData.gridCellSize;
    const float reach = 0.5f * std::max(std::fabs(size.x * record.hexScaleFactor.x), std::fabs(size.y * record.hexScaleFactor.y));
    return std::none_of(ballInstances.begin(), ballInstances.end(), [&](const eng::Ref<Ball>& ref) {
        const Ball* b = ref.get();
        return b && b->inPlay() && (b->transform().position() - centre).xy().magnitude() < reach + b->radius();
    });
}

HexData GameManage::freshHexRecord(HexType type, Vector3Int cell) const {
    HexData h;
    h.hexType = type;
    // The level's own block size; a level without blocks gives the grid's full cell.
    h.hexScaleFactor = levelData.hexData.empty() ? eng::Vector2{1.f, 1.f} : levelData.hexData.front().hexScaleFactor;
    h.cellLocation = cell;
    return h;
}

Vector3Int GameManage::trySpawn(int tryType, float chanceOfSpawn) {
    const eng::Grid* gr = grid.get();
    if (!gr) return largeVec;
    const Vector3 origin = gr->cellToWorld(tryOrigin);
    const Vector3 q = origin + Vector3{static_cast<float>(tryType % kCandidatesPerRow),
                                       -kCandidateRowStep * static_cast<float>(tryType / kCandidatesPerRow), 0.f};
    const Vector3Int qCell = gr->worldToCell(q);
    // The candidate is judged at the centre of the cell it would fill: a candidate on the edge
    // between two cells would otherwise read one cell and fill the other.
    if (canPlaceAt(qCell) && eng::random().value() < chanceOfSpawn) return qCell;

    HexRingBuffer<Vector3> ring;
    Hex::getHexRingInWorldPos(qCell, 1, ring);
    HexRingBuffer<Vector3Int> emptyCells;
    for (const Vector3& p : ring) {
        if (const Vector3Int cell = gr->worldToCell(p); canPlaceAt(cell)) emptyCells.push_back(cell);
    }
    if (emptyCells.empty()) return largeVec;
    const Vector3Int pick = emptyCells[static_cast<size_t>(eng::random().range(0, static_cast<int>(emptyCells.size())))];
    return eng::random().value() < chanceOfSpawn ? pick : largeVec;
}

int GameManage::spawnOnWalk(HexType type, int32_t& walkStep, float firstChance, float chance) {
    int placed = 0;
    for (int step = 0; step < kSpawnSteps && placed < kSpawnBlocks; ++step) {
        const Vector3Int cell = trySpawn(walkStep, step == 0 ? firstChance : chance);
        ++walkStep;
        if (cell == largeVec) continue;
        spawnHex(freshHexRecord(type, cell));
        // The next candidate is skipped, so two blocks never come from neighbouring steps.
        ++walkStep;
        // Placed blocks count towards the win like the level's own.
        ++destructibleHexes;
        ++placed;
    }
    return placed;
}

void GameManage::spawnEarthBlocks() { spawnOnWalk(HexType::Earth, spawnEarthTry, kEarthSpawnChance, kEarthSpawnChance); }

void GameManage::spawnHighPointBlocks() {
    spawnOnWalk(HexType::HighPointGrowth, spawnGrowthTry, kHighPointFirstChance, kHighPointChance);
}

void GameManage::spawnPlantBlocksUnder(eng::GameObject& ball) {
    if (!grid) return;
    const HexType type = DataTypes::getHexFrom(levelData.biomeType);
    const Vector3Int b = Hex::cellPosFromWorld(ball.transform().position());
    HexRingBuffer<Vector3> ring;
    Hex::getHexRingInWorldPos(b, 2, ring);
    for (const Vector3& p : ring) {
        const Vector3Int cell = Hex::cellPosFromWorld(p);
        // Only the cells at least two rows under the ball, and only where a block may go.
        if (cell.y >= b.y - 1 || !canPlaceAt(cell)) continue;
        eng::GameObject* block = spawnHex(freshHexRecord(type, cell));
        Hex* hex = block ? block->getComponent<Hex>() : nullptr;
        if (!hex) continue;
        if (auto* look = block->getComponent<HexBuilder>()) look->overrideColor = true;
        hex->addVines(nullptr);
        // Plants never stand between the player and the win.
        hex->countTowardHexesDestroyed = false;
    }
}

void GameManage::spawnBlocksUnder(eng::GameObject& ball) {
    if (ballHitCount < lastSpawnUnder + kHitsBetweenPlantSpawns) return;
    spawnPlantBlocksUnder(ball);
    lastSpawnUnder = ballHitCount;
}

}  // namespace tw
