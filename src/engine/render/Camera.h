// The orthographic camera: it looks down the z axis at its object's x, y and shows
// orthographicSize world units above and below its centre; the width follows the screen's aspect.
// Screen points are pixels of the game view, origin at the bottom-left, y up; touch positions use
// the same space. Cameras draw in ascending depth; the first one clears the frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/Rect.h"

#include <vector>

namespace eng {

class Camera : public Behaviour {
public:
    // Half the visible height in world units.
    float orthographicSize = 5.f;
    Color backgroundColor{0.02f, 0.02f, 0.03f, 1.f};
    int depth = 0;
    // Shifts the picture only, in world units: what is drawn moves, while the conversions between
    // screen and world (touches) stay where the camera is (a screen shake must not move a finger).
    Vector2 drawOffset;

    // The current engine's first enabled camera (lowest depth, then oldest); null when there is none.
    static Camera* main();
    // Every enabled camera of the current engine in drawing order.
    static const std::vector<Camera*>& allCameras();

    // Size of the screen this camera draws to, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen width over height.
    float aspect() const;
    // World point under a screen point; z is the camera's z plus the point's z.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // Screen point of a world point; z is the distance in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world) const;
    // 0..1 across the view to world, and back.
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToViewportPoint(Vector3 world) const;
    // The visible world rectangle.
    Rect worldView() const;

    void onEnable() override;
    void onDisable() override;

private:
    Vector2 center() const;
};

}  // namespace eng
