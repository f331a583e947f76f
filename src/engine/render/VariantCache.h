// Drawn copies of sprites: each (sprite, pixel size, mirroring, tint) a renderer draws is
// resampled once into an Image at exactly that size and blitted from then on; the alpha is
// applied while blitting, so a fade needs no copies of its own. The copies are counted in bytes
// and kept under a budget (a few frames' worth of pixels): the least recently drawn go first, and
// any unused for a few seconds. A copy is made only for a size asked for in two frames: a sprite
// whose drawn size changes every frame (a zoom, a tween) is drawn by direct sampling, clipped to
// the screen, instead of being resampled whole every frame.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class VariantCache {
public:
    struct Key {
        const SpriteAsset* asset;
        int w, h;
        uint32_t tint;   // 0xAARRGGBB, straight alpha (the sprites' own copies keep AA at FF)
        uint32_t extra;  // mirroring bits, slicing parameters
        uint32_t version = 0;  // the asset's version, filled in by the cache
        bool operator==(const Key&) const = default;
    };
    // Never less than this many bytes of copies.
    static constexpr size_t kMinBudget = size_t{16} << 20;

    VariantCache();
    // Waits for the copies being made in the background (before the cache goes).
    ~VariantCache();
    VariantCache(const VariantCache&) = delete;
    VariantCache& operator=(const VariantCache&) = delete;
    // The copy for key if there is one (it needs no pixels of the sprite).
    const Image* find(Key key, uint64_t frame) {
        if (key.asset) key.version = key.asset->version;
        Entry* e = lookup(key, frame);
        return e ? &e->image : nullptr;
    }
    // The copy for key, resampled from the sprite's pixels src if allowed; null means draw the
    // sprite by direct sampling.
    const Image* get(const Key& key, const Image& src, uint64_t frame);
    // The copy for key, made by a custom filler (nine-slice) if allowed; same caching rules as get.
    template <class Fill>
    const Image* getWith(Key key, uint64_t frame, Fill&& fill) {
        if (key.asset) key.version = key.asset->version;
        Entry* e = lookup(key, frame);
        if (e) return &e->image;
        if (!allowBuild(key, frame)) return nullptr;
        Entry& n = insert(key, frame);
        fill(n.image);
        n.bytes = n.image.byteSize();
        bytes_ += n.bytes;
        return &n.image;
    }
    // The copy for key if it is made; otherwise (if allowed) the worker thread makes it with fill,
    // which runs later and so must hold what it reads by value, and null comes back meanwhile.
    const Image* getInBackground(Key key, uint64_t frame, std::function<void(Image&)> fill);
    // Drops old entries, and the least recently used while over the budget; call once a frame.
    void endFrame(uint64_t frame);
    // Bytes of copies to keep at most (the renderer sets a few frames' worth).
    void setBudget(size_t bytes) { budget_ = std::max(bytes, kMinBudget); }
    size_t budget() const { return budget_; }
    void clear();
    size_t size() const { return map_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Entry {
        Image image;
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    struct Hash {
        size_t operator()(const Key& k) const;
    };
    Entry* lookup(const Key& key, uint64_t frame);
    bool allowBuild(const Key& key, uint64_t frame);
    Entry& insert(const Key& key, uint64_t frame);
    void erase(const Key& key);
    // The copies a frame finds lately, by their hash's low bits: a frame asks for the same few
    // hundred, and one small array answers faster than the map's buckets and nodes. A slot is
    // emptied whenever its entry goes.
    struct Memo {
        Key key{};
        Entry* entry = nullptr;
    };
    static constexpr size_t kMemoSlots = 512;
    Memo& memoOf(size_t hash) { return memo_[hash & (kMemoSlots - 1)]; }
    void forget(const Key& key);

    std::unordered_map<Key, std::unique_ptr<Entry>, Hash> map_;
    size_t bytes_ = 0;
    size_t budget_ = kMinBudget;
    uint64_t clears_ = 0;
    // Reused while trimming to the budget.
    std::vector<std::pair<uint64_t, Key>> order_;
    // Copies of large pictures being made on the worker thread (drawn by direct sampling meanwhile).
    std::vector<Key> making_;
    // Keys asked for lately without a copy: a copy is made when one comes back in a later frame.
    struct Seen {
        size_t hash = 0;
        uint64_t frame = 0;
    };
    std::array<Seen, 128> seen_{};
    size_t nextSeen_ = 0;
    std::array<Memo, kMemoSlots> memo_{};
};

}  // namespace eng
