// Text placed in the world (floating read-outs, labels on the field): drawn centred on its
// object at a height in world units, sorted like a sprite. The text is kept as given (UTF-8).
#pragma once

#include "engine/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"

#include <string>

namespace eng {

class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::white();
    // Height of a line in world units.
    float size = 0.5f;
    bool bold = true;
    TextAlign align = TextAlign::Center;

    bool worldBounds(Rect& out) const override;
    void draw(DrawContext& dc) override;
};

}  // namespace eng
