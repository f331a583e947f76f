/*
 * Turns drawing calls into PaintOps and puts their pixels down. The drawing calls settle any
 * pending clear, drop work that can show nothing, and build an op whose bounds are already cut to
 * the clip. submit() then either draws the op at once over the whole frame or hashes it and
 * appends it to the op list. replay() later draws such a list limited to given areas. Both ways
 * end in run(), so a recorded frame and a direct one share the same pixel code.
 */
#include "engine/render/Painter.h"

#include "engine/render/PixelSpan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

// Disjoint rectangles give width or height 0, not a negative size: {0,0,10,10} with {20,0,5,5} has
// x0 = 20 and x1 = 10, so w = 0 and empty() holds.
IntRect IntRect::intersect(const IntRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {
// Opaque runs at least this long are copied; shorter ones blend with the soft edges they touch.
constexpr int kCopiedRun = 64;
uint64_t mix(uint64_t h, uint64_t v) { return PaintOp::mix(h, v); }
uint64_t mixRect(uint64_t h, const IntRect& r) {
    // The inner cast to uint32_t keeps a negative coordinate to its own 32 bits; widened directly,
    // its sign bits would overwrite the other half of the word.
    h = mix(h, static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y));
    return mix(h, static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32 | static_cast<uint32_t>(r.h));
}
// The float's exact bit pattern, returned as 64 bits so that callers can shift it into the upper
// half of a word.
uint64_t bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
// Everything an op's pixels depend on, the pictures by their stamps.
uint64_t hashOf(const PaintOp& op) {
    uint64_t h = mix(0x51ed270b27b5c3a1ull, static_cast<uint64_t>(op.kind));
    h = mixRect(h, op.clip);
    h = mixRect(h, op.rect);
    h = mix(h, static_cast<uint64_t>(op.color) << 32 | op.alpha);
    // The stamp stands for the pixels, so an image changed in place gives a new hash even though
    // its address is the same.
    if (op.image) h = mix(h, op.image->stamp());
    if (op.mask) h = mix(h, reinterpret_cast<uintptr_t>(op.mask));
    if (op.kind == PaintOp::Kind::BlitMapped) {
        h = mix(h, bits(op.map.a) << 32 | bits(op.map.b));
        h = mix(h, bits(op.map.c) << 32 | bits(op.map.d));
        h = mix(h, bits(op.map.tx) << 32 | bits(op.map.ty));
    }
    if (op.kind == PaintOp::Kind::Glint) h = mix(h, bits(op.center) << 32 | bits(op.halfWidth));
    return h;
}
}  // namespace

Painter::Painter(Image& target) : target_(&target) { resetClip(); }

Painter::Painter(Image& target, std::vector<PaintOp>& ops) : target_(&target), ops_(&ops) {
    // Clearing a vector keeps its capacity, so a list reused from frame to frame stops allocating
    // once it has grown enough.
    ops.clear();
    resetClip();
}

// Cutting the clip to the frame here is what keeps op bounds, and so the writes in run(), inside
// the target.
void Painter::setClip(IntRect r) { clip_ = r.intersect({0, 0, width(), height()}); }
void Painter::resetClip() { clip_ = {0, 0, width(), height()}; }

PaintOp Painter::opOver(PaintOp::Kind kind, IntRect rect) const {
    PaintOp op;
    op.kind = kind;
    op.clip = clip_;
    op.rect = rect;
    op.bounds = rect.intersect(clip_);
    return op;
}

// Ops with empty bounds are neither drawn nor recorded, so a recorded list holds only ops that
// touch the frame. The hash is worked out only when recording, as direct drawing has no use for
// it.
void Painter::submit(PaintOp& op) {
    if (op.bounds.empty()) return;
    if (ops_) {
        op.hash = hashOf(op);
        ops_->push_back(op);
    } else {
        run(*target_, op, {0, 0, width(), height()});
    }
}

void Painter::replay(Image& target, const std::vector<PaintOp>& ops, IntRect area) {
    area = area.intersect({0, 0, target.width(), target.height()});
    if (area.empty()) return;
    // List order is drawing order; blending depends on what lies beneath, so the ops can't be
    // reordered.
    for (const PaintOp& op : ops) {
        if (!op.bounds.intersect(area).empty()) run(target, op, area);
    }
}

