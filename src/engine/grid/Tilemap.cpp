/*
 * Keeps tiles in a map by cell, where a missing entry means an empty cell. Edits that touch an
 * entry raise version_; those that find none leave it alone. Positions combine the cell layout of
 * a Grid found on the object or above with this object's own transform.
 */
#include "engine/grid/Tilemap.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/grid/Grid.h"

namespace eng {

Grid* Tilemap::layoutGrid() const { return gameObject().getComponentInParent<Grid>(); }

void Tilemap::setTile(Vector3Int cell, std::shared_ptr<const Tile> tile) {
    if (!tile) {
        removeTile(cell);
        return;
    }
    // Only the tile is replaced, so a cell that already had one keeps its tint.
    cells_[cell].tile = std::move(tile);
    ++version_;
}

const Tile* Tilemap::getTile(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile.get();
}

bool Tilemap::removeTile(Vector3Int cell) {
    if (cells_.erase(cell) == 0) return false;
    ++version_;
    return true;
}

void Tilemap::clearAllTiles() {
    if (cells_.empty()) return;
    cells_.clear();
    ++version_;
}

void Tilemap::setColor(Vector3Int cell, Color c) {
    auto it = cells_.find(cell);
    // Tinting an empty cell does nothing, which keeps entries without a tile out of the map.
    if (it == cells_.end()) return;
    it->second.tint = c;
    ++version_;
}

Color Tilemap::getColor(Vector3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::white() : it->second.tint;
}

const Grid* Tilemap::gridOrComplain() const {
    const Grid* g = layoutGrid();
    // The flag limits the error to once per tilemap, however often positions are asked for.
    if (!g && !complained_) {
        complained_ = true;
        log::error("Tile layer '{}' has no grid above it; its cells are the origin", gameObject().name);
    }
    return g;
}

Vector3Int Tilemap::worldToCell(Vector3 world) const {
    const Grid* g = gridOrComplain();
    if (!g) return {};
    // Uses this layer's transform, not the grid's, so a layer moved away from its grid takes its
    // cells along.
    return g->localToCell(transform().inverseTransformPoint(world));
}

Vector3 Tilemap::cellToWorld(Vector3Int cell) const {
    const Grid* g = gridOrComplain();
    if (!g) return transform().position();
    return transform().transformPoint(g->cellToLocal(cell));
}

}  // namespace eng
