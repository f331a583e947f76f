/*
 * Gives a sprite's world rectangle and hands the sprite, with its tint, flips and material, to the
 * DrawContext. The rectangle is kept and reused until the transform's version, the sprite's size
 * or its pivot changes. Extra textures sit in a short list searched by name, which draw() consults
 * for crystal materials.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SpriteRenderer::setTexture(std::string_view property, Sprite s) {
    for (auto& p : properties_) {
        if (p.name == property) {
            p.sprite = s;
            return;
        }
    }
    properties_.push_back({std::string(property), s});
}

Sprite SpriteRenderer::getTexture(std::string_view property) const {
    for (auto& p : properties_) {
        if (p.name == property) return p.sprite;
    }
    // An empty sprite tests false, which draw() turns into a null pass texture.
    return {};
}

bool SpriteRenderer::worldBounds(Rect& out) const {
    if (!sprite) return false;
    const Transform& t = transform();
    const Affine2& m = t.localToWorld();
    const Vector2 size = sprite.worldSize();
    const Vector2 pv = sprite.pivot();
    // Flips mirror the picture within the same rectangle, so they leave the bounds alone.
    if (kept_.valid && kept_.worldVersion == t.worldVersion() && kept_.size == size && kept_.pivot == pv) {
        out = kept_.rect;
        return true;
    }
    // Corners relative to the pivot: a 200 x 100 pixel sprite at 100 pixels per unit with a
    // centred pivot spans x -1 to 1 and y -0.5 to 0.5. Turned a quarter, its box becomes 1 wide
    // and 2 high.
    const float x0 = -pv.x * size.x, x1 = x0 + size.x, y0 = -pv.y * size.y, y1 = y0 + size.y;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1};
    for (float x : xs) {
        for (float y : ys) {
            const float wx = m.a * x + m.c * y + m.tx, wy = m.b * x + m.d * y + m.ty;
            minX = std::min(minX, wx); maxX = std::max(maxX, wx);
            minY = std::min(minY, wy); maxY = std::max(maxY, wy);
        }
    }
    out = {minX, minY, maxX - minX, maxY - minY};
    kept_ = {true, t.worldVersion(), size, pv, out};
    return true;
}

void SpriteRenderer::draw(DrawContext& dc) {
    // A fully transparent sprite skips drawing only; worldBounds() still reports its rectangle.
    if (!sprite || color.a <= 0.f) return;
    const Affine2 m = transform().localToWorld();
    Sprite pass;
    if (material.kind == Material::Kind::Crystal && !properties_.empty()) pass = getTexture("_PassthroughTex");
    // The glint sweeps across the field as a slow wave rather than flashing everywhere at once.
    const float phase = m.tx * 0.09f + m.ty * 0.13f;
    dc.drawSpriteWorld(sprite, m, color, flipX, flipY, material, pass ? &pass : nullptr, phase);
}

}  // namespace eng
