#include "engine/render/VariantCache.h"

#include <algorithm>

namespace eng {

namespace {
// Kept this many frames after their last use (5 s at 60 fps).
constexpr uint64_t kKeepFrames = 300;
// A sprite may get this many new copies (sizes, tints) per second before it is drawn uncached.
constexpr int kBuildsPerWindow = 24;
constexpr uint64_t kWindowFrames = 60;
}  // namespace

VariantCache::VariantCache() { map_.reserve(1024); }

VariantCache::~VariantCache() {
    // Their completions write into this cache.
    if (!making_.empty()) SpriteLibrary::instance().finishBackgroundWork();
}

size_t VariantCache::Hash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.asset);
    auto mix = [&](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
    mix(static_cast<uint64_t>(k.tint) << 32 | k.extra);
    mix(k.version);
    return h;
}

VariantCache::Entry* VariantCache::lookup(const Key& key, uint64_t frame) {
    // Forgotten sprites' addresses may come back for other pictures; replaced pixels only make
    // their own copies stale (the version in the key), which then age out.
    const uint64_t clears = SpriteLibrary::instance().clears();
    if (clears != clears_) {
        clear();
        clears_ = clears;
    }
    const size_t h = Hash{}(key);
    Memo& m = memoOf(h);
    if (m.entry && m.key == key) {
        m.entry->lastUsed = frame;
        return m.entry;
    }
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    it->second->lastUsed = frame;
    m = {key, it->second.get()};
    return it->second.get();
}

void VariantCache::forget(const Key& key) {
    Memo& m = memoOf(Hash{}(key));
    if (m.entry && m.key == key) m = {};
}

bool VariantCache::allowBuild(const Key& key, uint64_t frame) {
    auto* a = const_cast<SpriteAsset*>(key.asset);
    if (!a || key.w <= 0 || key.h <= 0 || key.w > 8192 || key.h > 8192) return false;
    // The first frame that asks for a size only notes it (a hash is enough: a collision merely
    // makes a copy a frame early).
    const size_t h = Hash{}(key);
    bool again = false;
    for (const Seen& s : seen_) {
        if (s.hash == h && s.frame != 0 && s.frame < frame && frame - s.frame <= kWindowFrames) again = true;
    }
    if (!again) {
        bool noted = false;
        for (const Seen& s : seen_) noted = noted || (s.hash == h && s.frame == frame);
        if (!noted) {
            seen_[nextSeen_] = {h, frame};
            nextSeen_ = (nextSeen_ + 1) % seen_.size();
        }
        return false;
    }
    if (frame >= a->buildWindowFrame + kWindowFrames || frame < a->buildWindowFrame) {
        a->buildWindowFrame = frame;
        a->buildsInWindow = 0;
    }
    if (a->buildsInWindow >= kBuildsPerWindow) return false;
    ++a->buildsInWindow;
    return true;
}

VariantCache::Entry& VariantCache::insert(const Key& key, uint64_t frame) {
    auto e = std::make_unique<Entry>();
    e->lastUsed = frame;
    Entry& ref = *e;
    auto [it, fresh] = map_.try_emplace(key);
    if (!fresh) {
        bytes_ -= std::min(bytes_, it->second->bytes);
        forget(key);
    }
    it->second = std::move(e);
    return ref;
}

const Image* VariantCache::get(const Key& key, const Image& src, uint64_t frame) {
    SpriteLibrary& lib = SpriteLibrary::instance();
    // Resampling a large picture, or into a large copy (a menu's 1000 x 1000 glow: 20 ms), takes
    // longer than a frame: in the window's loop a worker makes the copy while the sprite is drawn
    // by direct sampling.
    if (lib.decodesInBackground() && (SpriteLibrary::decodedInBackground(src.width(), src.height()) || SpriteLibrary::isLarge(key.w, key.h))) {
        const Image* pixels = &src;
        return getInBackground(key, frame, [pixels, key](Image& out) {
            pixels->resampleInto(out, key.w, key.h, key.extra & 1u, key.extra & 2u, key.tint & 0xffffffu, key.tint >> 24);
        });
    }
    return getWith(key, frame, [&](Image& out) {
        src.resampleInto(out, key.w, key.h, key.extra & 1u, key.extra & 2u, key.tint & 0xffffffu, key.tint >> 24);
    });
}

const Image* VariantCache::getInBackground(Key key, uint64_t frame, std::function<void(Image&)> fill) {
    if (key.asset) key.version = key.asset->version;
    if (Entry* e = lookup(key, frame)) return &e->image;
    if (std::find(making_.begin(), making_.end(), key) != making_.end() || !allowBuild(key, frame)) return nullptr;
    making_.push_back(key);
    SpriteLibrary::instance().runInBackground(
        key.asset,
        [fill = std::move(fill)](Image& out) {
            fill(out);
            return true;
        },
        [this, key](Image&& image, bool) {
            std::erase(making_, key);
            Entry& e = insert(key, key.asset->lastUsed);
            e.image = std::move(image);
            e.bytes = e.image.byteSize();
            bytes_ += e.bytes;
        });
    return nullptr;
}

void VariantCache::erase(const Key& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return;
    bytes_ -= std::min(bytes_, it->second->bytes);
    forget(key);
    map_.erase(it);
}

void VariantCache::endFrame(uint64_t frame) {
    if (frame % 60 == 0) {
        for (auto it = map_.begin(); it != map_.end();) {
            if (it->second->lastUsed + kKeepFrames < frame) {
                bytes_ -= std::min(bytes_, it->second->bytes);
                forget(it->first);
                it = map_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (bytes_ <= budget_) return;
    // Over the budget: the least recently drawn go until a quarter of it is free again; what this
    // frame drew stays (its copies would only be made again at once).
    order_.clear();
    for (auto& [k, e] : map_) {
        if (e->lastUsed < frame) order_.emplace_back(e->lastUsed, k);
    }
    std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : order_) {
        if (bytes_ <= budget_ / 4 * 3) break;
        erase(key);
    }
}

void VariantCache::clear() {
    memo_.fill(Memo{});
    map_.clear();
    bytes_ = 0;
}

}  // namespace eng
