#include "engine/render/FrameDamage.h"

#include <algorithm>

namespace eng {

namespace {
IntRect unite(const IntRect& a, const IntRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
size_t area(const IntRect& r) { return r.empty() ? 0 : static_cast<size_t>(r.w) * static_cast<size_t>(r.h); }
bool solid(const PaintOp& op) {
    switch (op.kind) {
    case PaintOp::Kind::Clear:
        return true;
    case PaintOp::Kind::Fill:
        return (op.color >> 24) == 255;
    case PaintOp::Kind::Blit:
        return op.alpha == 255 && op.image && op.image->opaque();
    default:
        return false;
    }
}
bool contains(const IntRect& outer, const IntRect& r) {
    return outer.x <= r.x && outer.y <= r.y && outer.x + outer.w >= r.x + r.w && outer.y + outer.h >= r.y + r.h;
}
}  // namespace

void FrameDamage::build(const std::vector<PaintOp>& ops, Tiles& t) {
    const size_t n = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    const IntRect frame{0, 0, w_, h_};
    // Counted first, then filled: one array for all the tiles' lists.
    count_.assign(n + 1, 0);
    for (const PaintOp& op : ops) {
        const IntRect b = op.bounds.intersect(frame);
        if (b.empty()) continue;
        for (int r = b.y / kTile; r <= (b.y + b.h - 1) / kTile; ++r) {
            for (int c = b.x / kTile; c <= (b.x + b.w - 1) / kTile; ++c) ++count_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
        }
    }
    t.start.resize(n + 1);
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        t.start[i] = sum;
        sum += count_[i];
        count_[i] = t.start[i];
    }
    t.start[n] = sum;
    t.entries.resize(sum);
    t.hash.assign(n, 0x2545f4914f6cdd1dull);
    for (const PaintOp& op : ops) {
        const IntRect b = op.bounds.intersect(frame);
        if (b.empty()) continue;
        for (int r = b.y / kTile; r <= (b.y + b.h - 1) / kTile; ++r) {
            for (int c = b.x / kTile; c <= (b.x + b.w - 1) / kTile; ++c) {
                const size_t i = static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
                t.entries[count_[i]++] = {op.hash, b, solid(op)};
                t.hash[i] = PaintOp::mix(t.hash[i], op.hash);
            }
        }
    }
}

IntRect FrameDamage::changedPart(size_t t, IntRect tile) {
    const Entry* la = last_.entries.data() + last_.start[t];
    const Entry* na = now_.entries.data() + now_.start[t];
    uint32_t ln = last_.start[t + 1] - last_.start[t], nn = now_.start[t + 1] - now_.start[t];
    // An op that sets every pixel of the tile hides all before it (a screen under a full cover):
    // each list is compared from its last such op on.
    auto cover = [&](const Entry*& list, uint32_t& n) {
        for (uint32_t i = n; i-- > 0;) {
            if (list[i].solid && contains(list[i].bounds, tile)) {
                list += i;
                n -= i;
                return;
            }
        }
    };
    cover(la, ln);
    cover(na, nn);
    // What both lists begin and end with is drawn alike; only the middles are compared.
    while (ln > 0 && nn > 0 && la->hash == na->hash) {
        ++la;
        ++na;
        --ln;
        --nn;
    }
    while (ln > 0 && nn > 0 && la[ln - 1].hash == na[nn - 1].hash) {
        --ln;
        --nn;
    }
    // Pair equal ops of the two middles (an op's hash covers all it draws, its place included);
    // the k-th of equal ops in one list pairs with the k-th in the other.
    keptA_.assign(ln, 0);
    keptB_.assign(nn, 0);
    if (static_cast<size_t>(ln) * nn <= 1024) {
        // Short lists, the usual case: looking up each op directly beats sorting.
        for (uint32_t i = 0; i < ln; ++i) {
            for (uint32_t j = 0; j < nn; ++j) {
                if (!keptB_[j] && na[j].hash == la[i].hash) {
                    keptA_[i] = keptB_[j] = 1;
                    break;
                }
            }
        }
    } else {
        a_.resize(ln);
        b_.resize(nn);
        for (uint32_t i = 0; i < ln; ++i) a_[i] = {la[i].hash, i};
        for (uint32_t i = 0; i < nn; ++i) b_[i] = {na[i].hash, i};
        std::sort(a_.begin(), a_.end());
        std::sort(b_.begin(), b_.end());
        for (size_t i = 0, j = 0; i < a_.size() && j < b_.size();) {
            if (a_[i].first < b_[j].first) {
                ++i;
            } else if (b_[j].first < a_[i].first) {
                ++j;
            } else {
                keptA_[a_[i++].second] = 1;
                keptB_[b_[j++].second] = 1;
            }
        }
    }
    // The ops both frames draw must come in the same order, or every pixel may differ.
    for (uint32_t i = 0, j = 0;; ++i, ++j) {
        while (i < ln && !keptA_[i]) ++i;
        while (j < nn && !keptB_[j]) ++j;
        if (i >= ln || j >= nn) {
            if (i < ln || j < nn) return tile;
            break;
        }
        if (la[i].hash != na[j].hash) return tile;
    }
    IntRect part;
    for (uint32_t i = 0; i < ln; ++i) {
        if (!keptA_[i]) part = unite(part, la[i].bounds.intersect(tile));
    }
    for (uint32_t j = 0; j < nn; ++j) {
        if (!keptB_[j]) part = unite(part, na[j].bounds.intersect(tile));
    }
    return part;
}

const std::vector<IntRect>& FrameDamage::update(const std::vector<PaintOp>& ops, int width, int height) {
    if (width != w_ || height != h_) {
        w_ = std::max(0, width);
        h_ = std::max(0, height);
        cols_ = (w_ + kTile - 1) / kTile;
        rows_ = (h_ + kTile - 1) / kTile;
        valid_ = false;
    }
    const size_t n = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
    build(ops, now_);
    const bool compare = valid_ && last_.hash.size() == n;
    parts_.assign(n, IntRect{});
    for (size_t t = 0; t < n; ++t) {
        const int c = static_cast<int>(t % static_cast<size_t>(cols_)), r = static_cast<int>(t / static_cast<size_t>(cols_));
        const IntRect tile = IntRect{c * kTile, r * kTile, kTile, kTile}.intersect({0, 0, w_, h_});
        if (!compare) {
            parts_[t] = tile;
        } else if (now_.hash[t] != last_.hash[t]) {
            parts_[t] = changedPart(t, tile);
        }
    }
    std::swap(now_, last_);
    valid_ = true;
    merge();
    if (rects_.size() > kMaxRects) spans();
    size_t px = 0;
    for (const IntRect& o : rects_) px += area(o);
    share_ = w_ > 0 && h_ > 0 ? static_cast<double>(px) / (static_cast<double>(w_) * static_cast<double>(h_)) : 0.0;
    return rects_;
}

void FrameDamage::merge() {
    // The tiles' parts, joined where that draws a quarter more pixels at most: a moved sprite's
    // parts in neighbouring tiles become one rectangle again, and a row of moving blocks one or
    // two. Each rectangle costs its rows once per op under it, which outweighs a few more pixels.
    // Row by row, a part may join the rectangle just left of it or one reaching down to its row.
    rects_.clear();
    auto joins = [](const IntRect& a, const IntRect& b) {
        const size_t parts = area(a) + area(b);
        const size_t all = area(unite(a, b));
        return (all - std::min(all, parts)) * 4 <= parts;
    };
    size_t rowFirst = 0;  // rectangles from here on were made or grown in this row or the one above
    for (int r = 0; r < rows_; ++r) {
        const int top = r * kTile;
        const size_t before = rects_.size();
        for (int c = 0; c < cols_; ++c) {
            const IntRect& p = parts_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
            if (p.empty()) continue;
            if (rects_.size() > before && joins(rects_.back(), p)) {
                rects_.back() = unite(rects_.back(), p);
                continue;
            }
            bool joined = false;
            for (size_t i = rowFirst; i < before && !joined; ++i) {
                if (rects_[i].y + rects_[i].h >= top && joins(rects_[i], p)) {
                    rects_[i] = unite(rects_[i], p);
                    joined = true;
                }
            }
            if (!joined) rects_.push_back(p);
        }
        // Rectangles that did not reach this row can take no more parts: they go first.
        size_t keep = rowFirst;
        for (size_t i = rowFirst; i < rects_.size(); ++i) {
            if (rects_[i].y + rects_[i].h < top + std::min(kTile, h_ - top)) std::swap(rects_[keep++], rects_[i]);
        }
        rowFirst = keep;
    }
}

void FrameDamage::spans() {
    // Too many pieces: one span per tile row, over that row's changed parts.
    rects_.clear();
    for (int r = 0; r < rows_; ++r) {
        IntRect span;
        for (int c = 0; c < cols_; ++c) span = unite(span, parts_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)]);
        if (!span.empty()) rects_.push_back(span);
    }
}

}  // namespace eng
