#include "engine/render/DrawContext.h"

#include "engine/render/Font.h"
#include "engine/render/VariantCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint32_t rgbOf(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(mathf::clamp01(v) * 255.f + 0.5f); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
uint32_t alphaOf(Color c) { return static_cast<uint32_t>(mathf::clamp01(c.a) * 255.f + 0.5f); }

// Crystal glint timing: a sweep of kSweep seconds every kPeriod seconds.
constexpr float kGlintPeriod = 3.6f;
constexpr float kGlintSweep = 0.75f;

struct LineInfo {
    size_t end;   // byte index where the line's text ends
    size_t next;  // byte index where the next line starts
    int width;
};

// One laid-out line starting at byte i: up to a newline, or (wrapping) the last word that fits.
LineInfo nextLine(Font& f, std::string_view s, size_t i, float maxWidth) {
    int w = 0;
    char32_t prev = 0;
    size_t lastSpace = std::string_view::npos;
    int widthAtSpace = 0;
    size_t j = i;
    while (j < s.size()) {
        size_t k = j;
        const char32_t cp = decodeUtf8(s, k);
        if (cp == '\n') return {j, k, w};
        const int adv = f.kerning(prev, cp) + f.glyph(cp).advance;
        if (maxWidth > 0.f && cp != ' ' && static_cast<float>(w + adv) > maxWidth && lastSpace != std::string_view::npos) {
            return {lastSpace, lastSpace + 1, widthAtSpace};
        }
        if (cp == ' ') {
            lastSpace = j;
            widthAtSpace = w;
        }
        w += adv;
        prev = cp;
        j = k;
    }
    return {j, j, w};
}
}  // namespace

DrawContext::DrawContext(Painter& p, VariantCache& cache, uint64_t frame, float timeSeconds)
    : painter_(&p), cache_(&cache), frame_(frame), time_(timeSeconds) {}

IntRect DrawContext::toPixels(Rect r) const {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int x1 = static_cast<int>(std::lround(r.x + r.width));
    const int yTop = static_cast<int>(std::lround(static_cast<float>(height()) - (r.y + r.height)));
    const int yBot = static_cast<int>(std::lround(static_cast<float>(height()) - r.y));
    return {x0, yTop, x1 - x0, yBot - yTop};
}

void DrawContext::fillRect(Rect r, Color c) { painter_->fillRect(toPixels(r), px::fromColor(c)); }

void DrawContext::pushClip(Rect r) {
    // Past the stack's depth the clip only narrows; the matching pops then change nothing.
    if (clipDepth_ >= 16) {
        ++clipOverflow_;
        painter_->setClip(toPixels(r).intersect(painter_->clip()));
        return;
    }
    clipStack_[clipDepth_++] = painter_->clip();
    painter_->setClip(toPixels(r).intersect(painter_->clip()));
}

void DrawContext::popClip() {
    if (clipOverflow_ > 0) {
        --clipOverflow_;
        return;
    }
    if (clipDepth_ <= 0) return;
    painter_->setClip(clipStack_[--clipDepth_]);
}

