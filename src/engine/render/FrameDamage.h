// Which parts of a frame must be drawn again. The frame is cut into square tiles, and each tile
// keeps the list of the recorded ops that touch it, in drawing order, with a hash of that list.
// A tile whose hash is the one it had last frame would come out with exactly the pixels it
// already has. In one that differs, the ops that came or went (a sprite that moved is one that
// went and one that came) are found; when the others kept their order, only the pixels under
// those ops can differ, so only those are drawn again (and sent to the display). A match moves a
// ball, a paddle and a few sparks over a still field: most of its frame is never touched again.
//
// The rectangles may overlap: every pixel's first op overwrites it whole (the clear, or an opaque
// backdrop covering the frame), so drawing a pixel twice gives it the same value.
#pragma once

#include "engine/render/Painter.h"

#include <cstdint>
#include <vector>

namespace eng {

class FrameDamage {
public:
    static constexpr int kTile = 32;
    // Past this many rectangles each tile row's changes go as one span.
    static constexpr int kMaxRects = 128;

    // Compares this frame's ops with the last frame's; the rectangles (frame pixels) to draw
    // again, none when nothing changed. A new size, or a forgotten last frame, is all of it.
    const std::vector<IntRect>& update(const std::vector<PaintOp>& ops, int width, int height);
    // The next update draws everything (what the frame holds is no longer the last frame).
    void invalidate() { valid_ = false; }
    // Share of the frame's pixels in the last update's rectangles (benchmarks, logs).
    double lastShare() const { return share_; }

private:
    struct Entry {
        uint64_t hash;
        IntRect bounds;
        bool solid;  // sets every pixel of its bounds whatever lies under them
    };
    // Every tile's ops, in order: tile t's are entries[start[t] .. start[t + 1]).
    struct Tiles {
        std::vector<uint32_t> start;
        std::vector<Entry> entries;
        std::vector<uint64_t> hash;
    };
    void build(const std::vector<PaintOp>& ops, Tiles& t);
    // The part of tile t whose pixels may differ from last frame's.
    IntRect changedPart(size_t t, IntRect tile);
    void merge();
    void spans();

    int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
    bool valid_ = false;
    Tiles now_, last_;
    std::vector<uint32_t> count_;
    std::vector<IntRect> parts_;  // per tile row: the changed part of each tile (empty: none)
    std::vector<IntRect> rects_;
    // Scratch of changedPart: the two lists' hashes with their places, and which were matched.
    std::vector<std::pair<uint64_t, uint32_t>> a_, b_;
    std::vector<uint8_t> keptA_, keptB_;
    double share_ = 1.0;
};

}  // namespace eng
