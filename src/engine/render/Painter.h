// The software rasteriser: draws Images, glyph masks and filled rectangles into a frame Image
// (pixel coordinates, origin top-left, y down) through a clip rectangle. It allocates nothing,
// so a frame costs only the pixels it touches.
#pragma once

#include "engine/render/Image.h"

#include <cstdint>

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

class Painter {
public:
    explicit Painter(Image& target);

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

private:
    void settle() {
        if (pendingClear_) {
            pendingClear_ = false;
            clear(clearColor_);
        }
    }
    bool covers(const Image& src, int x, int y, uint32_t alpha) const;

    Image* target_;
    IntRect clip_;
    bool pendingClear_ = false;
    uint32_t clearColor_ = 0;
};

}  // namespace eng
