#include "engine/render/Sprite.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include "engine/render/SpriteDecoder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {
const std::string kEmpty;

// Magenta and black checks with a white frame: impossible to mistake for real art.
Image makeMarker() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 3 || y < 3 || x > 60 || y > 60;
            const bool check = ((x / 16) + (y / 16)) % 2 == 0;
            img.row(y)[x] = edge ? 0xffffffffu : (check ? 0xffff00ffu : 0xff000000u);
        }
    }
    img.buildRuns();
    return img;
}
}  // namespace

const std::string& Sprite::name() const { return asset_ ? asset_->name : kEmpty; }

Vector2 Sprite::worldSize() const {
    if (!asset_) return {};
    return {static_cast<float>(asset_->width) / asset_->pixelsPerUnit, static_cast<float>(asset_->height) / asset_->pixelsPerUnit};
}

Sprite Sprite::load(std::string_view name) { return SpriteLibrary::instance().get(name); }

struct SpriteLibrary::Impl {
    std::deque<SpriteAsset> assets;  // stable addresses
    std::unordered_map<std::string, SpriteAsset*> byKey;
    // Name -> asset for the current data folder, searchable without building a string.
    std::map<std::string, SpriteAsset*, std::less<>> byName;
    std::string nameFolder;
    // Sprites made in code, found by name before any file.
    std::map<std::string, SpriteAsset*, std::less<>> made;
    int missing = 0;
    // Decoded pictures, to let go of the large ones not drawn for a while.
    std::vector<SpriteAsset*> holding;
    SpriteDecoder decoder;
};

SpriteLibrary::SpriteLibrary() : impl_(std::make_unique<Impl>()) {}
SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::instance() { return Engine::current().cache<SpriteLibrary>(); }

Sprite SpriteLibrary::get(std::string_view name) {
    if (auto it = impl_->made.find(name); it != impl_->made.end()) return Sprite(it->second);
    if (impl_->nameFolder != files::dataPath()) {
        impl_->byName.clear();
        impl_->nameFolder = files::dataPath();
    }
    if (auto it = impl_->byName.find(name); it != impl_->byName.end()) return Sprite(it->second);
    const std::string path = files::dataPath() + "/art/" + std::string(name) + ".png";
    if (auto it = impl_->byKey.find(path); it != impl_->byKey.end()) {
        impl_->byName.emplace(std::string(name), it->second);
        return Sprite(it->second);
    }
    SpriteAsset& a = impl_->assets.emplace_back();
    a.name = std::string(name);
    a.path = path;
    // The size is all a sprite needs until it is drawn; a file that is no PNG is decoded at once.
    if (!Image::pngSize(path, a.width, a.height)) decodeNow(a);
    impl_->byKey.emplace(path, &a);
    impl_->byName.emplace(std::string(name), &a);
    return Sprite(&a);
}

Sprite SpriteLibrary::add(std::string name, Image image, float pixelsPerUnit) {
    const std::string key = "code:" + name;
    SpriteAsset* a = nullptr;
    if (auto it = impl_->byKey.find(key); it != impl_->byKey.end()) {
        a = it->second;
        // A job may still read the pixels about to be replaced.
        if (a->readers > 0) finishBackgroundWork();
    } else {
        a = &impl_->assets.emplace_back();
        impl_->byKey.emplace(key, a);
    }
    impl_->made[name] = a;
    a->name = std::move(name);
    a->path.clear();
    a->image = std::move(image);
    if (!a->image.hasRuns()) a->image.buildRuns();
    a->width = a->image.width();
    a->height = a->image.height();
    a->decoded = true;
    a->pixelsPerUnit = pixelsPerUnit;
    a->missing = false;
    ++a->version;
    ++generation_;
    return Sprite(a);
}

int SpriteLibrary::missingCount() const { return impl_->missing; }

namespace {
// Pictures at least this big (a backdrop, a portrait) are decoded in the background and let go
// when their pixels were not asked for in kKeepFrames: they are then drawn from their copy at the
// drawn size (which the cache keeps for seconds) or not at all, and two screens' large pictures
// would otherwise be held at once while one screen hands over to the next. Smaller ones decode
// in well under a millisecond and stay.
constexpr size_t kLargeBytes = size_t{1} << 20;
constexpr uint64_t kKeepFrames = 6;
// Copies of at least this many bytes are made on the worker. Resampling costs about 20 ms a
// million pixels here, so a screen's first settled frame that made all its panels and pictures at
// once (the skill tree's or the level select's dozen copies of 100 to 250 thousand pixels) took
// 13 to 20 ms; smaller ones (an icon, a block) cost a fraction of a millisecond each.
constexpr size_t kCopyInBackgroundBytes = size_t{64} << 10;

size_t bytesOf(int width, int height) { return static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height)) * 4; }
bool largePicture(const SpriteAsset& a) { return SpriteLibrary::decodedInBackground(a.width, a.height); }
}  // namespace

