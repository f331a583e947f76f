/*
 * Moves a content element inside a view by drag, wheel, glide and spring. The moves go through
 * setContentPosition, which holds locked axes still and raises the change event. Limits come from
 * bounds, which measures content and view in the view's space, and offsetFor, which tells how far
 * a move would leave the content from its edges. While a finger drags, onDrag sets the position
 * and lateUpdate only measures speed; after release, lateUpdate uses that speed to glide, or
 * springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
// How far overstretched content shows when pulled: less and less the further it is pulled.
float rubber(float over, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // Nears viewSize but never reaches it, and keeps the sign of over: a pull of 100 in a view of
    // 100 shows about 35.5.
    return (1.f - 1.f / (std::fabs(over) * 0.55f / viewSize + 1.f)) * viewSize * (over < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards target, reaching it in about smoothTime.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for long frames, so a large dt cannot make
    // the spring blow up.
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0.f ? (out - target) / dt : 0.f;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

void ScrollRect::bounds(Rect& c, Rect& v) {
    RectTransform* vr = view();
    RectTransform* cr = content.get();
    // Leaves both rectangles as they were passed in; the callers pass fresh ones.
    if (!vr || !cr) return;
    v = vr->rect();
    // Content corners in the view's space.
    const Rect r = cr->rect();
    const Affine2 toView = vr->canvasMatrix().inverse() * cr->canvasMatrix();
    const Vector3 a = toView.apply(Vector3{r.x, r.y, 0.f});
    const Vector3 b = toView.apply(Vector3{r.x + r.width, r.y + r.height, 0.f});
    // Sorting the corners keeps the width and height positive when a scale is negative.
    Vector2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vector2 max{std::max(a.x, b.x), std::max(a.y, b.y)};
    // Content smaller than the view rests where its pivot puts it.
    const Vector2 p = cr->pivot();
    // Widens the bounds to the view's width, so offsetFor has one resting place to aim at. Content
    // 60 wide in a view of 100 with pivot x 0 gets all 40 on its right, and so rests against the
    // left edge.
    if (max.x - min.x < v.width) {
        const float d = v.width - (max.x - min.x);
        min.x -= d * p.x;
        max.x += d * (1.f - p.x);
    }
    if (max.y - min.y < v.height) {
        const float d = v.height - (max.y - min.y);
        min.y -= d * p.y;
        max.y += d * (1.f - p.y);
    }
    c = {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 ScrollRect::offsetFor(Vector2 delta) {
    Rect c, v;
    bounds(c, v);
    Vector2 off{};
    if (movementType == MovementType::Unrestricted) return off;
    const float minX = c.x + delta.x, maxX = c.x + c.width + delta.x;
    const float minY = c.y + delta.y, maxY = c.y + c.height + delta.y;
    if (horizontal) {
        // The bounds are at least as large as the view, so at most one edge per axis can have come
        // inside it. With the view at 0 to 100 and content moved to 10 to 210, the offset is -10.
        if (minX > v.x) off.x = v.x - minX;
        else if (maxX < v.x + v.width) off.x = v.x + v.width - maxX;
    }
    if (vertical) {
        if (minY > v.y) off.y = v.y - minY;
        else if (maxY < v.y + v.height) off.y = v.y + v.height - maxY;
    }
    return off;
}

void ScrollRect::setContentPosition(Vector2 p) {
    RectTransform* cr = content.get();
    if (!cr) return;
    const Vector2 cur = cr->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // Returning here keeps onValueChanged quiet when nothing moved, including a move along a
    // locked axis only.
    if (p == cur) return;
    cr->setAnchoredPosition(p);
    onValueChanged.invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    // bounds is not const, but it writes only to its two arguments.
    auto* self = const_cast<ScrollRect*>(this);
    Rect c, v;
    self->bounds(c, v);
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        if (csize <= vsize + 1e-3f) return 0.f;
        // Content 300 wide starting at -50 in a view 100 wide starting at 0 gives 50 / 200 = 0.25.
        // Content that fits the view gives 0.
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
    RectTransform* cr = content.get();
    if (!cr) return;
    Rect c, v;
    bounds(c, v);
    Vector2 pos = cr->anchoredPosition();
    // Solves normalizedPosition for the content's edge and moves by the difference. An axis with
    // nothing to scroll keeps its position.
    if (c.width > v.width) pos.x += (v.x - n.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) pos.y += (v.y - n.y * (c.height - v.height)) - c.y;
    stopMovement();
    setContentPosition(pos);
}

void ScrollRect::centerOn(const RectTransform& child) {
    RectTransform* vr = view();
    RectTransform* cr = content.get();
    if (!vr || !cr) return;
    const Rect cr2 = child.rect();
    const Affine2 toView = vr->canvasMatrix().inverse() * child.canvasMatrix();
    const Vector3 c = toView.apply(Vector3{cr2.x + cr2.width * 0.5f, cr2.y + cr2.height * 0.5f, 0.f});
    const Vector2 vc = vr->rect().center();
    stopMovement();
    // No limit is applied here. A child near the end may pull the content past its edge, and
    // lateUpdate then brings it back unless movement is unrestricted.
    setContentPosition(cr->anchoredPosition() + Vector2{vc.x - c.x, vc.y - c.y});
}

void ScrollRect::onPointerDown(const PointerEventData&) { stopMovement(); }

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    RectTransform* vr = view();
    RectTransform* cr = content.get();
    if (!vr || !cr) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so the content keeps to the finger from the first move.
    pointerStart_ = vr->screenToLocal(e.pressPosition);
    contentStart_ = cr->anchoredPosition();
}

void ScrollRect::onDrag(const PointerEventData& e) {
    RectTransform* vr = view();
    RectTransform* cr = content.get();
    if (!dragging_ || !vr || !cr) return;
    const Vector2 now = vr->screenToLocal(e.position);
    // Measured from the start of the drag rather than added up event by event, so limits applied
    // on one event do not build up into the next.
    Vector2 pos = contentStart_ + (now - pointerStart_);
    const Vector2 off = offsetFor(pos - cr->anchoredPosition());
    // Puts the content back at its edge; the elastic case then lets part of the pull show. Pulled
    // 100 too far in a view of 100, it ends about 35.5 past the edge.
    pos += off;
    if (movementType == MovementType::Elastic) {
        const Rect v = vr->rect();
        if (off.x != 0.f) pos.x -= rubber(off.x, v.width);
        if (off.y != 0.f) pos.y -= rubber(off.y, v.height);
    }
    setContentPosition(pos);
}

// velocity_ is left alone, as it is the speed the glide starts with.
void ScrollRect::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(const PointerEventData& e) {
    RectTransform* cr = content.get();
    if (!cr || dragging_ || scrollSensitivity <= 0.f) return;
    Vector2 steps = e.scrollDelta;
    // A view that scrolls one way only takes the wheel's stronger axis for that way: turning it
    // towards the player goes on down a list and on to the right along a row.
    if (vertical && !horizontal && std::fabs(steps.x) > std::fabs(steps.y)) steps = {0.f, -steps.x};
    if (horizontal && !vertical && std::fabs(steps.y) > std::fabs(steps.x)) steps = {-steps.y, 0.f};
    // The content moves against the way the view goes, and stops at its edges.
    stopMovement();
    // One step towards the player has y -1, so at a sensitivity of 120 the content rises by 120
    // and shows what is further down.
    Vector2 pos = cr->anchoredPosition() - steps * scrollSensitivity;
    if (movementType != MovementType::Unrestricted) pos += offsetFor(pos - cr->anchoredPosition());
    setContentPosition(pos);
}

void ScrollRect::lateUpdate() {
    RectTransform* cr = content.get();
    if (!cr || !view()) return;
    const float dt = Engine::current().time().unscaledDeltaTime();
    if (dt <= 0.f) return;
    Vector2 pos = cr->anchoredPosition();
    if (!dragging_) {
        const Vector2 off = offsetFor({});
        if (off.x != 0.f || off.y != 0.f || velocity_.x != 0.f || velocity_.y != 0.f) {
            for (int axis = 0; axis < 2; ++axis) {
                float& p = axis == 0 ? pos.x : pos.y;
                float& v = axis == 0 ? velocity_.x : velocity_.y;
                const float o = axis == 0 ? off.x : off.y;
                if (movementType == MovementType::Elastic && o != 0.f) {
                    // The target p + o is the resting edge. The spring takes over the glide's
                    // speed, so content that glides past its edge slows and returns smoothly.
                    p = smoothDamp(p, p + o, v, elasticity, dt);
                    if (std::fabs(v) < 1.f) v = 0.f;
                } else if (inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135, a
                    // speed of 1000 falls to about 367 after half a second. Below 1 it is cut to
                    // zero, since decay alone would go on and on.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1.f) v = 0.f;
                    p += v * dt;
                } else {
                    v = 0.f;
                }
            }
            if (!horizontal) velocity_.x = 0.f;
            if (!vertical) velocity_.y = 0.f;
            // Applied after the glide step, so the content stops at the edge within the same
            // frame.
            if (movementType == MovementType::Clamped) pos += offsetFor(pos - cr->anchoredPosition());
            setContentPosition(pos);
        }
    } else if (inertia && havePrev_) {
        // The glide speed follows the drag, smoothed over a few frames.
        const Vector2 now = (pos - prevPosition_) / dt;
        // The blend weight grows with frame time and is capped at 1; a frame of 0.02 s takes one
        // fifth of the new speed.
        velocity_ = Vector2::lerp(velocity_, now, std::min(1.f, dt * 10.f));
    }
    // Recorded whether dragging or not, so the first frame of a drag has a recent position to
    // measure from. It is read afresh because setContentPosition may have kept an axis or run
    // listeners.
    prevPosition_ = cr->anchoredPosition();
    havePrev_ = true;
}

}  // namespace eng::ui
