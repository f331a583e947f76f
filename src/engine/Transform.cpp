/*
 * Places objects in a parent-child tree by combining local position, rotation and scale up the
 * parent chain. Positions go through the affine maps, while world rotation and scale are summed
 * and multiplied separately. World setters convert into the parent's space and store local values,
 * so children follow their parent.
 */
#include "engine/Transform.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The result applies o first, then this map. With a = 2, c = 0 and tx = 10, an o.tx of 3 becomes 2
// * 3 + 10 = 16.
Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.zScale = zScale * o.zScale;
    r.tz = zScale * o.tz + tz;
    return r;
}

Affine2 Affine2::inverse() const {
    Affine2 r;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    const float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverse offset is the old one sent through the inverted 2x2 part, so r.a to r.d must be
    // set before this.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    const float zs = std::fabs(zScale) < 1e-12f ? 1e-12f : zScale;
    r.zScale = 1.f / zs;
    r.tz = -tz / zs;
    return r;
}

Affine2 Affine2::trs(Vector3 pos, float rotDeg, Vector3 scale) {
    Affine2 m;
    const float rad = rotDeg * mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    m.a = cs * scale.x;
    m.b = sn * scale.x;
    m.c = -sn * scale.y;
    m.d = cs * scale.y;
    m.tx = pos.x;
    m.ty = pos.y;
    m.zScale = scale.z;
    m.tz = pos.z;
    return m;
}

Affine2 Transform::composeWorld() const {
    // Leaf first, as it always was: a parent's kept map times ours would round differently.
    Affine2 m = localMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

void Transform::staleWorld() {
    worldStale_ = true;
    for (Transform* c : children_) c->staleWorld();
}

// The local position is already in the parent's space, so this transform's own rotation and scale
// play no part.
Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld().apply(localPosition_);
}

void Transform::setPosition(Vector3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(parent_->localToWorld().inverse().apply(world));
}

// Angles are added without wrapping: 350 under a parent at 20 reads 370.
float Transform::rotation() const {
    float r = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    setLocalRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.f));
}

// Multiplies per axis and ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::scale(s, p->localScale_);
    return s;
}

Vector3 Transform::up() const {
    const float rad = rotation() * mathf::Deg2Rad;
    return {-std::sin(rad), std::cos(rad), 0.f};
}

Vector3 Transform::right() const {
    const float rad = rotation() * mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad), 0.f};
}

// Applies rotation only, so the vector keeps its length whatever the scale.
Vector3 Transform::transformDirection(Vector3 local) const {
    const float rad = rotation() * mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Under itself or one of its children would make a cycle.
    TW_ASSERT(!parent || !parent->isChildOf(*this));
    if (parent && parent->isChildOf(*this)) return;
    Engine::current().reparent(*owner_, parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::getChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    auto it = std::find(c.begin(), c.end(), this);
    if (it == c.end()) return;
    c.erase(it);
    // Clamped after the removal, so the index counts the remaining siblings: with three children,
    // 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse itself as parent.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Searches direct children only; with duplicate names the first in sibling order wins.
Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name == name) return c;
    }
    return nullptr;
}

}  // namespace eng
