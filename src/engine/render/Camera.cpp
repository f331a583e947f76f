/*
 * Keeps a list of enabled cameras per engine and converts points between world units and screen
 * pixels. Enabling a camera inserts it by depth and disabling removes it, so the main camera is
 * simply the front of the list. The conversions share one scale for both axes, taken from the
 * screen's height and orthographicSize, and measure from the camera's position.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace eng {

namespace {
// The engine's enabled cameras in drawing order.
struct Cameras {
    std::vector<Camera*> list;
};
std::vector<Camera*>& registry() { return Engine::current().state<Cameras>().list; }
}  // namespace

Camera* Camera::main() {
    auto& r = registry();
    return r.empty() ? nullptr : r.front();
}

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

// The slot is chosen from depth at this moment. The binary search relies on the list already being
// sorted by depth. With depths 0, 1, 1, a new camera of depth 1 goes last.
void Camera::onEnable() {
    auto& r = registry();
    // A repeated enable keeps the existing slot, so a camera is listed at most once.
    if (std::find(r.begin(), r.end(), this) != r.end()) return;
    // Insert after every camera of lower or equal depth: oldest first within a depth.
    auto it = std::upper_bound(r.begin(), r.end(), depth, [](int d, const Camera* c) { return d < c->depth; });
    r.insert(it, this);
}

void Camera::onDisable() { std::erase(registry(), this); }

int Camera::pixelWidth() const { return screen::width(); }
int Camera::pixelHeight() const { return screen::height(); }

float Camera::aspect() const {
    const int h = pixelHeight();
    // A screen without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

Vector2 Camera::center() const { return transform().position().xy(); }

Rect Camera::worldView() const {
    const float hh = orthographicSize, hw = orthographicSize * aspect();
    const Vector2 c = center();
    return {c.x - hw, c.y - hh, hw * 2.f, hh * 2.f};
}

// With orthographicSize 5 and a height of 1000, a pixel is 0.01 units, so a point 100 pixels right
// of the middle lies 1 unit right of the camera.
Vector3 Camera::screenToWorldPoint(Vector3 s) const {
    const float h = static_cast<float>(pixelHeight());
    const float unitsPerPixel = h > 0.f ? 2.f * orthographicSize / h : 0.f;
    const Vector2 c = center();
    return {c.x + (s.x - static_cast<float>(pixelWidth()) * 0.5f) * unitsPerPixel,
            c.y + (s.y - h * 0.5f) * unitsPerPixel, transform().position().z + s.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 w) const {
    const float h = static_cast<float>(pixelHeight());
    // A size of zero or less gives scale 0, which puts every point at the screen's middle.
    const float ppu = orthographicSize > 0.f ? h / (2.f * orthographicSize) : 0.f;
    const Vector2 c = center();
    return {(w.x - c.x) * ppu + static_cast<float>(pixelWidth()) * 0.5f, (w.y - c.y) * ppu + h * 0.5f,
            w.z - transform().position().z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
    return screenToWorldPoint({v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z});
}

Vector3 Camera::worldToViewportPoint(Vector3 w) const {
    const Vector3 s = worldToScreenPoint(w);
    const float pw = static_cast<float>(std::max(1, pixelWidth())), ph = static_cast<float>(std::max(1, pixelHeight()));
    return {s.x / pw, s.y / ph, s.z};
}

}  // namespace eng