bool SpriteLibrary::decodedInBackground(int width, int height) { return bytesOf(width, height) >= kLargeBytes; }

bool SpriteLibrary::isLarge(int width, int height) { return bytesOf(width, height) >= kCopyInBackgroundBytes; }

void SpriteLibrary::runInBackground(const SpriteAsset* reading, std::function<bool(Image&)> work,
                                    std::function<void(Image&&, bool)> done) {
    auto* a = const_cast<SpriteAsset*>(reading);
    if (a) ++a->readers;
    impl_->decoder.start(std::move(work), [a, done = std::move(done)](Image&& image, bool ok) {
        if (a) --a->readers;
        if (done) done(std::move(image), ok);
    });
}

bool SpriteLibrary::backgroundBusy() const { return impl_->decoder.pending(); }

void SpriteLibrary::finishBackgroundWork() {
    impl_->decoder.finishAll();
    impl_->decoder.drain();
}

void SpriteLibrary::adopt(SpriteAsset& a, Image image, bool ok, const std::string& error) {
    a.decoding = false;
    a.decoded = true;
    if (ok) {
        a.image = std::move(image);
        // Decoding built them already (on the worker for a large picture): a backdrop's runs
        // cost 2 to 6 ms, more than a frame can spare.
        if (!a.image.hasRuns()) a.image.buildRuns();
    } else {
        a.image = makeMarker();
        a.pixelsPerUnit = 64.f;
        a.missing = true;
        ++impl_->missing;
        log::error("Sprite '{}' could not be loaded from {} ({}); drawing a marker instead", a.name, a.path, error);
    }
    a.width = a.image.width();
    a.height = a.image.height();
    if (!a.path.empty()) impl_->holding.push_back(&a);
}

void SpriteLibrary::decodeNow(SpriteAsset& a) {
    if (a.decoding) {
        // The worker has it: wait for that rather than decode it twice.
        finishBackgroundWork();
        if (a.decoded) return;
    }
    Image img;
    std::string error;
    const bool ok = img.loadFile(a.path, error);
    adopt(a, std::move(img), ok, error);
}

const Image* SpriteLibrary::pixels(const SpriteAsset* asset, uint64_t frame) {
    auto* a = const_cast<SpriteAsset*>(asset);
    if (!a) return nullptr;
    a->lastUsed = frame;
    if (a->decoded) return &a->image;
    if (background_ && largePicture(*a)) {
        if (!a->decoding) {
            a->decoding = true;
            std::string path = a->path;
            impl_->decoder.start([path](Image& out) {
                std::string error;
                return out.loadFile(path, error);
            }, [this, a](Image&& image, bool ok) {
                if (a->decoding) adopt(*a, std::move(image), ok, "the file could not be decoded");
            });
        }
        return nullptr;
    }
    decodeNow(*a);
    return &a->image;
}

const Image& SpriteLibrary::pixelsNow(const SpriteAsset* asset) {
    auto* a = const_cast<SpriteAsset*>(asset);
    if (!a->decoded) decodeNow(*a);
    return a->image;
}

int SpriteLibrary::endFrame(uint64_t frame) {
    const int taken = impl_->decoder.drain();
    if (frame == 0 || frame % 3 != 0) return taken;
    // Large pictures nobody drew for a while give their pixels back (their drawn copies stay).
    std::erase_if(impl_->holding, [this, frame](SpriteAsset* a) {
        if (!largePicture(*a) || a->missing || a->readers > 0 || a->lastUsed + kKeepFrames >= frame || a->lastUsed > frame) return false;
        if (background_) {
            // Handing a backdrop's 12 MB back to the system takes 1 to 3 ms: the worker does it.
            auto pixels = std::make_shared<Image>(std::move(a->image));
            impl_->decoder.start([pixels](Image&) {
                *pixels = Image();
                return true;
            }, nullptr);
        }
        a->image = Image();
        a->decoded = false;
        return true;
    });
    return taken;
}

size_t SpriteLibrary::decodedBytes() const {
    size_t n = 0;
    for (const SpriteAsset& a : impl_->assets) n += a.decoded ? a.image.byteSize() : 0;
    return n;
}

void SpriteLibrary::clear() {
    // No worker may still write into a sprite about to be forgotten.
    finishBackgroundWork();
    impl_->holding.clear();
    impl_->byKey.clear();
    impl_->byName.clear();
    impl_->made.clear();
    impl_->assets.clear();
    impl_->missing = 0;
    ++generation_;
    ++clears_;
}

}  // namespace eng
