/*
 * Draws a tilemap's cells and measures the box around them, both by walking forEachTile with
 * positions from cellToWorld. The map is looked up on the game object at each call; without one,
 * nothing is drawn and there are no bounds. Sprites are remembered by tile address, and the box by
 * map version.
 */
#include "engine/render/TilemapRenderer.h"

#include "engine/GameObject.h"
#include "engine/grid/Tilemap.h"
#include "engine/render/DrawContext.h"

#include <algorithm>

namespace eng {

Tilemap* TilemapRenderer::tilemap() const { return gameObject().getComponent<Tilemap>(); }

// An empty sprite is remembered too, so a tile without a picture is not loaded again on each walk.
Sprite TilemapRenderer::spriteOf(const Tile& t) const {
    for (auto& [tile, s] : sprites_) {
        if (tile == &t) return s;
    }
    const Sprite s = Sprite::load(t.sprite);
    sprites_.emplace_back(&t, s);
    return s;
}

bool TilemapRenderer::worldBounds(Rect& out) const {
    const Tilemap* map = tilemap();
    if (!map || map->tileCount() == 0) return false;
    const Vector3 scale = transform().lossyScale();
    if (boundsVersion_ != map->version() || !hasBounds_) {
        // Starts inside out so the first tile sets all four edges: at x 3 with half width 0.5,
        // they become 2.5 and 3.5.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        map->forEachTile([&](Vector3Int cell, const Tile& t, Color) {
            const Vector3 p = map->cellToWorld(cell);
            const Vector2 half = spriteOf(t).worldSize() * 0.5f;
            const float hx = half.x * std::abs(scale.x), hy = half.y * std::abs(scale.y);
            x0 = std::min(x0, p.x - hx); x1 = std::max(x1, p.x + hx);
            y0 = std::min(y0, p.y - hy); y1 = std::max(y1, p.y + hy);
        });
        bounds_ = {x0, y0, x1 - x0, y1 - y0};
        boundsVersion_ = map->version();
        hasBounds_ = true;
    }
    out = bounds_;
    return true;
}

void TilemapRenderer::draw(DrawContext& dc) {
    Tilemap* map = tilemap();
    if (!map) return;
    sortingOrder = map->sortingOrder;
    const Vector3 scale = transform().lossyScale();
    const Rect view = dc.worldView();
    map->forEachTile([&](Vector3Int cell, const Tile& t, Color tint) {
        const Sprite s = spriteOf(t);
        if (!s) return;
        const Vector3 p = map->cellToWorld(cell);
        const Vector2 size = s.worldSize();
        // A negative scale mirrors the sprite through the matrix below, but the box tested here
        // needs positive sizes.
        if (!view.overlaps(Rect::fromCenter(p.xy(), {size.x * std::abs(scale.x), size.y * std::abs(scale.y)}))) return;
        Affine2 m;
        m.a = scale.x;
        m.d = scale.y;
        m.tx = p.x;
        m.ty = p.y;
        dc.drawSpriteWorld(s, m, t.color * tint * map->color);
    });
}

}  // namespace eng
