#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

IntRect IntRect::intersect(const IntRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Painter::Painter(Image& target) : target_(&target) { resetClip(); }

void Painter::setClip(IntRect r) { clip_ = r.intersect({0, 0, width(), height()}); }
void Painter::resetClip() { clip_ = {0, 0, width(), height()}; }

void Painter::clear(uint32_t argb) {
    pendingClear_ = false;
    uint32_t* p = target_->pixels();
    std::fill(p, p + static_cast<size_t>(width()) * static_cast<size_t>(height()), argb | 0xff000000u);
}

void Painter::clearUnlessCovered(uint32_t argb) {
    pendingClear_ = true;
    clearColor_ = argb;
}

bool Painter::covers(const Image& src, int x, int y, uint32_t alpha) const {
    return alpha == 255 && src.opaque() && clip_ == IntRect{0, 0, width(), height()} && x <= 0 && y <= 0 &&
           x + src.width() >= width() && y + src.height() >= height();
}

void Painter::fillRect(IntRect r, uint32_t premul) {
    settle();
    const IntRect c = r.intersect(clip_);
    if (c.empty() || (premul >> 24) == 0) return;
    const bool opaque = (premul >> 24) == 255;
    for (int y = c.y; y < c.y + c.h; ++y) {
        uint32_t* d = target_->row(y) + c.x;
        if (opaque) {
            std::fill(d, d + c.w, premul);
        } else {
            for (int i = 0; i < c.w; ++i) d[i] = px::over(d[i], premul);
        }
    }
}

void Painter::blit(const Image& src, int x, int y, uint32_t alpha) {
    if (pendingClear_ && covers(src, x, y, alpha)) pendingClear_ = false;
    settle();
    if (alpha == 0 || src.empty() || !src.hasRuns()) return;
    const IntRect c = IntRect{x, y, src.width(), src.height()}.intersect(clip_);
    if (c.empty()) return;
    const int cx0 = c.x - x, cx1 = c.x + c.w - x;  // visible source columns [cx0, cx1)
    for (int sy = c.y - y; sy < c.y + c.h - y; ++sy) {
        const uint32_t* s = src.row(sy);
        uint32_t* d = target_->row(sy + y) + x;
        for (const PixelRun* r = src.runsBegin(sy), *e = src.runsEnd(sy); r != e; ++r) {
            const int a = std::max<int>(r->x, cx0);
            const int b = std::min<int>(r->x + r->len, cx1);
            if (a >= b) continue;
            if (alpha == 255) {
                if (r->opaque) {
                    std::memcpy(d + a, s + a, static_cast<size_t>(b - a) * 4);
                } else {
                    for (int i = a; i < b; ++i) d[i] = px::over(d[i], s[i]);
                }
            } else {
                for (int i = a; i < b; ++i) d[i] = px::over(d[i], px::scale(s[i], alpha));
            }
        }
    }
}

void Painter::blitMapped(const Image& src, IntRect srcRect, const PixelMap& m, uint32_t tintRgb, uint32_t alpha) {
    settle();
    if (alpha == 0 || src.empty()) return;
    srcRect = srcRect.intersect({0, 0, src.width(), src.height()});
    if (srcRect.empty()) return;
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-9f) return;
    // Destination bounds of the mapped source rectangle.
    const float sx[4] = {static_cast<float>(srcRect.x), static_cast<float>(srcRect.x + srcRect.w),
                         static_cast<float>(srcRect.x + srcRect.w), static_cast<float>(srcRect.x)};
    const float sy[4] = {static_cast<float>(srcRect.y), static_cast<float>(srcRect.y),
                         static_cast<float>(srcRect.y + srcRect.h), static_cast<float>(srcRect.y + srcRect.h)};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const float X = m.a * sx[i] + m.c * sy[i] + m.tx;
        const float Y = m.b * sx[i] + m.d * sy[i] + m.ty;
        minX = std::min(minX, X); maxX = std::max(maxX, X);
        minY = std::min(minY, Y); maxY = std::max(maxY, Y);
    }
    if (maxX < -1e6f || minX > 1e6f || maxY < -1e6f || minY > 1e6f) return;
    const IntRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                      static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                      static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))};
    const IntRect c = box.intersect(clip_);
    if (c.empty()) return;
    // Inverse map: destination pixel centre -> source coordinates.
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    const float u0 = static_cast<float>(srcRect.x), v0 = static_cast<float>(srcRect.y);
    const float u1 = static_cast<float>(srcRect.x + srcRect.w), v1 = static_cast<float>(srcRect.y + srcRect.h);
    const bool plainTint = (tintRgb & 0xffffffu) == 0xffffffu;
    for (int y = c.y; y < c.y + c.h; ++y) {
        const float py = static_cast<float>(y) + 0.5f - m.ty;
        float fx = static_cast<float>(c.x) + 0.5f - m.tx;
        float u = ia * fx + ic * py;
        float v = ib * fx + id * py;
        uint32_t* d = target_->row(y);
        for (int x = c.x; x < c.x + c.w; ++x, u += ia, v += ib) {
            if (u < u0 || v < v0 || u >= u1 || v >= v1) continue;
            uint32_t s = src.at(static_cast<int>(u), static_cast<int>(v));
            if ((s >> 24) == 0) continue;
            if (!plainTint) s = px::tint(s, tintRgb);
            if (alpha != 255) s = px::scale(s, alpha);
            d[x] = px::over(d[x], s);
        }
    }
}

void Painter::drawMask(const uint8_t* mask, int mw, int mh, int x, int y, uint32_t premul) {
    settle();
    if ((premul >> 24) == 0) return;
    const IntRect c = IntRect{x, y, mw, mh}.intersect(clip_);
    if (c.empty()) return;
    for (int yy = c.y; yy < c.y + c.h; ++yy) {
        const uint8_t* m = mask + static_cast<size_t>(yy - y) * static_cast<size_t>(mw) - x;
        uint32_t* d = target_->row(yy);
        for (int xx = c.x; xx < c.x + c.w; ++xx) {
            const uint32_t cov = m[xx];
            if (cov == 0) continue;
            d[xx] = px::over(d[xx], cov == 255 ? premul : px::scale(premul, cov));
        }
    }
}

void Painter::glint(const Image& src, int x, int y, float center, float halfWidth, uint32_t strength) {
    settle();
    if (src.empty() || strength == 0 || halfWidth <= 0.f) return;
    const IntRect c = IntRect{x, y, src.width(), src.height()}.intersect(clip_);
    if (c.empty()) return;
    for (int sy = c.y - y; sy < c.y + c.h - y; ++sy) {
        // The band is x + y/2 in [center - hw, center + hw]: a slanted stripe.
        const float rowC = center - static_cast<float>(sy) * 0.5f;
        const int bx0 = std::max(c.x - x, static_cast<int>(std::floor(rowC - halfWidth)));
        const int bx1 = std::min(c.x + c.w - x, static_cast<int>(std::ceil(rowC + halfWidth)));
        if (bx0 >= bx1) continue;
        const uint32_t* s = src.row(sy);
        uint32_t* d = target_->row(sy + y) + x;
        for (int i = bx0; i < bx1; ++i) {
            const uint32_t a = s[i] >> 24;
            if (a == 0) continue;
            const float t = 1.f - std::fabs((static_cast<float>(i) - rowC) / halfWidth);
            if (t <= 0.f) continue;
            const uint32_t k = static_cast<uint32_t>(t * static_cast<float>(strength) * static_cast<float>(a) / 255.f);
            d[i] = px::add(d[i], px::pack(0, k, k, k));
        }
    }
}

}  // namespace eng
