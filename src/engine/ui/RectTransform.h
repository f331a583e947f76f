// The rectangle of a UI element, laid out inside its parent's rectangle. Units are the canvas's
// reference units (1080 x 1920 for a full portrait screen), y up.
//  - anchorMin/anchorMax: fractions of the parent's rectangle the element's corners hang from;
//    equal anchors pin a point, different ones stretch with the parent.
//  - pivot: the point of the element (0..1 of its own size) that its position refers to and that
//    it scales and rotates about.
//  - anchoredPosition: the pivot's offset from the anchor point.
//  - sizeDelta: the size (equal anchors), or how much bigger than the anchored area it is.
// The object's Transform holds the element's local position (relative to the parent's pivot), so
// moves, scales, rotations and punches of the Transform apply to UI as to anything else; the
// anchored position is read from it. When the parent's size changes the element keeps its
// anchored position (the canvas re-lays it out each frame).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Rect.h"

namespace eng::ui {

class Canvas;

class RectTransform : public Behaviour {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Each setter keeps the anchored position.
    void setAnchorMin(Vector2 a);
    void setAnchorMax(Vector2 a);
    void setAnchors(Vector2 min, Vector2 max);
    // Pins both anchors to one point of the parent.
    void setAnchor(Vector2 a) { setAnchors(a, a); }
    void setPivot(Vector2 p);
    void setSizeDelta(Vector2 s);

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);

    // The laid-out size.
    Vector2 size() const;
    // Makes the laid-out size this (changing sizeDelta for the current anchors).
    void setSize(Vector2 s);
    // The rectangle in the element's own space (the pivot at the origin).
    Rect rect() const;
    // The parent's rectangle in the parent's space (the canvas's for a top element).
    Rect parentRect() const;
    // The parent element, or null at the canvas root (or outside any canvas).
    RectTransform* parentRectTransform() const;
    // The canvas the element is drawn by (nearest above it), or null.
    Canvas* canvas() const;

    // Element space to canvas space (origin at the canvas centre).
    Affine2 canvasMatrix() const;
    // A screen point in the element's space (through its canvas).
    Vector2 screenToLocal(Vector2 screen) const;
    // Whether a screen point falls inside the element's rectangle.
    bool containsScreenPoint(Vector2 screen) const;
    // The rectangle's centre in screen pixels.
    Vector2 screenCenter() const;
    // Position of the element's pivot in another element's space (its "position in" that element).
    Vector2 positionIn(const RectTransform& other) const;

    // Re-lays the element against its parent's current size (the canvas calls this top-down).
    void refresh();

    void awake() override;

private:
    Vector2 anchorRef() const;
    void reanchor();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // Where the pivot sits (in the parent's space) at anchored position zero, as last laid out.
    Vector2 ref_{};
    bool placed_ = false;
};

}  // namespace eng::ui
