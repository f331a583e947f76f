#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace eng {

const std::vector<IntRect>& FrameDamage::update(const std::vector<PaintOp>& ops, int width, int height) {
    if (width != w_ || height != h_) {
        w_ = std::max(0, width);
        h_ = std::max(0, height);
        cols_ = (w_ + kTile - 1) / kTile;
        rows_ = (h_ + kTile - 1) / kTile;
        valid_ = false;
    }
    const size_t n = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    now_.assign(n, 0x2545f4914f6cdd1dull);
    for (const PaintOp& op : ops) {
        const IntRect b = op.bounds.intersect({0, 0, w_, h_});
        if (b.empty()) continue;
        const int c0 = b.x / kTile, c1 = (b.x + b.w - 1) / kTile;
        const int r0 = b.y / kTile, r1 = (b.y + b.h - 1) / kTile;
        for (int r = r0; r <= r1; ++r) {
            uint64_t* row = now_.data() + static_cast<size_t>(r) * static_cast<size_t>(cols_);
            for (int c = c0; c <= c1; ++c) row[c] = PaintOp::mix(row[c], op.hash);
        }
    }
    dirty_.resize(n);
    for (size_t i = 0; i < n; ++i) dirty_[i] = !valid_ || last_.size() != n || now_[i] != last_[i];
    std::swap(now_, last_);
    valid_ = true;
    collect();
    return rects_;
}

void FrameDamage::collect() {
    rects_.clear();
    // Runs of changed tiles along each row; a run with exactly the span of one in the row above
    // lengthens that rectangle instead of starting one.
    for (int r = 0; r < rows_; ++r) {
        const size_t before = rects_.size();
        const uint8_t* row = dirty_.data() + static_cast<size_t>(r) * static_cast<size_t>(cols_);
        const int y = r * kTile, h = std::min(kTile, h_ - y);
        for (int c = 0; c < cols_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            const int a = c;
            while (c < cols_ && row[c]) ++c;
            const int x = a * kTile, w = std::min(c * kTile, w_) - x;
            bool grown = false;
            for (size_t i = 0; i < before && !grown; ++i) {
                IntRect& o = rects_[i];
                if (o.x == x && o.w == w && o.y + o.h == y) {
                    o.h += h;
                    grown = true;
                }
            }
            if (!grown) rects_.push_back({x, y, w, h});
        }
    }
    if (rects_.size() > kMaxRects) {
        // Too many pieces: one span per tile row, from its first changed tile to its last.
        rects_.clear();
        for (int r = 0; r < rows_; ++r) {
            const uint8_t* row = dirty_.data() + static_cast<size_t>(r) * static_cast<size_t>(cols_);
            int a = -1, b = -1;
            for (int c = 0; c < cols_; ++c) {
                if (row[c]) {
                    if (a < 0) a = c;
                    b = c + 1;
                }
            }
            if (a < 0) continue;
            const int y = r * kTile, x = a * kTile;
            const IntRect span{x, y, std::min(b * kTile, w_) - x, std::min(kTile, h_ - y)};
            if (!rects_.empty() && rects_.back().x == span.x && rects_.back().w == span.w && rects_.back().y + rects_.back().h == y) {
                rects_.back().h += span.h;
            } else {
                rects_.push_back(span);
            }
        }
    }
    size_t px = 0;
    for (const IntRect& o : rects_) px += static_cast<size_t>(o.w) * static_cast<size_t>(o.h);
    share_ = w_ > 0 && h_ > 0 ? static_cast<double>(px) / (static_cast<double>(w_) * static_cast<double>(h_)) : 0.0;
}

}  // namespace eng
