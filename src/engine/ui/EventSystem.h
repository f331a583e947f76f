// Turns this frame's touches into pointer events. A touch that begins over an element of a canvas
// that takes input belongs to the UI: it goes to the topmost such element (highest canvas first,
// then what is drawn last), bubbling up to the nearest object that takes presses, and its touch
// is marked overUI. A touch that no UI element takes goes to the collider under it in the world,
// if any (every behaviour on that object gets onPointerDown, onPointerUp and onPointerClick).
// The mouse wheel goes to the scroll receiver under the mouse pointer.
// Runs after input and before the game's update, so handlers run in the same frame as the touch.
#pragma once

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class Graphic;

class EventSystem final : public EngineSystem {
public:
    static constexpr int kOrder = -30;
    int order() const override { return kOrder; }
    void beginFrame() override;

    // The current engine's event system, added on first use.
    static EventSystem& get();
    static EventSystem* find();

    // The topmost UI element that would take a touch at a screen point, or null.
    GameObject* raycast(Vector2 screen);
    // Whether a touch at the point would go to the UI.
    bool isPointerOverUI(Vector2 screen) { return raycast(screen) != nullptr; }
    // Whether the touch with that finger id began on the UI.
    bool isPointerOverUI(int fingerId) const;
    // Movement in pixels after which a press becomes a drag.
    float dragThreshold() const;
    // Whether touches the UI does not take go to colliders in the world.
    bool worldInput = true;

private:
    struct Pointer {
        int id = 0;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        Ref<GameObject> hit;
        Vector2 pressPos;
        bool dragging = false;
        bool eligibleForClick = false;
        bool overUI = false;
        bool world = false;
        bool seen = false;
    };
    Pointer* find(int id);
    void began(const Touch& t);
    void moved(Pointer& p, const Touch& t);
    void ended(Pointer& p, const Touch& t, bool canceled);
    void scrolled(Vector2 at, Vector2 steps);
    GameObject* worldHit(Vector2 screen, Vector3& world) const;
    PointerEventData data(const Pointer& p, const Touch& t) const;

    std::vector<Pointer> pointers_;
    // Reused by every hit test.
    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
};

}  // namespace eng::ui
