/*
 * Applies a new cell size to the grid by taking the blocks down and building them again from saved
 * records. UpdateGridSize runs the whole sequence: record, compare, destroy, resize, rebuild. The
 * order matters, because the records must be taken while the blocks still stand and their
 * positions still match the old cells. The block list and the record list are filled together, so
 * one index means the same block in both until the next recording.
 */
#include "blocks/HexGrid.h"

#include "core/MatchGrid.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"

namespace tw {

eng::Grid* HexGrid::findGrid() { return gameObject().getComponent<eng::Grid>(); }

void HexGrid::awake() {
    grid = findGrid();
    if (!grid) {
        eng::log::warning("HexGrid on '{}' has no Grid component", gameObject().name);
        return;
    }
    MatchGrid::setCurrent(grid);
}

void HexGrid::onDestroy() { MatchGrid::release(grid); }

void HexGrid::UpdateGridSize() {
    grid = findGrid();
    if (!grid) {
        eng::log::error("HexGrid on '{}' has no Grid component; cell size not applied", gameObject().name);
        return;
    }
    // Runs before the size check, so the block list and each block's cell are refreshed even when
    // the size turns out to be unchanged.
    GetHexAttributes();
    // Equal as positions are equal: within float noise.
    if ((gridCellSize - grid->cellSize()).sqrMagnitude() < 1e-10f) return;
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes; z
    // is not checked.
    if (!(gridCellSize.x > 0.f) || !(gridCellSize.y > 0.f)) {
        // A level without a usable cell size keeps the grid (and its blocks) as they are.
        eng::log::warning("HexGrid: cell size ({}, {}, {}) is not usable; keeping ({}, {}, {})", gridCellSize.x, gridCellSize.y,
                          gridCellSize.z, grid->cellSize().x, grid->cellSize().y, grid->cellSize().z);
        return;
    }
    eng::log::info("Changed Cell size");
    DestroyHexs();
    // A block keeps its cell, not its position: going from size 1 to 2, the same cell lies twice
    // as far from the grid's origin.
    grid->setCellSize(gridCellSize);
    RedrawHexs();
}

void HexGrid::GetHexAttributes() {
    hexScripts.clear();
    records_.clear();
    if (!grid) grid = findGrid();
    if (!grid) return;
    for (eng::Transform* child : transform().children()) {
        eng::GameObject& g = child->gameObject();
        if (!g.compareLabel("Hex")) continue;
        Hex* hex = g.getComponent<Hex>();
        if (!hex) {
            eng::log::warning("HexGrid: '{}' is labelled Hex but has no block behaviour; skipped", g.name);
            continue;
        }
        // Children sit in the grid's space, so their local position is the grid-local one.
        hex->setCellLocation(grid->localToCell(child->localPosition()));
        hexScripts.emplace_back(hex);
        // Taken after the cell is set, since RedrawHexs places the replacement by the record's
        // cellLocation.
        records_.push_back(hex->getHexData());
    }
}

void HexGrid::DestroyHexs() {
    // Gathered first, because destroying a child changes the list being walked.
    std::vector<eng::Ref<eng::GameObject>> doomed;
    for (eng::Transform* child : transform().children()) {
        if (child->gameObject().compareLabel("Hex")) doomed.emplace_back(&child->gameObject());
    }
    for (auto& r : doomed) {
        if (eng::GameObject* g = r.get()) eng::destroyImmediate(g);
    }
}

void HexGrid::RedrawHexs() {
    eng::log::info("{}", hexScripts.size());
    if (!grid) return;
    // With nothing recorded a missing template is no error; the loop below then has nothing to do.
    if (!blockTemplate && !records_.empty()) {
        eng::log::error("HexGrid has no block template; {} blocks are not rebuilt", records_.size());
        return;
    }
    const eng::Vector3 size = grid->cellSize();
    for (size_t i = 0; i < records_.size(); ++i) {
        const HexData& rec = records_[i];
        eng::GameObject* block = eng::instantiate(blockTemplate, &gameObject());
        if (!block) continue;
        Hex* hex = block->getComponent<Hex>();
        if (hex) {
            hex->setHexData(rec);
        } else {
            eng::log::warning("HexGrid: the block template makes no block behaviour");
        }
        const eng::Vector3Int c = rec.cellLocation;
        const eng::Vector3 local = grid->cellToLocalInterpolated(
            {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)});
        block->transform().setPosition(grid->localToWorld(local));
        // The scale factor is a share of the cell: 0.9 on a cell 2 wide gives a scale of 1.8.
        block->transform().setLocalScale({rec.hexScaleFactor.x * size.x, rec.hexScaleFactor.y * size.y, 0.f});
        // The list now names the live replacements.
        if (i < hexScripts.size()) hexScripts[i] = hex;
    }
}

}  // namespace tw