void DrawContext::drawMapped(const Sprite& s, const PixelMap& m, uint32_t tint, uint32_t alpha, Material material,
                             const Sprite* passthrough, float glintPhase) {
    const SpriteAsset* a = s.asset();
    if (!a || alpha == 0) return;
    SpriteLibrary& lib = SpriteLibrary::instance();
    // The sprite's own pixels are needed only to make a copy or to sample it directly; null while
    // a worker still decodes them (the sprite shows once they are there).
    const Image* src = nullptr;
    const float sw = static_cast<float>(a->width), sh = static_cast<float>(a->height);
    const bool axisAligned = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
    if (axisAligned) {
        const float x0 = m.tx + std::min(0.f, m.a * sw), x1 = m.tx + std::max(0.f, m.a * sw);
        const float y0 = m.ty + std::min(0.f, m.d * sh), y1 = m.ty + std::max(0.f, m.d * sh);
        // The size comes from the scale alone, so a sprite keeps one cached size wherever it stands.
        const int W = static_cast<int>(std::lround(x1 - x0)), H = static_cast<int>(std::lround(y1 - y0));
        const int X0 = static_cast<int>(std::lround(x0)), Y0 = static_cast<int>(std::lround(y0));
        if (W <= 0 || H <= 0) return;
        // Off-screen sprites cost nothing, not even a cached copy.
        if (IntRect{X0, Y0, W, H}.intersect(painter_->clip()).empty()) return;
        const uint32_t flips = (m.a < 0.f ? 1u : 0u) | (m.d < 0.f ? 2u : 0u);
        // The copy carries the size and the tint; the alpha is applied while blending it, so a
        // fade draws from one copy instead of making one per step.
        const VariantCache::Key key{a, W, H, 0xff000000u | tint, flips};
        const Image* v = cache_->find(key, frame_);
        if (!v) {
            src = lib.pixels(a, frame_);
            if (!src) return;
            v = cache_->get(key, *src, frame_);
        }
        if (v) {
            painter_->blit(*v, X0, Y0, alpha);
            if (material.kind == Material::Kind::Crystal) {
                if (passthrough && passthrough->asset()) {
                    const VariantCache::Key pk{passthrough->asset(), W, H, 0xffffffffu, flips};
                    const Image* pv = cache_->find(pk, frame_);
                    if (!pv) {
                        if (const Image* ps = lib.pixels(passthrough->asset(), frame_)) pv = cache_->get(pk, *ps, frame_);
                    }
                    if (pv) painter_->blit(*pv, X0, Y0, alpha);
                }
                const float t = std::fmod(time_ + glintPhase, kGlintPeriod);
                // A still screen is drawn again for the sweep: now while it runs, else when the next begins.
                changesIn(t >= 0.f && t < kGlintSweep ? 0.0 : static_cast<double>(kGlintPeriod - t));
                if (t >= 0.f && t < kGlintSweep) {
                    const float span = static_cast<float>(W) + static_cast<float>(H) * 0.5f;
                    const float center = (-0.25f + 1.5f * t / kGlintSweep) * span;
                    painter_->glint(*v, X0, Y0, center, std::max(2.f, static_cast<float>(W) * 0.14f), alpha * 150u / 255u);
                }
            }
            return;
        }
    }
    if (!src) src = lib.pixels(a, frame_);
    if (!src) return;
    painter_->blitMapped(*src, {0, 0, src->width(), src->height()}, m, tint, alpha);
    if (material.kind == Material::Kind::Crystal && passthrough && passthrough->asset()) {
        const Image* pp = lib.pixels(passthrough->asset(), frame_);
        if (!pp) return;
        const Image& p = *pp;
        PixelMap pm = m;
        // Stretch the passthrough texture over the same quad.
        const float kx = sw / static_cast<float>(std::max(1, p.width())), ky = sh / static_cast<float>(std::max(1, p.height()));
        pm.a *= kx; pm.b *= kx; pm.c *= ky; pm.d *= ky;
        painter_->blitMapped(p, {0, 0, p.width(), p.height()}, pm, 0xffffffu, alpha);
    }
}

void DrawContext::drawSprite(const Sprite& s, Rect r, Color tint, float rotationDeg, bool flipX, bool flipY) {
    if (!s || r.width <= 0.f || r.height <= 0.f) return;
    const float sw = static_cast<float>(s.pixelWidth()), sh = static_cast<float>(s.pixelHeight());
    const float kx = r.width / sw * (flipX ? -1.f : 1.f), ky = r.height / sh * (flipY ? -1.f : 1.f);
    const float rad = rotationDeg * mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    PixelMap m;
    if (std::fabs(rotationDeg) < 1e-4f) {
        m.a = kx;
        m.d = ky;
    } else {
        m.a = cs * kx; m.b = -sn * kx;
        m.c = sn * ky; m.d = cs * ky;
    }
    // Centre of the source maps to the centre of r.
    const Vector2 c{r.x + r.width * 0.5f, static_cast<float>(height()) - (r.y + r.height * 0.5f)};
    m.tx = c.x - (m.a * sw * 0.5f + m.c * sh * 0.5f);
    m.ty = c.y - (m.b * sw * 0.5f + m.d * sh * 0.5f);
    drawMapped(s, m, rgbOf(tint), alphaOf(tint), Material::basic(), nullptr, 0.f);
}

