#include "engine/render/Sprite.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <deque>
#include <map>
#include <unordered_map>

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
    return {static_cast<float>(asset_->image.width()) / asset_->pixelsPerUnit,
            static_cast<float>(asset_->image.height()) / asset_->pixelsPerUnit};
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
};

SpriteLibrary::SpriteLibrary() : impl_(std::make_unique<Impl>()) {}
SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::instance() {
    static SpriteLibrary lib;
    return lib;
}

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
    std::string error;
    if (!a.image.loadFile(path, error)) {
        a.image = makeMarker();
        a.pixelsPerUnit = 64.f;
        a.missing = true;
        ++impl_->missing;
        log::error("Sprite '{}' could not be loaded from {} ({}); drawing a marker instead", name, path, error);
    }
    impl_->byKey.emplace(path, &a);
    impl_->byName.emplace(std::string(name), &a);
    return Sprite(&a);
}

Sprite SpriteLibrary::add(std::string name, Image image, float pixelsPerUnit) {
    const std::string key = "code:" + name;
    SpriteAsset* a = nullptr;
    if (auto it = impl_->byKey.find(key); it != impl_->byKey.end()) {
        a = it->second;
    } else {
        a = &impl_->assets.emplace_back();
        impl_->byKey.emplace(key, a);
    }
    impl_->made[name] = a;
    a->name = std::move(name);
    a->image = std::move(image);
    if (!a->image.hasRuns()) a->image.buildRuns();
    a->pixelsPerUnit = pixelsPerUnit;
    a->missing = false;
    ++a->version;
    ++generation_;
    return Sprite(a);
}

int SpriteLibrary::missingCount() const { return impl_->missing; }

void SpriteLibrary::clear() {
    impl_->byKey.clear();
    impl_->byName.clear();
    impl_->made.clear();
    impl_->assets.clear();
    impl_->missing = 0;
    ++generation_;
    ++clears_;
}

}  // namespace eng
