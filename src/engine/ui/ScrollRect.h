// A scroll view: dragging moves its content inside the viewport; let go, the content glides on
// and slows to a stop (inertia), and content pulled past its edges springs back (elastic) or is
// held (clamped). The mouse wheel moves it too, never past its edges. Runs on real time, so it
// scrolls while the game is paused. Code may move the content itself at any time (snapping a row
// to an icon); centerOn does it for a child.
#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class RectTransform;

class ScrollRect : public Behaviour, public PointerReceiver, public DragReceiver, public ScrollReceiver {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible window (the scroll view's own rectangle when not set); give it a RectMask.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring overstretched content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of the speed left after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units one wheel step moves the content (about three lines of the menus' text); 0
    // leaves the wheel to another receiver on the same object. A view that scrolls one way only
    // takes either wheel axis for that way.
    float scrollSensitivity = 120.f;
    // Raised when the content moves, with the normalised position.
    UiEvent<Vector2> onValueChanged;

    // Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // 0..1 of the scrollable range on each axis (0 left and bottom).
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    // Moves the content so that a descendant's centre sits at the viewport's centre.
    void centerOn(const RectTransform& child);

    void onPointerDown(const PointerEventData&) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override;
    void lateUpdate() override;

private:
    RectTransform* view();
    // Content and view bounds in the view's space.
    void bounds(Rect& content, Rect& view);
    // How far the content must move to sit inside the bounds after moving by delta.
    Vector2 offsetFor(Vector2 delta);
    void setContentPosition(Vector2 p);

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool havePrev_ = false;
};

}  // namespace eng::ui
