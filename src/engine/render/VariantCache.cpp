#include "engine/render/VariantCache.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Kept this many frames after their last use (10 s at 60 fps).
constexpr uint64_t kKeepFrames = 600;
// A sprite may get this many new copies (sizes, tints) per second before it is drawn uncached.
constexpr int kBuildsPerWindow = 24;
constexpr uint64_t kWindowFrames = 60;
constexpr size_t kMaxBytes = size_t{256} << 20;
}  // namespace

VariantCache::VariantCache() { map_.reserve(1024); }

size_t VariantCache::Hash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.asset);
    auto mix = [&](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
    mix(static_cast<uint64_t>(k.tint) << 32 | k.extra);
    return h;
}

VariantCache::Entry* VariantCache::lookup(const Key& key, uint64_t frame) {
    const uint64_t gen = SpriteLibrary::instance().generation();
    if (gen != generation_) {
        clear();
        generation_ = gen;
    }
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    it->second->lastUsed = frame;
    return it->second.get();
}

bool VariantCache::allowBuild(const Key& key, uint64_t frame) {
    auto* a = const_cast<SpriteAsset*>(key.asset);
    if (!a || key.w <= 0 || key.h <= 0 || key.w > 8192 || key.h > 8192) return false;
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
    map_[key] = std::move(e);
    return ref;
}

const Image* VariantCache::get(const Key& key, uint64_t frame) {
    return getWith(key, frame, [&](Image& out) {
        key.asset->image.resampleInto(out, key.w, key.h, key.extra & 1u, key.extra & 2u, key.tint & 0xffffffu, key.tint >> 24);
    });
}

void VariantCache::endFrame(uint64_t frame) {
    if (frame % 120 != 0 && bytes_ <= kMaxBytes) return;
    for (auto it = map_.begin(); it != map_.end();) {
        if (it->second->lastUsed + kKeepFrames < frame) {
            bytes_ -= std::min(bytes_, it->second->image.byteSize());
            it = map_.erase(it);
        } else {
            ++it;
        }
    }
    if (bytes_ <= kMaxBytes) return;
    // Still too big: drop the least recently used half.
    std::vector<std::pair<uint64_t, Key>> order;
    order.reserve(map_.size());
    for (auto& [k, e] : map_) order.emplace_back(e->lastUsed, k);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < order.size() / 2; ++i) {
        auto it = map_.find(order[i].second);
        bytes_ -= std::min(bytes_, it->second->image.byteSize());
        map_.erase(it);
    }
}

void VariantCache::clear() {
    map_.clear();
    bytes_ = 0;
}

}  // namespace eng
