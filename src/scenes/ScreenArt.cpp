#include "scenes/ScreenArt.h"

#include "blocks/BlockArt.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace tw::scenes {

namespace {
// Per frame while the cover moves (a picture takes 0.2 to 2 ms): its frames draw little else.
constexpr std::chrono::microseconds kBudget{1000};

struct ScreenFolders {
    std::string_view screen;
    std::array<std::string_view, 4> folders;  // under art/, empty for none
};
// The art folders each screen draws from.
constexpr ScreenFolders kScreenFolders[] = {
    {"MainMenu", {"menu", "ui", "app", ""}},
    {"LevelSelect", {"menu", "ui", "essence", ""}},
    {"SkillTree", {"skilltree", "skills", "ui", "essence"}},
    {"Shop", {"shop", "ui", "essence", ""}},
    {"Settings", {"ui", "", "", ""}},
    {"Hints", {"ui", "", "", ""}},
    {"Game", {"effects", "field", "drops", "ui"}},
};

// Kept beside the sprite library the pictures go into.
struct Preparation {
    std::string screen;
    std::vector<std::string> names;
    size_t next = 0;
};

std::vector<std::string> picturesFor(std::string_view screen) {
    std::vector<std::string> names;
    const auto entry = std::find_if(std::begin(kScreenFolders), std::end(kScreenFolders),
                                    [&](const ScreenFolders& s) { return s.screen == screen; });
    if (entry == std::end(kScreenFolders)) return names;
    namespace fs = std::filesystem;
    for (std::string_view folder : entry->folders) {
        if (folder.empty()) continue;
        std::error_code ec;
        const fs::path dir = fs::path(eng::files::dataPath()) / "art" / folder;
        std::vector<std::string> here;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() == ".png") here.push_back(std::string(folder) + "/" + it->path().stem().string());
        }
        std::sort(here.begin(), here.end());
        names.insert(names.end(), here.begin(), here.end());
    }
    return names;
}
}  // namespace

bool prepareScreenArt(const std::string& screen) {
    using clock = std::chrono::steady_clock;
    Preparation& p = eng::Engine::current().cache<Preparation>();
    // One piece a frame: the list, a block's cell picture, or pictures (then glyphs) for about a millisecond.
    if (p.screen != screen) {
        p = {screen, picturesFor(screen), 0};
        return true;
    }
    if (screen == "Game" && BlockArt::prepareCellSprite()) return true;
    eng::SpriteLibrary& lib = eng::SpriteLibrary::instance();
    const auto start = clock::now();
    while (p.next < p.names.size() && clock::now() - start < kBudget) {
        const eng::Sprite s = eng::Sprite::load(p.names[p.next++]);
        // Large pictures decode on the worker when first drawn, and are let go when not drawn.
        if (s.asset() && !s.missing() && !eng::SpriteLibrary::decodedInBackground(s.pixelWidth(), s.pixelHeight())) {
            lib.pixelsNow(s.asset());
        }
    }
    if (p.next < p.names.size()) return true;
    // Then, for a menu, the glyphs of the text sizes already in use, which the menus share (a
    // match shows little text, and its first frames are busy enough).
    if (screen == "Game") return false;
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - start);
    return eng::Font::prepareGlyphs(std::max(kBudget - spent, std::chrono::microseconds{0}));
}

}  // namespace tw::scenes
