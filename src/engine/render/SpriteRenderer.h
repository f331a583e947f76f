// Draws one sprite at its object's transform: colour (tint and alpha), material (basic or
// crystal), mirroring, sorting, and per-renderer texture properties (the crystal material reads
// "_PassthroughTex").
#pragma once

#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s, int layer = 0, int order = 0) : sprite(s) {
        sortingLayer = layer;
        sortingOrder = order;
    }

    Sprite sprite;
    Color color = Color::white();
    Material material = Material::basic();
    bool flipX = false;
    bool flipY = false;

    // Sets a texture property of this renderer only (like a property block).
    void setTexture(std::string_view property, Sprite s);
    // The texture property's sprite, or none.
    Sprite getTexture(std::string_view property) const;

    bool worldBounds(Rect& out) const override;
    void draw(DrawContext& dc) override;

private:
    struct Property {
        std::string name;
        Sprite sprite;
    };
    std::vector<Property> properties_;
    // worldBounds as last made, with what it was made from: most sprites (resting blocks) keep
    // them for many frames.
    struct KeptBounds {
        bool valid = false;
        uint64_t worldVersion = 0;
        Vector2 size, pivot;
        Rect rect;
    };
    mutable KeptBounds kept_;
};

}  // namespace eng
