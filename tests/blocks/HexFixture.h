// A match grid object (Grid plus HexGrid) and blocks placed on it as the match places them.
#pragma once

#include "blocks/Hex.h"
#include "blocks/HexGrid.h"
#include "core/MatchGrid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace twtest {

using namespace eng;
using tw::Hex;
using tw::HexGrid;

// A block as the game's template makes it: label "Hex", a hexagon collider, the block behaviour.
inline Template blockTemplate() {
    return Template("Hex", [](GameObject& root) {
        root.label = "Hex";
        root.addComponent<PolygonCollider2D>();
        root.addComponent<Hex>();
    });
}

class HexFixture : public EngineFixture {
protected:
    // The match's grid object: Grid plus HexGrid, which makes it the current match grid.
    HexGrid& matchGrid(Vector3 cellSize = {1.2f, 1.f, 0.f}, Vector3 origin = {}) {
        Template t("Grid", [=](GameObject& root) {
            root.transform().setPosition(origin);
            root.addComponent<Grid>().setCellSize(cellSize);
            auto& hg = root.addComponent<HexGrid>();
            hg.blockTemplate = blockTemplate();
            hg.gridCellSize = cellSize;
        });
        GameObject* g = instantiate(t);
        return *g->getComponent<HexGrid>();
    }
    // A block placed as the match places one: a child of the grid at its cell, scaled to it.
    Hex& block(HexGrid& hg, Vector3Int cell, Vector2 scaleFactor = {0.9f, 0.9f}) {
        GameObject* b = instantiate(blockTemplate(), &hg.gameObject());
        Grid& grid = *hg.gameObject().getComponent<Grid>();
        b->transform().setPosition(grid.cellToWorld(cell));
        const Vector3 cs = grid.cellSize();
        b->transform().setLocalScale({scaleFactor.x * cs.x, scaleFactor.y * cs.y, 0.f});
        Hex& h = *b->getComponent<Hex>();
        tw::HexData record = h.getHexData();
        record.cellLocation = cell;
        record.hexScaleFactor = scaleFactor;
        h.setHexData(record);
        return h;
    }
    GameObject& ballAt(Vector2 p) {
        GameObject& g = engine->createObject("Ball");
        g.label = "Ball";
        g.transform().setPosition(p);
        g.addComponent<Rigidbody2D>().setGravityScale(0.f);
        g.addComponent<CircleCollider2D>().setRadius(0.2f);
        return g;
    }
};

}  // namespace twtest
