#include "match/FloatingPoints.h"

#include "engine/Engine.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tw {

using eng::Color;
using eng::Vector2;

namespace {
// The combo's colours at x1, x2, x3 and x4; between them the colour blends.
constexpr std::array<Color, 4> kComboTints = {{
    {1.f, 1.f, 1.f, 1.f},
    {1.f, 0.9f, 0.4f, 1.f},
    {1.f, 0.62f, 0.24f, 1.f},
    {1.f, 0.34f, 0.4f, 1.f},
}};
constexpr Color kOutline{0.f, 0.f, 0.f, 0.65f};
// A broken block's number starts a little above the hit's, so the two do not sit on each other.
constexpr float kBlockLift = 0.3f;
}  // namespace

Color FloatingPoints::tintFor(float combo) {
    const float c = std::clamp(std::isfinite(combo) ? combo : 1.f, 1.f, 4.f) - 1.f;
    const int i = std::min(2, static_cast<int>(c));
    return Color::lerp(kComboTints[static_cast<size_t>(i)], kComboTints[static_cast<size_t>(i + 1)], c - static_cast<float>(i));
}

void FloatingPoints::show(eng::Vector3 at, int points, float combo, bool big) {
    Number& n = numbers_[static_cast<size_t>(next_)];
    newest_ = next_;
    next_ = (next_ + 1) % kPool;
    n.at = at.xy() + Vector2{0.f, big ? kBlockLift : 0.f};
    n.age = 0.f;
    n.size = big ? blockSize : hitSize;
    n.color = tintFor(combo);
    n.text[0] = '+';
    const auto r = std::to_chars(n.text + 1, n.text + sizeof n.text - 1, points);
    n.length = r.ec == std::errc() ? static_cast<int>(r.ptr - n.text) : 1;
    n.text[n.length] = '\0';
    n.live = true;
}

int FloatingPoints::showing() const {
    return static_cast<int>(std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.live; }));
}

const char* FloatingPoints::newestText() const { return newest_ >= 0 ? numbers_[static_cast<size_t>(newest_)].text : ""; }

void FloatingPoints::lateUpdate() {
    const float dt = eng::time().deltaTime();
    if (dt <= 0.f) return;
    bool moved = false;
    for (Number& n : numbers_) {
        if (!n.live) continue;
        n.age += dt;
        if (n.age >= lifetime) n.live = false;
        moved = true;
    }
    // Rising numbers are drawn, even on a screen that otherwise rests; a stopped game holds them.
    if (eng::FramePacer* p = moved ? eng::FramePacer::find() : nullptr) p->wakeAt(0.0);
}

bool FloatingPoints::worldBounds(eng::Rect& out) const {
    bool any = false;
    Vector2 lo, hi;
    for (const Number& n : numbers_) {
        if (!n.live) continue;
        // Generous: glyphs are rarely wider than a line is high.
        const Vector2 half{n.size * static_cast<float>(n.length) * 0.5f, n.size};
        const Vector2 a = n.at - half, b = n.at + half + Vector2{0.f, rise};
        lo = any ? Vector2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vector2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
        any = true;
    }
    if (any) out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return any;
}

void FloatingPoints::draw(eng::DrawContext& dc) {
    for (const Number& n : numbers_) {
        if (!n.live) continue;
        const float t = n.age / lifetime;
        // Up fast, then settling; fully there for the first half, then fading out.
        const float up = rise * (1.f - (1.f - t) * (1.f - t));
        const float alpha = t < 0.5f ? 1.f : std::max(0.f, 1.f - (t - 0.5f) * 2.f);
        // Whole pixels: one cached font per size. A line is about 1.17 of the font's size.
        const int px = static_cast<int>(std::lround(n.size * dc.pixelsPerUnit() / 1.17f));
        if (px < 4) continue;
        eng::TextStyle st;
        st.font = eng::Font::bold(px);
        if (!st.font) return;
        st.align = eng::TextAlign::Center;
        st.valign = eng::TextVAlign::Middle;
        const Vector2 c = dc.worldToScreen(n.at + Vector2{0.f, up});
        const std::string_view text(n.text, static_cast<size_t>(n.length));
        // A dark edge under the number, so it reads on light blocks and backdrops too.
        const float edge = std::max(1.f, static_cast<float>(px) * 0.06f);
        st.color = kOutline.withAlpha(kOutline.a * alpha);
        dc.drawText(text, {c.x + edge, c.y - edge, 0.f, 0.f}, st);
        st.color = n.color.withAlpha(alpha);
        dc.drawText(text, {c.x, c.y, 0.f, 0.f}, st);
    }
}

}  // namespace tw
