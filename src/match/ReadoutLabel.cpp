/*
 * Draws a text label through a screen layer that lives from onEnable to onDisable. The layer's
 * callback reads the text, colour and transform afresh at each draw, so setText, colorTo and
 * transform tweens need no further call to show. Sizes and offsets are scaled by the screen height
 * over 1920.
 */
#include "match/ReadoutLabel.h"

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "shell/DrawLayers.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace tw {

namespace {
eng::TweenValue getColor(eng::Object& o, int) { return static_cast<ReadoutLabel&>(o).color; }
void setColor(eng::Object& o, int, const eng::TweenValue& v) { static_cast<ReadoutLabel&>(o).color = v.asColor(); }

// Read-outs are authored for a 1920-pixel-high screen.
constexpr float kReferenceHeight = 1920.f;
}  // namespace

eng::Tween ReadoutLabel::colorTo(ReadoutLabel& label, eng::Color to, float duration) {
    eng::TweenProperty p;
    p.target = &label;
    p.get = getColor;
    p.set = setColor;
    p.components = 4;
    return eng::tween::make(p, to, duration);
}

void ReadoutLabel::setText(std::string_view prefix, int number) {
    // Assigning and then appending in place avoids a temporary string for the number.
    text.assign(prefix.data(), prefix.size());
    fmt::format_to(std::back_inserter(text), "{}", number);
}

eng::Vector2 ReadoutLabel::screenPosition(float w, float h) const {
    const float k = h / kReferenceHeight;
    const eng::Vector3 off = transform().localPosition();
    // On a 540 x 960 screen k is 0.5, so anchor (0, 1) with a local offset of (40, -60) gives (20,
    // 930).
    return {anchor.x * w + off.x * k, anchor.y * h + off.y * k};
}

void ReadoutLabel::onEnable() {
    eng::RenderSystem* rs = eng::RenderSystem::current();
    // A non-zero layer_ means the label is already registered; a second layer would draw the text
    // twice.
    if (!rs || layer_) return;
    layer_ = rs->addScreenLayer(eng::RenderSystem::kUiLayerOrder - 10, [this](eng::DrawContext& dc) {
        if (text.empty() || !gameObject().activeInHierarchy()) return;
        const float k = static_cast<float>(dc.height()) / kReferenceHeight;
        const eng::Transform& t = transform();
        const float scale = std::max(0.05f, t.localScale().y);
        // The lower limits keep the font at 6 pixels or more, even when a tween takes the scale to
        // zero.
        const int px = std::max(6, static_cast<int>(static_cast<float>(fontSize) * k * scale));
        eng::TextStyle st;
        st.font = bold ? eng::Font::bold(px) : eng::Font::regular(px);
        if (!st.font) return;
        st.align = align == Align::Left ? eng::TextAlign::Left : (align == Align::Center ? eng::TextAlign::Center : eng::TextAlign::Right);
        st.valign = eng::TextVAlign::Middle;
        const eng::Vector2 at = screenPosition(static_cast<float>(dc.width()), static_cast<float>(dc.height()));
        const float x = at.x, y = at.y;
        if (shadow) {
            // The shadow's alpha follows the text's, so both fade out together.
            st.color = eng::Color{0.f, 0.f, 0.f, 0.55f * color.a};
            dc.drawText(text, {x + 3.f * k, y - 3.f * k, 0.f, 0.f}, st);
        }
        st.color = color;
        dc.drawText(text, {x, y, 0.f, 0.f}, st);
    });
}

void ReadoutLabel::onDisable() {
    if (eng::RenderSystem* rs = eng::RenderSystem::current(); rs && layer_) rs->removeLayer(layer_);
    // Zero lets the next onEnable register again. The callback holds this, so the layer must not
    // outlive the label.
    layer_ = 0;
}

}  // namespace tw
