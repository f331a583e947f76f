// The behaviour on the match's grid object: applies a level's cell size to the grid, rebuilding
// any blocks already standing under it at their cells. Waking, it makes its grid the current
// match grid (MatchGrid), which the block helpers use.
#pragma once

#include "blocks/Hex.h"
#include "core/HexData.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"

#include <vector>

namespace eng {
class Grid;
}

namespace tw {

class HexGrid : public eng::Behaviour {
public:
    // Scene settings.
    // The template a new block is made from.
    eng::Template blockTemplate;
    // The cell size wanted; the match sets it from the level before calling UpdateGridSize.
    eng::Vector3 gridCellSize{1.f, 1.f, 0.f};

    // The grid component of this object, looked up by UpdateGridSize.
    eng::Grid* grid = nullptr;
    // The blocks found under the grid by GetHexAttributes.
    std::vector<eng::Ref<Hex>> hexScripts;

    // Looks up the grid, records the blocks under it, and if gridCellSize differs from the grid's
    // cell size ("Changed Cell size"), destroys and rebuilds them at the new size.
    void UpdateGridSize();
    // Records every direct child labelled "Hex", in child order, with its cell.
    void GetHexAttributes();
    // Destroys every direct child labelled "Hex" at once.
    void DestroyHexs();
    // Makes a fresh block for every recorded one, at its cell and scaled to the current cells.
    void RedrawHexs();

    void awake() override;
    void onDestroy() override;

private:
    eng::Grid* findGrid();
    // The recorded blocks' records, kept apart: the blocks themselves are gone by the time
    // RedrawHexs builds their replacements.
    std::vector<HexData> records_;
};

}  // namespace tw