void Painter::replay(Image& target, const std::vector<PaintOp>& ops, const std::vector<IntRect>& areas,
                     std::vector<IntRect>& bounds) {
    if (areas.empty()) return;
    bounds.resize(ops.size());
    for (size_t i = 0; i < ops.size(); ++i) bounds[i] = ops[i].bounds;
    const IntRect frame{0, 0, target.width(), target.height()};
    // Each area runs through the whole list again from its first op. Ops blend over what the
    // target already holds, so an area comes out independent of its old contents only where a
    // Clear or an opaque op lies beneath the rest.
    for (IntRect area : areas) {
        area = area.intersect(frame);
        if (area.empty()) continue;
        const int ax1 = area.x + area.w, ay1 = area.y + area.h;
        for (size_t i = 0; i < bounds.size(); ++i) {
            const IntRect& b = bounds[i];
            // Half-open overlap test, so rectangles that merely touch don't count: an area with x
            // = 10 and w = 5 has ax1 = 15, and an op starting at 15 is skipped.
            if (b.x < ax1 && area.x < b.x + b.w && b.y < ay1 && area.y < b.y + b.h) run(target, ops[i], area);
        }
    }
}

void Painter::clear(uint32_t argb) {
    // Dropped first, because this clear replaces whatever clear was still waiting.
    pendingClear_ = false;
    PaintOp op;
    op.kind = PaintOp::Kind::Clear;
    // Bounds are set to the whole frame directly, not through opOver(), which would apply the
    // current clip.
    op.clip = op.bounds = {0, 0, width(), height()};
    op.color = argb | 0xff000000u;
    submit(op);
}

void Painter::clearUnlessCovered(uint32_t argb) {
    pendingClear_ = true;
    clearColor_ = argb;
}

// True only if the blit would overwrite every frame pixel. In an 800 x 600 frame, an opaque 820 x
// 600 picture at x = -10, y = 0 passes, since -10 + 820 = 810 reaches past 800. A narrower clip or
// any fading fails the test.
bool Painter::covers(const Image& src, int x, int y, uint32_t alpha) const {
    return alpha == 255 && src.opaque() && clip_ == IntRect{0, 0, width(), height()} && x <= 0 && y <= 0 &&
           x + src.width() >= width() && y + src.height() >= height();
}

void Painter::fillRect(IntRect r, uint32_t premul) {
    // Comes before the early return, so even an invisible fill carries out the pending clear.
    settle();
    if ((premul >> 24) == 0) return;
    PaintOp op = opOver(PaintOp::Kind::Fill, r);
    op.color = premul;
    submit(op);
}

void Painter::blit(const Image& src, int x, int y, uint32_t alpha) {
    // Must come before settle(), which would otherwise do the clear this picture makes needless.
    if (pendingClear_ && covers(src, x, y, alpha)) pendingClear_ = false;
    settle();
    // An image whose runs haven't been built draws nothing here; run() walks the run table and has
    // no other path for a Blit.
    if (alpha == 0 || src.empty() || !src.hasRuns()) return;
    PaintOp op = opOver(PaintOp::Kind::Blit, {x, y, src.width(), src.height()});
    op.image = &src;
    op.alpha = alpha;
    submit(op);
}

void Painter::blitMapped(const Image& src, IntRect srcRect, const PixelMap& m, uint32_t tintRgb, uint32_t alpha) {
    settle();
    if (alpha == 0 || src.empty()) return;
    srcRect = srcRect.intersect({0, 0, src.width(), src.height()});
    if (srcRect.empty()) return;
    const float det = m.a * m.d - m.b * m.c;
    // A map that flattens the picture to a line or point has no inverse, and run() divides by this
    // determinant. A uniform scale of 1e-5 gives 1e-10 and is dropped.
    if (std::fabs(det) < 1e-9f) return;
    // Destination bounds of the mapped source rectangle.
    const float sx[4] = {static_cast<float>(srcRect.x), static_cast<float>(srcRect.x + srcRect.w),
                         static_cast<float>(srcRect.x + srcRect.w), static_cast<float>(srcRect.x)};
    const float sy[4] = {static_cast<float>(srcRect.y), static_cast<float>(srcRect.y),
                         static_cast<float>(srcRect.y + srcRect.h), static_cast<float>(srcRect.y + srcRect.h)};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are mapped because rotation or mirroring can make any of them the extreme.
    // With a = -2, c = 0 and tx = 100, source columns 0 to 10 land on 100 down to 80, giving minX
    // = 80 and maxX = 100.
    for (int i = 0; i < 4; ++i) {
        const float X = m.a * sx[i] + m.c * sy[i] + m.tx;
        const float Y = m.b * sx[i] + m.d * sy[i] + m.ty;
        minX = std::min(minX, X); maxX = std::max(maxX, X);
        minY = std::min(minY, Y); maxY = std::max(maxY, Y);
    }
    if (maxX < -1e6f || minX > 1e6f || maxY < -1e6f || minY > 1e6f) return;
    // Rounded outwards so that partly covered edge pixels are included: 10.2 to 20.1 becomes x =
    // 10, w = 11. run() tests each pixel centre and leaves out those that miss the source.
    const IntRect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                      static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                      static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))};
    // Built by hand because rect holds the source rectangle here, while the bounds come from the
    // mapped box.
    PaintOp op;
    op.kind = PaintOp::Kind::BlitMapped;
    op.clip = clip_;
    op.rect = srcRect;
    op.bounds = box.intersect(clip_);
    op.image = &src;
    op.map = m;
    op.color = tintRgb;
    op.alpha = alpha;
    submit(op);
}

