#include "engine/render/TextRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/Font.h"

#include <cmath>

namespace eng {

bool TextRenderer::worldBounds(Rect& out) const {
    if (text.empty() || size <= 0.f) return false;
    const Vector3 p = transform().position();
    const float s = size * std::abs(transform().lossyScale().y);
    // A generous box: glyphs are rarely wider than a line is high.
    const float w = s * static_cast<float>(text.size());
    out = Rect::fromCenter(p.xy(), {w * 2.f, s * 2.f});
    return true;
}

void TextRenderer::draw(DrawContext& dc) {
    if (text.empty() || color.a <= 0.f) return;
    const float px = size * std::abs(transform().lossyScale().y) * dc.pixelsPerUnit();
    // Font sizes in whole pixels; the line height is about 1.17 of the size for our fonts.
    const int fontPx = static_cast<int>(std::lround(px / 1.17f));
    if (fontPx < 4) return;
    TextStyle st;
    st.font = bold ? Font::bold(fontPx) : Font::regular(fontPx);
    if (!st.font) return;
    st.color = color;
    st.align = align;
    st.valign = TextVAlign::Middle;
    const Vector2 c = dc.worldToScreen(transform().position().xy());
    dc.drawText(text, {c.x, c.y, 0.f, 0.f}, st);
}

}  // namespace eng
