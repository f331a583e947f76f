// Draws the Tilemap on the same object: each tile's sprite at its cell's centre, at the sprite's
// own size times the layer's scale, tinted by the tile's colour, the cell's tint and the layer's
// colour. Sorting: this renderer's sortingLayer and the tilemap's sortingOrder.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace eng {

class Tilemap;
struct Tile;

class TilemapRenderer : public Renderer {
public:
    bool worldBounds(Rect& out) const override;
    void draw(DrawContext& dc) override;

private:
    Tilemap* tilemap() const;
    Sprite spriteOf(const Tile& t) const;
    mutable std::vector<std::pair<const Tile*, Sprite>> sprites_;
    mutable uint64_t boundsVersion_ = ~uint64_t{0};
    mutable Rect bounds_;
    mutable bool hasBounds_ = false;
};

}  // namespace eng
