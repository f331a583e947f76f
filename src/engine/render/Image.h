// A premultiplied ARGB8888 picture with a table of its non-transparent runs per row, so drawing
// skips empty pixels and copies opaque ones without blending. Sprites, glyph masks and the frame
// itself are Images; every pixel we put on screen goes through one.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelRun {
    uint16_t x;       // first pixel of the run in its row
    uint16_t len;     // pixels in the run
    uint8_t opaque;   // 1 when every pixel of the run has alpha 255
};

class Image {
public:
    Image() = default;
    Image(int w, int h) { resize(w, h); }
    // A copy owns its pixels, even of a picture that borrows them.
    Image(const Image& o);
    Image& operator=(const Image& o);
    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;

    // Uses w x h pixels (rows of w, contiguous) that someone else owns and keeps alive, instead of
    // its own: the frame drawn straight into the window's surface. Contents are the owner's; runs
    // dropped. A later resize() makes it own its pixels again.
    void borrow(uint32_t* pixels, int w, int h);
    bool borrowed() const { return borrowed_ != nullptr; }

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    uint32_t* pixels() {
        stamp_ = 0;
        return data();
    }
    const uint32_t* pixels() const { return data(); }
    uint32_t* row(int y) {
        stamp_ = 0;
        return data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
    }
    const uint32_t* row(int y) const { return data() + static_cast<size_t>(y) * static_cast<size_t>(w_); }
    uint32_t at(int x, int y) const { return data()[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)]; }

    // Resizes (contents undefined afterwards, runs dropped); keeps the buffer when it is big enough.
    void resize(int w, int h);
    // Recomputes the run table from the pixels; call after changing them.
    void buildRuns();
    bool hasRuns() const { return !rowStart_.empty(); }
    // Every pixel has alpha 255 (known once the runs are built).
    bool opaque() const { return opaque_; }
    // Runs of row y: [begin, end).
    const PixelRun* runsBegin(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y)]; }
    const PixelRun* runsEnd(int y) const { return runs_.data() + rowStart_[static_cast<size_t>(y) + 1]; }
    size_t byteSize() const { return px_.capacity() * 4 + runs_.capacity() * sizeof(PixelRun); }
    // A number naming these pixels: it changes whenever they may have changed (any writable
    // access, a resize, new runs) and no other picture ever has it, so a frame can tell that what
    // it draws is what it drew last time. Read on the thread that draws.
    uint64_t stamp() const {
        if (stamp_ == 0) stamp_ = nextStamp();
        return stamp_;
    }

    // Loads a PNG (or any SDL_image format) and premultiplies it; false with a reason on failure.
    bool loadFile(const std::string& path, std::string& error);
    // The size of a PNG file from its header, without decoding it; false when it is no PNG.
    static bool pngSize(const std::string& path, int& w, int& h);
    // Straight-alpha ARGB8888 copy written as PNG; false with a reason on failure.
    bool savePng(const std::string& path, std::string& error) const;

    // This image resampled to w x h (tent filter widened when shrinking), optionally mirrored,
    // multiplied by an RGB tint (0xRRGGBB) and an alpha (0-255); runs built.
    void resampleInto(Image& out, int w, int h, bool flipX, bool flipY, uint32_t tintRgb = 0xffffffu,
                      uint32_t alpha = 255) const;

private:
    static uint64_t nextStamp();
    uint32_t* data() { return borrowed_ ? borrowed_ : px_.data(); }
    const uint32_t* data() const { return borrowed_ ? borrowed_ : px_.data(); }

    int w_ = 0;
    int h_ = 0;
    std::vector<uint32_t> px_;
    uint32_t* borrowed_ = nullptr;
    std::vector<uint32_t> rowStart_;
    std::vector<PixelRun> runs_;
    bool opaque_ = false;
    mutable uint64_t stamp_ = 0;
};

// Pixel helpers shared by the rasteriser.
namespace px {
inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
// Premultiplied pixel of a colour (channels clamped to [0, 1]).
inline uint32_t fromColor(Color c) {
    const float a = mathf::clamp01(c.a);
    auto ch = [&](float v) { return static_cast<uint32_t>(mathf::clamp01(v) * a * 255.f + 0.5f); };
    return pack(static_cast<uint32_t>(a * 255.f + 0.5f), ch(c.r), ch(c.g), ch(c.b));
}
// Every channel times f/255, rounded (two channels per multiply).
inline uint32_t scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00ff00ffu) * f + 0x00800080u;
    uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}
// Premultiplied source over destination.
inline uint32_t over(uint32_t d, uint32_t s) { return s + scale(d, 255u - (s >> 24)); }
// Red, green and blue times an RGB tint (0xRRGGBB), alpha unchanged.
inline uint32_t tint(uint32_t p, uint32_t t) {
    auto mul = [](uint32_t a, uint32_t b) { uint32_t x = a * b + 128u; return (x + (x >> 8)) >> 8; };
    return (p & 0xff000000u) | (mul((p >> 16) & 255u, (t >> 16) & 255u) << 16) |
           (mul((p >> 8) & 255u, (t >> 8) & 255u) << 8) | mul(p & 255u, t & 255u);
}
// Saturating per-channel add.
inline uint32_t add(uint32_t d, uint32_t s) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        uint32_t v = ((d >> sh) & 255u) + ((s >> sh) & 255u);
        out |= (v > 255u ? 255u : v) << sh;
    }
    return out;
}
}  // namespace px

}  // namespace eng
