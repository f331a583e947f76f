#include "app/WindowPlace.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Window.h"

#include <climits>

namespace tw::app {

namespace {
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";
constexpr int kMissing = INT_MIN;
// Far enough for any arrangement of monitors; the window checks that a screen shows the place.
constexpr int kFarthest = 1 << 20;

// The stored whole number when it lies in [low, high]; kMissing when absent, and when it is
// not a number there (said once).
int stored(const char* key, int low, int high) {
    if (!eng::prefs::hasKey(key)) return kMissing;
    const int v = eng::prefs::getInt(key, kMissing);
    if (v == kMissing) {
        eng::log::warning("prefs: {} is not a whole number; the window opens as usual", key);
    } else if (v < low || v > high) {
        eng::log::warning("prefs: {} {} is out of range; the window opens as usual", key, v);
        return kMissing;
    }
    return v;
}
}  // namespace

void restoreWindowPlace(eng::WindowOptions& o, bool sizeGiven) {
    const int x = stored(kX, -kFarthest, kFarthest);
    const int y = stored(kY, -kFarthest, kFarthest);
    if (x != kMissing && y != kMissing) {
        o.x = x;
        o.y = y;
    }
    const int w = stored(kWidth, 135, 16384);
    const int h = stored(kHeight, 240, 16384);
    if (!sizeGiven && w != kMissing && h != kMissing) {
        o.width = w;
        o.height = h;
    }
    if (stored(kFullscreen, 0, 1) == 1) o.fullscreen = true;
}

void rememberWindowPlace(const eng::Window& w) {
    const eng::WindowPlacement p = w.placement();
    if (p.width <= 0 || p.height <= 0) return;
    eng::prefs::setInt(kX, p.x);
    eng::prefs::setInt(kY, p.y);
    eng::prefs::setInt(kWidth, p.width);
    eng::prefs::setInt(kHeight, p.height);
    eng::prefs::setInt(kFullscreen, p.fullscreen ? 1 : 0);
    if (!eng::prefs::save()) eng::log::warning("prefs: the window's place could not be stored");
}

}  // namespace tw::app