void Painter::drawMask(const uint8_t* mask, int mw, int mh, int x, int y, uint32_t premul) {
    settle();
    if ((premul >> 24) == 0) return;
    PaintOp op = opOver(PaintOp::Kind::Mask, {x, y, mw, mh});
    // Only the pointer is kept, so when recording, the mask must stay alive until the replay is
    // done.
    op.mask = mask;
    op.color = premul;
    submit(op);
}

void Painter::glint(const Image& src, int x, int y, float center, float halfWidth, uint32_t strength) {
    settle();
    if (src.empty() || strength == 0 || halfWidth <= 0.f) return;
    PaintOp op = opOver(PaintOp::Kind::Glint, {x, y, src.width(), src.height()});
    op.image = &src;
    op.alpha = strength;
    op.center = center;
    op.halfWidth = halfWidth;
    submit(op);
}

void Painter::run(Image& target, const PaintOp& op, IntRect scissor) {
    const IntRect c = op.bounds.intersect(scissor);
    if (c.empty()) return;
    switch (op.kind) {
    case PaintOp::Kind::Clear:
        for (int y = c.y; y < c.y + c.h; ++y) std::fill_n(target.row(y) + c.x, c.w, op.color);
        return;
    case PaintOp::Kind::Fill: {
        const bool opaque = (op.color >> 24) == 255;
        for (int y = c.y; y < c.y + c.h; ++y) {
            uint32_t* d = target.row(y) + c.x;
            if (opaque) {
                std::fill(d, d + c.w, op.color);
            } else {
                px::overColorSpan(d, op.color, c.w);
            }
        }
        return;
    }
    case PaintOp::Kind::Blit: {
        const Image& src = *op.image;
        const int x = op.rect.x, y = op.rect.y;
        const uint32_t alpha = op.alpha;
        // Run positions are source columns, so the visible range is moved into source space once
        // rather than moving each run.
        const int cx0 = c.x - x, cx1 = c.x + c.w - x;  // visible source columns [cx0, cx1)
        for (int sy = c.y - y; sy < c.y + c.h - y; ++sy) {
            const uint32_t* s = src.row(sy);
            uint32_t* d = target.row(sy + y) + x;
            for (const PixelRun* r = src.runsBegin(sy), *e = src.runsEnd(sy); r != e; ++r) {
                const int start = r->x;
                // Runs are taken left to right, so nothing later in the row can be visible either.
                if (start >= cx1) break;
                int end = r->x + r->len;
                bool copy = false;
                if (alpha != 255) {
                    // Faded, opaque and translucent pixels blend alike: touching runs go as one.
                    while (r + 1 != e && r[1].x == end) end += (++r)->len;
                } else if (r->opaque && r->len >= kCopiedRun) {
                    copy = true;
                } else {
                    // A soft edge and the short opaque stretch beside it blend as one: over() of
                    // an opaque pixel is that pixel, and one wide blend costs less than a copy
                    // between two blends of a pixel or two. Long opaque runs are copied.
                    while (r + 1 != e && r[1].x == end && !(r[1].opaque && r[1].len >= kCopiedRun)) end += (++r)->len;
                }
                const int a = std::max(start, cx0);
                const int b = std::min(end, cx1);
                if (a >= b) continue;
                if (alpha != 255) {
                    px::overScaledSpan(d + a, s + a, b - a, alpha);
                } else if (copy) {
                    std::memcpy(d + a, s + a, static_cast<size_t>(b - a) * 4);
                } else {
                    px::overSpan(d + a, s + a, b - a);
                }
            }
        }
        return;
    }
    case PaintOp::Kind::BlitMapped: {
        const Image& src = *op.image;
        const PixelMap& m = op.map;
        const float det = m.a * m.d - m.b * m.c;
        // Inverse map: destination pixel centre -> source coordinates.
        const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
        const float u0 = static_cast<float>(op.rect.x), v0 = static_cast<float>(op.rect.y);
        const float u1 = static_cast<float>(op.rect.x + op.rect.w), v1 = static_cast<float>(op.rect.y + op.rect.h);
        const bool plainTint = (op.color & 0xffffffu) == 0xffffffu;
        const bool upright = m.b == 0.f && m.c == 0.f;
        // Each row steps from the op's own left edge, whatever the scissor, so a part drawn alone
        // samples exactly the pixels the whole would.
        const int x0 = op.bounds.x;
        for (int y = c.y; y < c.y + c.h; ++y) {
            const float py = static_cast<float>(y) + 0.5f - m.ty;
            const float fx = static_cast<float>(x0) + 0.5f - m.tx;
            float u = ia * fx + ic * py;
            float v = ib * fx + id * py;
            uint32_t* d = target.row(y);
            int x = x0;
            // Stepped by repeated addition rather than one multiplication, because float rounding
            // would differ and a partial redraw could pick other source pixels than the full one.
            for (; x < c.x; ++x) {
                u += ia;
                v += ib;
            }
            if (upright) {
                // Unrotated: v stays put along the row, so the row is one source row.
                if (v < v0 || v >= v1) continue;
                const uint32_t* row = src.row(static_cast<int>(v));
                // At double size with tx = 0, ia is 0.5 and u runs 0.25, 0.75, 1.25, 1.75, so
                // source columns 0, 0, 1, 1 are read. A mirrored map just has a negative ia.
                for (; x < c.x + c.w; ++x, u += ia) {
                    if (u < u0 || u >= u1) continue;
                    // The cast truncates, which equals rounding down here since u is at least u0,
                    // and u0 is never negative after srcRect was cut to the image.
                    uint32_t s = row[static_cast<int>(u)];
                    const uint32_t a = s >> 24;
                    if (a == 0) continue;
                    if (a == 255 && plainTint && op.alpha == 255) {
                        d[x] = s;  // what over() gives for an opaque pixel
                        continue;
                    }
                    if (!plainTint) s = px::tint(s, op.color);
                    // Pixels are premultiplied, so fading scales all four channels, not alpha
                    // alone.
                    if (op.alpha != 255) s = px::scale(s, op.alpha);
                    d[x] = px::over(d[x], s);
                }
                continue;
            }
            // With rotation or skew both u and v change along the row, so each pixel looks up its
            // own source row.
            for (; x < c.x + c.w; ++x, u += ia, v += ib) {
                if (u < u0 || v < v0 || u >= u1 || v >= v1) continue;
                uint32_t s = src.at(static_cast<int>(u), static_cast<int>(v));
                if ((s >> 24) == 0) continue;
                if (!plainTint) s = px::tint(s, op.color);
                if (op.alpha != 255) s = px::scale(s, op.alpha);
                d[x] = px::over(d[x], s);
            }
        }
        return;
    }
    case PaintOp::Kind::Mask: {
        const int x = op.rect.x, y = op.rect.y, mw = op.rect.w;
        for (int yy = c.y; yy < c.y + c.h; ++yy) {
            // Skips the mask rows and columns cut off by the clip; rows are mw bytes apart however
            // little of each is drawn.
            const uint8_t* m = op.mask + static_cast<size_t>(yy - y) * static_cast<size_t>(mw) + (c.x - x);
            px::overMaskSpan(target.row(yy) + c.x, m, op.color, c.w);
        }
        return;
    }
    case PaintOp::Kind::Glint: {
        const Image& src = *op.image;
        const int x = op.rect.x, y = op.rect.y;
        for (int sy = c.y - y; sy < c.y + c.h - y; ++sy) {
            // The band is x + y/2 in [center - hw, center + hw]: a slanted stripe.
            const float rowC = op.center - static_cast<float>(sy) * 0.5f;
            const int bx0 = std::max(c.x - x, static_cast<int>(std::floor(rowC - op.halfWidth)));
            const int bx1 = std::min(c.x + c.w - x, static_cast<int>(std::ceil(rowC + op.halfWidth)));
            if (bx0 >= bx1) continue;
            const uint32_t* s = src.row(sy);
            uint32_t* d = target.row(sy + y) + x;
            for (int i = bx0; i < bx1; ++i) {
                const uint32_t a = s[i] >> 24;
                if (a == 0) continue;
                const float t = 1.f - std::fabs((static_cast<float>(i) - rowC) / op.halfWidth);
                // Rounding the band outwards can include a column just past its edge, where t is
                // negative and must not reach the unsigned cast below.
                if (t <= 0.f) continue;
                // Light fades linearly from the band's middle to its edges and follows the
                // picture's alpha: at strength 100 and t = 0.5, an opaque pixel gets 50 and one of
                // alpha 128 gets 25.
                const uint32_t k = static_cast<uint32_t>(t * static_cast<float>(op.alpha) * static_cast<float>(a) / 255.f);
                // The added alpha is 0, so the target's own alpha stays as it was while the
                // colours brighten up to 255.
                d[i] = px::add(d[i], px::pack(0, k, k, k));
            }
        }
        return;
    }
    }
}

}  // namespace eng
