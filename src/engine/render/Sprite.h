// Sprites: named pictures from the built art (data/art/<name>.png), loaded once into the current
// engine's cache store and shared from there. A Sprite is a cheap value handle; a missing or broken file gives a checkered marker
// sprite (reported once per name) so a bad asset shows on screen instead of crashing.
//
// Loading reads only a file's size: its pixels are decoded when it is first drawn (a simulation
// that draws nothing decodes nothing; a match decodes the one backdrop it shows). A large picture
// not drawn for a while gives its pixels back and is decoded again when next drawn; in the
// window's real-time loop large pictures are decoded on a worker thread, so no frame waits.
#pragma once

#include "engine/Math.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Every built sprite is authored at this many pixels per world unit.
inline constexpr float kSpritePixelsPerUnit = 100.f;

struct SpriteAsset {
    std::string name;
    // The file the pixels come from; empty for sprites made in code (their pixels stay).
    std::string path;
    // Size in source pixels, known before the pixels are decoded.
    int width = 0, height = 0;
    // The pixels once decoded (SpriteLibrary::pixels): empty before, and again after a large
    // picture has gone undrawn for a while.
    Image image;
    bool decoded = false;
    bool decoding = false;
    // The frame that last needed the pixels.
    uint64_t lastUsed = 0;
    // Background jobs reading the pixels (they are kept until these end).
    int readers = 0;
    float pixelsPerUnit = kSpritePixelsPerUnit;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    bool missing = false;
    // Counts replacements of the pixels (SpriteLibrary::add under the same name): drawn copies of
    // an older version are stale.
    uint32_t version = 0;
    // Recent variant builds, so a sprite whose drawn size changes every frame stops caching.
    uint64_t buildWindowFrame = 0;
    int buildsInWindow = 0;
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(const SpriteAsset* a) : asset_(a) {}

    // The sprite called name (path under data/art without ".png"); a marker when it cannot be loaded.
    static Sprite load(std::string_view name);

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const Sprite&) const = default;
    const SpriteAsset* asset() const { return asset_; }
    // Name it was loaded by; empty for no sprite.
    const std::string& name() const;
    // True for the marker shown in place of a missing image.
    bool missing() const { return asset_ && asset_->missing; }
    // Size in source pixels.
    int pixelWidth() const { return asset_ ? asset_->width : 0; }
    int pixelHeight() const { return asset_ ? asset_->height : 0; }
    // Size in world units at scale 1.
    Vector2 worldSize() const;
    Vector2 pivot() const { return asset_ ? asset_->pivot : Vector2{0.5f, 0.5f}; }

private:
    const SpriteAsset* asset_ = nullptr;
};

// The store behind Sprite::load, one per cache store (Engine::cache). Images do not depend on a
// window, so sprites load headless and before any renderer exists.
class SpriteLibrary {
public:
    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The current engine's library.
    static SpriteLibrary& instance();
    // Loads (once) the sprite for name from the current packed-data folder.
    Sprite get(std::string_view name);
    // A sprite made from pixels in code (procedural art, tests); replaces one of the same name,
    // and get(name) finds it before any file.
    Sprite add(std::string name, Image image, float pixelsPerUnit = kSpritePixelsPerUnit);
    // Number of names that failed to load so far.
    int missingCount() const;
    // The pixels to draw the sprite with in a frame: decoded now, or, for a large picture while
    // decoding in the background, null until a worker has them (it is not drawn until then).
    const Image* pixels(const SpriteAsset* a, uint64_t frame);
    // The pixels now, decoded on this thread if need be (code that makes sprites from sprites).
    const Image& pixelsNow(const SpriteAsset* a);
    // Whether large pictures are decoded on a worker thread (the window's real-time loop) or at
    // once (headless runs and tests, which must draw the same frame every time).
    void setDecodeInBackground(bool on) { background_ = on; }
    bool decodesInBackground() const { return background_; }
    // Whether a drawn copy of that size, or from a picture of that size, is large enough to be
    // made in the background (64 KiB of pixels; pictures themselves decode there from 1 MiB).
    static bool isLarge(int width, int height);
    // Whether a picture of that size is decoded on the worker in the window's loop (1 MiB).
    static bool decodedInBackground(int width, int height);
    // Runs work on the worker thread with the sprite's pixels kept for it, then done on the
    // game's thread (at a later endFrame).
    void runInBackground(const SpriteAsset* reading, std::function<bool(Image&)> work, std::function<void(Image&&, bool)> done);
    // Whether background work is queued, running or waiting to be taken by endFrame().
    bool backgroundBusy() const;
    // Waits for every background job and runs its completion (before what they write into goes).
    void finishBackgroundWork();
    // Takes the pictures the worker finished (returns how many), and lets large ones not drawn
    // for a while go; once a frame.
    int endFrame(uint64_t frame);
    // Bytes of decoded pixels held (the memory figures).
    size_t decodedBytes() const;
    // Forgets every sprite (tests; no Sprite handle may be used afterwards).
    void clear();
    // Changes whenever a sprite's pixels are replaced or forgotten.
    uint64_t generation() const { return generation_; }
    // Changes only when every sprite is forgotten (clear): their addresses may then be reused.
    uint64_t clears() const { return clears_; }

private:
    struct Impl;
    void decodeNow(SpriteAsset& a);
    void adopt(SpriteAsset& a, Image image, bool ok, const std::string& error);
    std::unique_ptr<Impl> impl_;
    bool background_ = false;
    uint64_t generation_ = 1;
    uint64_t clears_ = 0;
};

}  // namespace eng
