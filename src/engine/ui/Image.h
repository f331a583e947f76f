// A picture on the UI: a sprite stretched over the element's rectangle, nine-sliced (corners kept,
// edges and middle stretched: panels, buttons, frames), or a plain colour when it has no sprite.
// Simple sprites turn with their element; sliced ones and plain colours are drawn upright.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Sprite sprite;
    Type type = Type::Simple;
    // Sliced borders in the sprite's pixels: left, right, top, bottom.
    float borderLeft = 0.f, borderRight = 0.f, borderTop = 0.f, borderBottom = 0.f;
    // Borders are drawn at this many canvas units per sprite pixel.
    float borderScale = 1.f;
    // Fits the sprite inside the rectangle keeping its proportions (simple images).
    bool preserveAspect = false;

    // Slices the image with the same border on every side.
    void setSliced(float border, float scale = 1.f) {
        type = Type::Sliced;
        borderLeft = borderRight = borderTop = borderBottom = border;
        borderScale = scale;
    }

    void paint(UiPaint& p) override;
};

}  // namespace eng::ui
