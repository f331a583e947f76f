// Position, rotation (degrees about z: the game is 2D) and scale of an object, relative to its
// parent, and the parent/child hierarchy. World values come from the chain of parents; the world
// map is kept until this transform or one above it changes, so they are always current.
#pragma once

#include "engine/Math.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// 2D affine map for x and y; z is carried separately (offset plus scale).
struct Affine2 {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;  // [a c; b d]
    float tx = 0.f, ty = 0.f;
    float zScale = 1.f, tz = 0.f;

    Vector3 apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zScale * p.z + tz}; }
    Vector3 applyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zScale * v.z}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    static Affine2 trs(Vector3 pos, float rotDeg, Vector3 scale);
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { changed(set(localPosition_, p)); }
    // Rotation about z in degrees, relative to the parent.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { changed(set(localRotation_, degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { changed(set(localScale_, s)); }

    // World position.
    Vector3 position() const;
    void setPosition(Vector3 world);
    // World rotation about z in degrees.
    float rotation() const;
    void setRotation(float worldDegrees);
    // Product of the scales down the hierarchy (exact when no parent is rotated).
    Vector3 lossyScale() const;
    // Moves by a world-space offset.
    void translate(Vector3 delta) { setPosition(position() + delta); }
    // Rotates about z by degrees.
    void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    // The object's local y and x axes in world space (unit length).
    Vector3 up() const;
    Vector3 right() const;

    // Local point to world.
    Vector3 transformPoint(Vector3 local) const { return localToWorld().apply(local); }
    // World point to local.
    Vector3 inverseTransformPoint(Vector3 world) const { return localToWorld().inverse().apply(world); }
    // Local direction to world (rotation and scale, no translation).
    Vector3 transformDirection(Vector3 local) const;
    // Local to world; made again only after this transform or one above it changed.
    const Affine2& localToWorld() const {
        if (worldStale_) {
            world_ = composeWorld();
            worldStale_ = false;
            ++worldVersion_;
        }
        return world_;
    }
    // Changes each time the world map is made again; read after localToWorld(), it tells a value
    // kept from that map (a renderer's bounds) whether it is still current.
    uint64_t worldVersion() const { return worldVersion_; }
    // Local to parent: position, rotation and scale as one map, made again only after they change.
    const Affine2& localMatrix() const {
        if (localStale_) {
            local_ = Affine2::trs(localPosition_, localRotation_, localScale_);
            localStale_ = false;
        }
        return local_;
    }

    Transform* parent() const { return parent_; }
    // Re-parents (null: top level). With worldPositionStays the world pose is kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // The i-th child in order; null when out of range.
    Transform* getChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // The index is clamped to the parent's children, so this always lands last.
    void setAsLastSibling() { setSiblingIndex(std::numeric_limits<int>::max()); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // True when this is other or below it.
    bool isChildOf(const Transform& other) const;
    // The top of this hierarchy.
    Transform& root();
    // Direct child by name, or null.
    Transform* find(std::string_view name) const;

    // Changes whenever this transform's local values change (not its parents'); physics uses it.
    uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;
    // Stores v in field; true when that changed a bit of it (a write of the same value leaves the
    // kept maps alone: the canvas writes unmoved elements every frame).
    // Bit for bit, one float at a time (-0 is a change; a wide compare of values just written
    // float by float would stall on the stores).
    static bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool sameBits(Vector3 a, Vector3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
    template <class T>
    static bool set(T& field, const T& v) {
        if (sameBits(field, v)) return false;
        field = v;
        return true;
    }
    // Every write counts as a change for physics; only a new value drops the kept maps.
    void changed(bool moved) {
        ++version_;
        if (!moved) return;
        localStale_ = true;
        if (!worldStale_ || !children_.empty()) staleWorld();
    }
    // Drops the kept world maps of this transform and everything below it.
    void staleWorld();
    Affine2 composeWorld() const;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.f;
    Vector3 localScale_{1.f, 1.f, 1.f};
    uint64_t version_ = 0;
    mutable Affine2 local_;
    mutable bool localStale_ = true;
    mutable Affine2 world_;
    mutable bool worldStale_ = true;
    mutable uint64_t worldVersion_ = 0;
};

}  // namespace eng
