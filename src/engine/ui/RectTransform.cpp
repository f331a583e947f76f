/*
 * Works out UI rectangles from anchors, pivot and sizeDelta, and keeps the Transform's local
 * position in step with them. Sizes are computed on demand by walking up through the parents,
 * while the position is stored as ref_ plus the anchored position. reanchor moves the element when
 * its reference point has shifted, and the setters run it before they read or change anything. The
 * screen and canvas conversions multiply the local matrices up to the nearest canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void RectTransform::awake() { reanchor(); }

RectTransform* RectTransform::parentRectTransform() const {
    // A canvas root ends the chain even if its object has a parent with a RectTransform.
    if (gameObject().getComponent<Canvas>()) return nullptr;
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    return {};
}

Vector2 RectTransform::size() const {
    // The canvas's root is always the size of the screen in canvas units.
    if (const auto* c = gameObject().getComponent<Canvas>()) return c->size();
    const RectTransform* p = parentRectTransform();
    if (!p) return sizeDelta_;
    const Vector2 ps = p->size();
    // A parent 400 wide with anchors 0 to 1 and a sizeDelta of -20 gives a width of 380.
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::anchorRef() const {
    const RectTransform* p = parentRectTransform();
    if (!p) return {};
    const Rect pr = p->rect();
    // With stretched anchors the reference lies between them at the pivot's fraction: anchors 0.2
    // and 0.6 with pivot 0.5 give 0.4 of the parent.
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = transform().localPosition();
    if (!placed_) return {lp.x, lp.y};
    return {lp.x - ref_.x, lp.y - ref_.y};
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    reanchor();
    const Vector3 lp = transform().localPosition();
    transform().setLocalPosition({ref_.x + p.x, ref_.y + p.y, lp.z});
}

void RectTransform::reanchor() {
    const Vector2 now = anchorRef();
    if (!placed_) {
        // Until first laid out, the local position is read as the anchored position.
        placed_ = true;
        // A zero ref_ makes the step below add the whole reference: local x 10 with a reference of
        // 50 becomes 60, and the anchored position still reads 10.
        ref_ = {};
    }
    if (now == ref_) return;
    const Vector3 lp = transform().localPosition();
    transform().setLocalPosition({lp.x + now.x - ref_.x, lp.y + now.y - ref_.y, lp.z});
    ref_ = now;
}

void RectTransform::refresh() { reanchor(); }

void RectTransform::setAnchorMin(Vector2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    // Brings ref_ up to date with the parent first, so that keep is a true offset.
    // setAnchoredPosition then reanchors with the new anchors and writes keep back.
    reanchor();
    const Vector2 keep = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    setAnchoredPosition(keep);
}

void RectTransform::setPivot(Vector2 p) {
    reanchor();
    const Vector2 keep = anchoredPosition();
    pivot_ = p;
    setAnchoredPosition(keep);
}

void RectTransform::setSizeDelta(Vector2 s) {
    reanchor();
    const Vector2 keep = anchoredPosition();
    sizeDelta_ = s;
    // The element's own children hang from its rectangle, which moved; they catch up at the next
    // layout pass, this element keeps its place now.
    setAnchoredPosition(keep);
}

void RectTransform::setSize(Vector2 s) {
    const RectTransform* p = parentRectTransform();
    const Vector2 ps = p ? p->size() : Vector2{};
    // The inverse of size(): to be 250 wide in a parent of 400 with anchors 0 to 0.5, sizeDelta
    // becomes 50. Without a parent the size is stored as it is.
    setSizeDelta({s.x - ps.x * (anchorMax_.x - anchorMin_.x), s.y - ps.y * (anchorMax_.y - anchorMin_.y)});
}

Affine2 RectTransform::canvasMatrix() const {
    Affine2 m;
    const Transform* t = &transform();
    while (t) {
        const GameObject& g = t->gameObject();
        if (g.getComponent<Canvas>()) break;
        // Each parent goes on the left, so a point passes through the element's own matrix first.
        // The canvas object's matrix is left out.
        m = t->localMatrix() * m;
        t = t->parent();
    }
    return m;
}

Vector2 RectTransform::screenToLocal(Vector2 screen) const {
    Canvas* c = canvas();
    if (!c) return {};
    const Vector2 cp = c->screenToCanvas(screen);
    const Vector3 lp = canvasMatrix().inverse().apply(Vector3{cp.x, cp.y, 0.f});
    return {lp.x, lp.y};
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
    // Checked here because screenToLocal returns the origin without a canvas, and the origin can
    // lie inside the rectangle.
    if (!canvas()) return false;
    const Vector2 p = screenToLocal(screen);
    const Rect r = rect();
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

Vector2 RectTransform::screenCenter() const {
    Canvas* c = canvas();
    if (!c) return {};
    const Rect r = rect();
    const Vector3 cp = canvasMatrix().apply(Vector3{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f});
    return c->canvasToScreen({cp.x, cp.y});
}

Vector2 RectTransform::positionIn(const RectTransform& other) const {
    // The pivot is the origin of element space. Both elements must be under the same canvas for
    // the two matrices to share a space.
    const Vector3 mine = canvasMatrix().apply(Vector3{});
    const Vector3 there = other.canvasMatrix().inverse().apply(mine);
    return {there.x, there.y};
}

}  // namespace eng::ui
