// Match controller: building the level's blocks on the grid.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#if __has_include("engine/grid/Grid.h")
#include "engine/grid/Grid.h"
#define TW_HAVE_GRID 1
#endif
#if __has_include("core/HexGrid.h")
#include "core/HexGrid.h"
#define TW_HAVE_HEXGRID 1
#elif __has_include("blocks/HexGrid.h")
#include "blocks/HexGrid.h"
#define TW_HAVE_HEXGRID 1
#endif
#if __has_include("blocks/Hex.h")
#include "blocks/Hex.h"
#define TW_HAVE_HEX 1
#endif
#if __has_include("blocks/Background.h")
#include "blocks/Background.h"
#define TW_HAVE_BACKGROUND 1
#endif

namespace tw {

using eng::GameObject;
using eng::Vector3;

void GameManage::bindGrid() {
    GameObject* g = gridInstance.get();
    if (!g) return;
#ifdef TW_HAVE_GRID
    grid = g->getComponent<eng::Grid>();
#endif
#ifdef TW_HAVE_HEXGRID
    hexGrid = g->getComponent<HexGrid>();
#endif
}

void GameManage::showBackdrop(BiomeType biome) {
#ifdef TW_HAVE_BACKGROUND
    if (Background* b = background.get()) b->setBiome(biome);
#else
    (void)biome;
#endif
}

void GameManage::BuildLoadedLevel(const LevelData& data) {
    levelData = data;
    if (GameObject* g = gridInstance.get()) {
        g->transform().setPosition(data.gridCellPosition);
#ifdef TW_HAVE_HEXGRID
        if (HexGrid* hg = hexGrid.get()) {
            hg->gridCellSize = data.gridCellSize;
            hg->UpdateGridSize();
        }
#elif defined(TW_HAVE_GRID)
        if (eng::Grid* gr = grid.get()) gr->setCellSize(data.gridCellSize);
#endif
    }
    destructibleHexes = static_cast<int32_t>(data.hexData.size());
    hexes.reserve(data.hexData.size() + 16);
    for (const HexData& h : data.hexData) spawnHex(h);
    if (hasSkill(PowerUps::EarthSpawn3Elements)) spawnEarthBlocks();
}

GameObject* GameManage::spawnHex(const HexData& data) {
    GameObject* parent = gridInstance.get();
    GameObject* block = eng::instantiate(hexPrefab, parent);
    if (!block) return nullptr;
    (void)data;
#ifdef TW_HAVE_HEX
    Hex* hex = block->getComponent<Hex>();
    if (hex) hex->setHexData(data);
#endif
#ifdef TW_HAVE_GRID
    if (eng::Grid* gr = grid.get()) {
        block->transform().setPosition(gr->cellToWorld(data.cellLocation));
        const Vector3 cell = gr->cellSize();
        // z stays 1: a flat z scale would make the block's world-to-local map degenerate.
        block->transform().setLocalScale({data.hexScaleFactor.x * cell.x, data.hexScaleFactor.y * cell.y, 1.f});
    }
#endif
#ifdef TW_HAVE_HEX
    if (hex) {
        hexes.emplace_back(hex);
        if (DataTypes::IsElement(hex->getHexData().hexType) && hexParticle) eng::instantiate(hexParticle, block);
    }
#endif
    return block;
}

}  // namespace tw