void DrawContext::drawSpriteSliced(const Sprite& s, Rect r, float left, float right, float top, float bottom,
                                   float borderScale, Color tint) {
    const SpriteAsset* a = s.asset();
    if (!a || r.width <= 0.f || r.height <= 0.f) return;
    const IntRect pr = toPixels(r);
    if (pr.empty() || pr.intersect(painter_->clip()).empty()) return;
    // Slices are cut from the pixels only when a copy is made (see drawMapped).
    const int srcW = a->width, srcH = a->height;
    const int sl = std::clamp(static_cast<int>(left), 0, srcW), sr = std::clamp(static_cast<int>(right), 0, srcW - sl);
    const int st = std::clamp(static_cast<int>(top), 0, srcH), sb = std::clamp(static_cast<int>(bottom), 0, srcH - st);
    // Destination border sizes, shrunk together when the rectangle is smaller than the borders.
    float dl = static_cast<float>(sl) * borderScale, dr = static_cast<float>(sr) * borderScale;
    float dt = static_cast<float>(st) * borderScale, db = static_cast<float>(sb) * borderScale;
    if (dl + dr > static_cast<float>(pr.w)) { const float k = static_cast<float>(pr.w) / (dl + dr); dl *= k; dr *= k; }
    if (dt + db > static_cast<float>(pr.h)) { const float k = static_cast<float>(pr.h) / (dt + db); dt *= k; db *= k; }
    const int L = static_cast<int>(std::lround(dl)), R = static_cast<int>(std::lround(dr));
    const int T = static_cast<int>(std::lround(dt)), B = static_cast<int>(std::lround(db));
    const uint32_t extra = 4u | ((static_cast<uint32_t>(sl) * 73856093u ^ static_cast<uint32_t>(sr) * 19349663u ^
                                  static_cast<uint32_t>(st) * 83492791u ^ static_cast<uint32_t>(sb) * 2654435761u ^
                                  static_cast<uint32_t>(L * 31 + R * 17 + T * 7 + B)) << 3);
    // The alpha is applied while blending, as for whole sprites.
    const uint32_t tintRgb = 0xff000000u | rgbOf(tint);
    const VariantCache::Key key{a, pr.w, pr.h, tintRgb, extra};
    const Image* v = cache_->find(key, frame_);
    const Image* srcPixels = v ? nullptr : SpriteLibrary::instance().pixels(a, frame_);
    if (!v && !srcPixels) return;
    // Copied by value: a large copy is made on the worker thread in the window's loop (a menu's
    // 1000 x 1000 panel takes 20 ms, a late frame of its own), drawn stretched until it is done as
    // it was while its size tweened.
    const auto fill = [=](Image& out) {
        const Image& src = *srcPixels;
        out.resize(pr.w, pr.h);
        std::fill(out.pixels(), out.pixels() + static_cast<size_t>(pr.w) * static_cast<size_t>(pr.h), 0u);
        const int sx[4] = {0, sl, srcW - sr, srcW};
        const int sy[4] = {0, st, srcH - sb, srcH};
        const int dx[4] = {0, L, pr.w - R, pr.w};
        const int dy[4] = {0, T, pr.h - B, pr.h};
        Image part, scaled;
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int pw = sx[i + 1] - sx[i], ph = sy[j + 1] - sy[j];
                const int ow = dx[i + 1] - dx[i], oh = dy[j + 1] - dy[j];
                if (pw <= 0 || ph <= 0 || ow <= 0 || oh <= 0) continue;
                part.resize(pw, ph);
                for (int y = 0; y < ph; ++y) std::copy_n(src.row(sy[j] + y) + sx[i], pw, part.row(y));
                part.resampleInto(scaled, ow, oh, false, false, tintRgb & 0xffffffu, tintRgb >> 24);
                for (int y = 0; y < oh; ++y) std::copy_n(scaled.row(y), ow, out.row(dy[j] + y) + dx[i]);
            }
        }
        out.buildRuns();
    };
    if (!v) {
        const bool later = SpriteLibrary::instance().decodesInBackground() && SpriteLibrary::isLarge(pr.w, pr.h);
        v = later ? cache_->getInBackground(key, frame_, fill) : cache_->getWith(key, frame_, fill);
    }
    if (v) {
        painter_->blit(*v, pr.x, pr.y, alphaOf(tint));
    } else {
        drawSprite(s, r, tint);
    }
}

Vector2 DrawContext::measureText(std::string_view s, const TextStyle& st, float maxWidth) const {
    if (!st.font) return {};
    Font& f = *st.font;
    const float lineH = static_cast<float>(f.lineHeight()) * st.lineSpacing;
    int lines = 0;
    int widest = 0;
    for (size_t i = 0; i <= s.size();) {
        const LineInfo li = nextLine(f, s, i, st.wrap ? maxWidth : 0.f);
        widest = std::max(widest, li.width);
        ++lines;
        if (li.next >= s.size() && li.end >= s.size()) break;
        i = li.next;
    }
    return {static_cast<float>(widest), lineH * static_cast<float>(lines - 1) + static_cast<float>(f.lineHeight())};
}

