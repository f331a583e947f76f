// Match controller: skills that add blocks to the field. The walks are hooks filled in with the
// block-spawning skills; the cell test is shared.
#include "match/GameManage.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace tw {

bool GameManage::checkForCellEmptyAt(eng::Vector3 worldPos) {
    eng::Collider2D* c = eng::physics().overlapPoint(worldPos.xy());
    return !c || !c->gameObject().compareLabel("Hex");
}

void GameManage::spawnEarthBlocks() {}
void GameManage::spawnHighPointBlocks() {}
void GameManage::spawnPlantBlocksUnder(eng::GameObject&) {}

void GameManage::spawnBlocksUnder(eng::GameObject& ball) {
    if (ballHitCount < lastSpawnUnder + 3) return;
    spawnPlantBlocksUnder(ball);
    lastSpawnUnder = ballHitCount;
}

eng::Vector3Int GameManage::trySpawn(int, float) { return largeVec; }

}  // namespace tw
