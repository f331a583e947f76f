// What a pointer event tells the behaviour it reaches: which finger, where (screen pixels, origin
// bottom-left), how far it moved since the last frame, where it went down and on what.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class GameObject;

struct PointerEventData {
    // The touch's finger id.
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The world point under the pointer, for events on world objects (colliders).
    Vector3 worldPosition;
    // The object the event was raycast onto (the UI element or collider), and the one that took
    // the press (the nearest ancestor that handles presses).
    Ref<GameObject> hit;
    Ref<GameObject> pointerPress;
    // Consecutive taps (2 for a double tap).
    int clickCount = 1;
    bool dragging = false;
    // Wheel steps turned this frame, for scroll events (x to the right, y away from the player).
    Vector2 scrollDelta;
};

namespace ui {

// Marks a behaviour whose object takes presses: pointer down, up and click go to the nearest
// object, from the one hit up through its parents, that carries one (buttons, toggles, sliders,
// and any game behaviour that wants onPointerDown on a UI element).
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
};

// A behaviour that follows drags (scroll views, sliders). A drag starts once the finger has moved
// past the event system's threshold; a press on a button inside a scroll view is then cancelled
// (it gets pointer up, no click) and the drag goes to the scroll view.
class DragReceiver {
public:
    virtual ~DragReceiver() = default;
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
};

// A behaviour that takes the mouse wheel (scroll views). The wheel goes to the nearest object,
// from the UI element under the mouse pointer up through its parents, that carries one; every
// such behaviour on that object gets it.
class ScrollReceiver {
public:
    virtual ~ScrollReceiver() = default;
    virtual void onScroll(const PointerEventData&) {}
};

}  // namespace ui
}  // namespace eng
