// The root of a UI: a screen-space canvas laid out at a reference resolution (1080 x 1920, a
// portrait phone) and scaled to the game view. The scale keeps the whole reference area visible
// (the smaller of width and height ratios); the canvas then extends past the reference size in
// the other direction, so elements anchored to an edge stay on that edge. Canvases draw after the
// world in ascending sortingOrder; later siblings draw over earlier ones. A canvas takes input
// while it carries an enabled GraphicRaycaster.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/render/RenderSystem.h"

#include <cstdint>
#include <vector>

namespace eng {
class DrawContext;
}

namespace eng::ui {

class RectTransform;

class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080.f, 1920.f};
    // Draw order among canvases, and which one a touch reaches first (higher first).
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units: the reference size, extended along one axis.
    Vector2 size() const;
    // The game view in pixels.
    Vector2 screenSize() const;
    // Canvas space (origin at the centre, y up) to screen pixels (origin bottom-left), and back.
    Vector2 canvasToScreen(Vector2 p) const;
    Vector2 screenToCanvas(Vector2 p) const;
    RectTransform& rectTransform();

    // Whether touches reach this canvas's elements (an enabled GraphicRaycaster on it).
    bool inputEnabled() const;
    // Switches the canvas's input on or off (adds the raycaster when needed).
    void setInputEnabled(bool on);

    // Sizes the root to the screen and re-lays every element (the canvas does it before drawing
    // and the event system before hit testing).
    void layout();
    // Draws the canvas into the frame (its screen layer calls it).
    void draw(DrawContext& dc);

    // Enabled canvases, topmost first (highest sortingOrder, then the latest enabled).
    static void activeCanvases(std::vector<Canvas*>& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void layoutNode(GameObject& g);
    // Canvas units to screen pixels, the same for every element of one frame's drawing.
    struct ScreenMap {
        float scale;
        Vector2 half;
    };
    void drawNode(GameObject& g, DrawContext& dc, const ScreenMap& m, float alpha, int clipDepth);

    RenderSystem::LayerId layer_ = 0;
    uint64_t enabledSeq_ = 0;
    int layerOrder_ = 0;
};

// Put on a canvas's object to let touches reach it; disable it to switch the canvas's input off.
class GraphicRaycaster : public Behaviour {};

// Fades and gates everything under its object: alpha multiplies the drawn alpha, interactable
// false greys out and disables the widgets, blocksRaycasts false lets touches pass through.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ignores the groups above it.
    bool ignoreParentGroups = false;
};

// Clips the drawing (and the hit testing) of its object's descendants to its rectangle; scroll
// views use one on their viewport.
class RectMask : public Behaviour {};

// Walks the groups above an element: the alpha they give it and whether it may be touched and used.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const GameObject& g);

}  // namespace eng::ui
