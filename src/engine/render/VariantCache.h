// Drawn copies of sprites: each (sprite, pixel size, mirroring, tint) a renderer draws is
// resampled once into an Image at exactly that size and blitted from then on. Entries unused for
// a while are dropped; a sprite whose drawn size changes every frame (a tween) stops being cached
// and is drawn by direct sampling until it settles.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

class VariantCache {
public:
    struct Key {
        const SpriteAsset* asset;
        int w, h;
        uint32_t tint;   // 0xAARRGGBB, straight alpha
        uint32_t extra;  // mirroring bits, slicing parameters
        bool operator==(const Key&) const = default;
    };

    VariantCache();
    // The copy for key, built now if allowed; null means draw the sprite by direct sampling.
    const Image* get(const Key& key, uint64_t frame);
    // Builds a copy with a custom filler (nine-slice); same caching rules as get.
    template <class Fill>
    const Image* getWith(const Key& key, uint64_t frame, Fill&& fill) {
        Entry* e = lookup(key, frame);
        if (e) return &e->image;
        if (!allowBuild(key, frame)) return nullptr;
        Entry& n = insert(key, frame);
        fill(n.image);
        bytes_ += n.image.byteSize();
        return &n.image;
    }
    // Drops old entries; call once a frame.
    void endFrame(uint64_t frame);
    void clear();
    size_t size() const { return map_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Image image;
        uint64_t lastUsed = 0;
    };
    struct Hash {
        size_t operator()(const Key& k) const;
    };
    Entry* lookup(const Key& key, uint64_t frame);
    bool allowBuild(const Key& key, uint64_t frame);
    Entry& insert(const Key& key, uint64_t frame);

    std::unordered_map<Key, std::unique_ptr<Entry>, Hash> map_;
    size_t bytes_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace eng
