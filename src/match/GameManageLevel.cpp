// Match controller: building the level's blocks on the grid.
#include "match/GameManage.h"

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include "blocks/Background.h"
#include "blocks/Hex.h"
#include "blocks/HexGrid.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Rigidbody2D.h"

namespace tw {

using eng::GameObject;
using eng::Vector3;

void GameManage::bindGrid() {
    GameObject* g = scene.gridInstance.get();
    if (!g) return;
    grid = g->getComponent<eng::Grid>();
    hexGrid = g->getComponent<HexGrid>();
}

void GameManage::showBackdrop(BiomeType biome) {
    if (Background* b = scene.background.get()) b->setBiome(biome);
}

void GameManage::BuildLoadedLevel(const LevelData& data) {
    levelData = data;
    if (GameObject* g = scene.gridInstance.get()) {
        g->transform().setPosition(data.gridCellPosition);
        if (HexGrid* hg = hexGrid.get()) {
            hg->gridCellSize = data.gridCellSize;
            hg->UpdateGridSize();
        } else if (eng::Grid* gr = grid.get()) {
            gr->setCellSize(data.gridCellSize);
        }
    }
    destructibleHexes = static_cast<int32_t>(data.hexData.size());
    hexes.reserve(data.hexData.size() + 16);
    for (const HexData& h : data.hexData) spawnHex(h);
    if (hasSkill(PowerUps::EarthSpawn3Elements)) spawnEarthBlocks();
}

GameObject* GameManage::spawnHex(const HexData& data) {
    GameObject* parent = scene.gridInstance.get();
    GameObject* block = eng::instantiate(scene.hexPrefab, parent);
    if (!block) return nullptr;
    Hex* hex = block->getComponent<Hex>();
    // The block template always makes a block; a wrong one still leaves a match without it.
    TW_ASSERT(hex);
    // Only a boss moves blocks: elsewhere they stand as static bodies, which cost the physics
    // world nothing to step.
    if (auto* body = block->getComponent<eng::Rigidbody2D>(); body && !levelData.isBossLevel) {
        body->setBodyType(eng::RigidbodyType2D::Static);
    }
    if (hex) hex->setHexData(data);
    if (eng::Grid* gr = grid.get()) {
        block->transform().setPosition(gr->cellToWorld(data.cellLocation));
        const Vector3 cell = gr->cellSize();
        // z stays 1: a flat z scale would make the block's world-to-local map degenerate.
        block->transform().setLocalScale({data.hexScaleFactor.x * cell.x, data.hexScaleFactor.y * cell.y, 1.f});
    }
    if (hex) {
        hexes.emplace_back(hex);
        if (DataTypes::IsElement(hex->getHexType()) && scene.hexParticle) eng::instantiate(scene.hexParticle, block);
    }
    return block;
}

}  // namespace tw
