// The software rasteriser: draws Images, glyph masks and filled rectangles into a frame Image
// (pixel coordinates, origin top-left, y down) through a clip rectangle. It allocates nothing,
// so a frame costs only the pixels it touches.
//
// It can also record a frame instead of drawing it: each call becomes a PaintOp naming the pixels
// it may touch and a hash of everything its result depends on, and replay() then draws the ops
// limited to a few rectangles (those whose ops differ from the last frame's: FrameDamage). Within
// those rectangles the pixels are exactly those drawing the whole frame would give.
#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

namespace eng {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    IntRect intersect(const IntRect& o) const;
    bool operator==(const IntRect&) const = default;
};

// Source pixel -> destination pixel map (x' = a x + c y + tx, y' = b x + d y + ty).
struct PixelMap {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
};

// One recorded drawing call. The pictures it reads must outlive the replay (the frame's).
struct PaintOp {
    enum class Kind : uint8_t { Clear, Fill, Blit, BlitMapped, Mask, Glint };
    Kind kind = Kind::Fill;
    IntRect clip;    // the clip when it was recorded
    IntRect bounds;  // the pixels it may touch (inside clip)
    uint64_t hash = 0;
    const Image* image = nullptr;
    const uint8_t* mask = nullptr;
    IntRect rect;  // Fill: the rectangle; Blit, Mask, Glint: x, y and size; BlitMapped: the source rectangle
    PixelMap map;
    uint32_t color = 0;  // Clear: the colour; Fill and Mask: premultiplied; BlitMapped: the RGB tint
    uint32_t alpha = 255;
    float center = 0.f, halfWidth = 0.f;  // Glint

    // Folds v into the hash h; every bit of either reaches every bit of the result, so two
    // frames' op lists that differ anywhere give different hashes.
    static uint64_t mix(uint64_t h, uint64_t v) {
        uint64_t x = h ^ (v * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ull;
        x ^= x >> 33;
        return x;
    }
};

class Painter {
public:
    explicit Painter(Image& target);
    // Records the calls into ops (cleared first) instead of drawing them.
    Painter(Image& target, std::vector<PaintOp>& ops);

    Image& target() { return *target_; }
    int width() const { return target_->width(); }
    int height() const { return target_->height(); }

    // Restricts drawing to r (intersected with the frame).
    void setClip(IntRect r);
    void resetClip();
    IntRect clip() const { return clip_; }

    // Fills the whole frame (ignores the clip) with an opaque colour.
    void clear(uint32_t argb);
    // The same, left until the next drawing: skipped when that drawing is an opaque picture
    // covering the whole frame (a backdrop), which would overwrite every cleared pixel.
    void clearUnlessCovered(uint32_t argb);
    // Does a clear still pending; call before reading the frame.
    void finish() { settle(); }
    // Blends a premultiplied colour over a rectangle.
    void fillRect(IntRect r, uint32_t premul);
    // Draws src unscaled with its top-left at (x, y), its alpha times alpha/255.
    void blit(const Image& src, int x, int y, uint32_t alpha = 255);
    // Draws the source rectangle srcRect of src through an arbitrary map (rotation, scale,
    // mirroring), sampling the nearest pixel, tinted by an RGB tint and alpha/255.
    void blitMapped(const Image& src, IntRect srcRect, const PixelMap& m, uint32_t tintRgb, uint32_t alpha);
    // Draws an 8-bit coverage mask (pitch = mw) at (x, y) in a premultiplied colour.
    void drawMask(const uint8_t* mask, int mw, int mh, int x, int y, uint32_t premul);
    // Adds a diagonal band of light over the opaque parts of src drawn at (x, y): the crystal glint.
    // center is the band's position along x + y / 2 in src pixels, halfWidth its half width.
    void glint(const Image& src, int x, int y, float center, float halfWidth, uint32_t strength);

    // Draws recorded ops into the target, each limited to the part of area it touches.
    static void replay(Image& target, const std::vector<PaintOp>& ops, IntRect area);
    // The same for several areas in turn; bounds is scratch (the ops' bounds, packed together so
    // that finding each area's ops reads little memory).
    static void replay(Image& target, const std::vector<PaintOp>& ops, const std::vector<IntRect>& areas,
                       std::vector<IntRect>& bounds);

private:
    void settle() {
        if (pendingClear_) {
            pendingClear_ = false;
            clear(clearColor_);
        }
    }
    bool covers(const Image& src, int x, int y, uint32_t alpha) const;
    // An op of that kind over rect, under the current clip.
    PaintOp opOver(PaintOp::Kind kind, IntRect rect) const;
    // Draws op now, or records it.
    void submit(PaintOp& op);
    // Draws op's pixels inside scissor (the op's own clip already applied to its bounds).
    static void run(Image& target, const PaintOp& op, IntRect scissor);

    Image* target_;
    std::vector<PaintOp>* ops_ = nullptr;
    IntRect clip_;
    bool pendingClear_ = false;
    uint32_t clearColor_ = 0;
};

}  // namespace eng
