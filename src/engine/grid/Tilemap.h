// A tile layer on a hexagon grid: at most one tile per cell, laid out by the nearest Grid on this
// object or above it, in this object's local space (normally a child of the grid object at its
// origin). A Tile is a shared asset, a sprite name and a colour; cells may add their own tint.
// Drawing reads the cells through forEachTile and can cache on version().
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Grid;

struct Tile {
    // The sprite the cell is drawn with, by the name the sprite atlas gives it.
    std::string sprite;
    Color color = Color::white();
};

class Tilemap : public Behaviour {
public:
    // The grid whose layout the cells follow, or null when there is none above.
    Grid* layoutGrid() const;

    // Puts a tile in a cell (replacing what was there); a null tile removes it.
    void setTile(Vector3Int cell, std::shared_ptr<const Tile> tile);
    // The tile in a cell, or null. Compare with the asset itself ("is this the fog tile?").
    const Tile* getTile(Vector3Int cell) const;
    bool hasTile(Vector3Int cell) const { return getTile(cell) != nullptr; }
    // Removes a cell's tile; false when the cell was empty.
    bool removeTile(Vector3Int cell);
    void clearAllTiles();
    int tileCount() const { return static_cast<int>(cells_.size()); }

    // Per-cell tint, multiplied with the tile's colour when drawn; white by default. Kept only
    // while the cell holds a tile.
    void setColor(Vector3Int cell, Color c);
    Color getColor(Vector3Int cell) const;
    // Tint of the whole layer (its alpha fades the layer).
    Color color = Color::white();
    // Drawing order among sprites and other layers.
    int sortingOrder = 0;

    // Cell conversions through this layer's transform and its grid's layout.
    Vector3Int worldToCell(Vector3 world) const;
    Vector3 cellToWorld(Vector3Int cell) const;

    // Calls f(cell, tile, tint) for every tile, by depth, then row, then column.
    template <class F>
    void forEachTile(F&& f) const {
        for (const auto& [cell, c] : cells_) f(cell, *c.tile, c.tint);
    }
    // Changes with every edit.
    uint64_t version() const { return version_; }

private:
    struct CellOrder {
        bool operator()(const Vector3Int& a, const Vector3Int& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        }
    };
    struct Cell {
        std::shared_ptr<const Tile> tile;
        Color tint = Color::white();
    };
    const Grid* gridOrComplain() const;

    std::map<Vector3Int, Cell, CellOrder> cells_;
    uint64_t version_ = 0;
    mutable bool complained_ = false;
};

}  // namespace eng
