// Which parts of a frame must be drawn again. The frame is cut into square tiles; each tile gets
// a hash of the recorded ops that touch it, in drawing order. A tile whose hash is the one it had
// last frame would come out with exactly the pixels it already has, so only the others are drawn
// (and sent to the display). A match moves a ball, a paddle and a few sparks over a still field:
// most of its frame is never touched again.
#pragma once

#include "engine/render/Painter.h"

#include <cstdint>
#include <vector>

namespace eng {

class FrameDamage {
public:
    static constexpr int kTile = 32;
    // Past this many rectangles each tile row's changes go as one span.
    static constexpr int kMaxRects = 48;

    // Compares this frame's ops with the last frame's; the rectangles (frame pixels) to draw
    // again, none when nothing changed. A new size, or a forgotten last frame, is all of it.
    const std::vector<IntRect>& update(const std::vector<PaintOp>& ops, int width, int height);
    // The next update draws everything (what the frame holds is no longer the last frame).
    void invalidate() { valid_ = false; }
    // Share of the frame's pixels in the last update's rectangles (benchmarks, logs).
    double lastShare() const { return share_; }

private:
    void collect();

    int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
    bool valid_ = false;
    std::vector<uint64_t> now_, last_;
    std::vector<uint8_t> dirty_;
    std::vector<IntRect> rects_;
    double share_ = 1.0;
};

}  // namespace eng