float DrawContext::drawText(std::string_view s, Rect box, const TextStyle& st) {
    if (!st.font || s.empty()) return 0.f;
    Font& f = *st.font;
    const float maxWidth = st.wrap ? box.width : 0.f;
    // Laid out once: the first lines are kept for drawing (a longer text lays out the rest again).
    constexpr int kKeptLines = 16;
    LineInfo kept[kKeptLines];
    int lines = 0;
    int widest = 0;
    for (size_t i = 0; i <= s.size();) {
        const LineInfo li = nextLine(f, s, i, maxWidth);
        if (lines < kKeptLines) kept[lines] = li;
        widest = std::max(widest, li.width);
        ++lines;
        if (li.next >= s.size() && li.end >= s.size()) break;
        i = li.next;
    }
    const float lineH = static_cast<float>(f.lineHeight()) * st.lineSpacing;
    const Vector2 size{static_cast<float>(widest), lineH * static_cast<float>(lines - 1) + static_cast<float>(f.lineHeight())};
    // Top of the text block in frame pixels (y down).
    float top = static_cast<float>(height()) - (box.y + box.height);
    if (st.valign == TextVAlign::Middle) top += (box.height - size.y) * 0.5f;
    if (st.valign == TextVAlign::Bottom) top += box.height - size.y;
    const uint32_t color = px::fromColor(st.color);
    size_t units = 0;
    int lineIndex = 0;
    for (size_t i = 0; i <= s.size();) {
        const LineInfo li = lineIndex < kKeptLines ? kept[lineIndex] : nextLine(f, s, i, maxWidth);
        float x = box.x;
        if (st.align == TextAlign::Center) x = box.x + (box.width - static_cast<float>(li.width)) * 0.5f;
        if (st.align == TextAlign::Right) x = box.x + box.width - static_cast<float>(li.width);
        int pen = static_cast<int>(std::lround(x));
        const int lineTop = static_cast<int>(std::lround(top + lineH * static_cast<float>(lineIndex)));
        char32_t prev = 0;
        for (size_t j = i; j < li.end;) {
            const char32_t cp = decodeUtf8(s, j);
            units += cp >= 0x10000 ? 2 : 1;
            if (units > st.maxUnits) return size.y;
            pen += f.kerning(prev, cp);
            const Glyph& g = f.glyph(cp);
            if (g.w > 0) painter_->drawMask(g.mask.data(), g.w, g.h, pen + g.offsetX, lineTop + g.offsetY, color);
            pen += g.advance;
            prev = cp;
        }
        // The break itself (newline or the space a wrap consumed) counts as text too.
        units += li.next - li.end;
        ++lineIndex;
        if (li.next >= s.size() && li.end >= s.size()) break;
        i = li.next;
    }
    return size.y;
}

void DrawContext::setCamera(Vector2 center, float halfHeight) {
    camCenter_ = center;
    ppu_ = halfHeight > 0.f ? static_cast<float>(height()) / (2.f * halfHeight) : 0.f;
}

Vector2 DrawContext::worldToScreen(Vector2 w) const {
    return {(w.x - camCenter_.x) * ppu_ + static_cast<float>(width()) * 0.5f,
            (w.y - camCenter_.y) * ppu_ + static_cast<float>(height()) * 0.5f};
}

Rect DrawContext::worldView() const {
    if (ppu_ <= 0.f) return {};
    const float hw = static_cast<float>(width()) * 0.5f / ppu_, hh = static_cast<float>(height()) * 0.5f / ppu_;
    return {camCenter_.x - hw, camCenter_.y - hh, hw * 2.f, hh * 2.f};
}

void DrawContext::drawSpriteWorld(const Sprite& s, const Affine2& w, Color tint, bool flipX, bool flipY,
                                  Material material, const Sprite* passthrough, float glintPhase) {
    const SpriteAsset* a = s.asset();
    if (!a || ppu_ <= 0.f) return;
    const float k = 1.f / a->pixelsPerUnit;
    const float ws = static_cast<float>(a->width) * k, hs = static_cast<float>(a->height) * k;
    const float px0 = a->pivot.x * ws, py0 = (1.f - a->pivot.y) * hs;
    const float fx = flipX ? -1.f : 1.f, fy = flipY ? -1.f : 1.f;
    const float W2 = static_cast<float>(width()) * 0.5f, H2 = static_cast<float>(height()) * 0.5f;
    PixelMap m;
    m.a = ppu_ * w.a * fx * k;
    m.c = -ppu_ * w.c * fy * k;
    m.b = -ppu_ * w.b * fx * k;
    m.d = ppu_ * w.d * fy * k;
    m.tx = ppu_ * (w.a * fx * -px0 + w.c * fy * py0) + ppu_ * (w.tx - camCenter_.x) + W2;
    m.ty = -ppu_ * (w.b * fx * -px0 + w.d * fy * py0) - ppu_ * (w.ty - camCenter_.y) + H2;
    drawMapped(s, m, rgbOf(tint), alphaOf(tint), material, passthrough, glintPhase);
}

void DrawContext::fillRectWorld(Rect r, Color c) {
    const Vector2 a = worldToScreen(r.min()), b = worldToScreen(r.max());
    fillRect({a.x, a.y, b.x - a.x, b.y - a.y}, c);
}

}  // namespace eng
