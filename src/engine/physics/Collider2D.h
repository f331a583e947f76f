// The collider family: circle, box and convex polygon shapes in the owning object's local space
// (scaled with it). A collider belongs to the nearest Rigidbody2D on its object or above it; a
// collider with no body anywhere above it is a static shape of its own. A trigger reports
// overlaps (onTriggerEnter2D...) instead of colliding.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics/Collision2D.h"

#include <cstdint>
#include <vector>

class b2Fixture;

namespace eng {

class Physics2D;
class Rigidbody2D;
struct BodyRecord;

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t);
    // Shape centre relative to the object, in its local units.
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 o);
    const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& m);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The body this collider moves with; null for a collider standing on its own.
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider takes part in physics (enabled, object active, shape valid).
    bool isInWorld() const { return fixture_ != nullptr; }
    // True when the world point lies inside the shape.
    bool overlapPoint(Vector2 worldPoint) const;
    // World-space bounding box of the shape (zero box while not in the world).
    void bounds(Vector2& min, Vector2& max) const;

    void onEnable() override;
    void onDisable() override;

    // Maps the object's local space into its body's space: 2x2 matrix (a c; b d) and translation.
    struct LocalMap {
        float a, b, c, d, tx, ty;
        Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };

protected:
    enum class Kind { Circle, Polygon };
    virtual Kind kind() const = 0;
    // The shape in body space for map m. Circle: centre and radius (false when degenerate).
    // Polygon: writes up to maxPoints corners and returns how many.
    virtual bool circleShape(const LocalMap&, Vector2& centre, float& radius) const { (void)centre; (void)radius; return false; }
    virtual int polygonShape(const LocalMap&, Vector2* out, int maxPoints) const { (void)out; (void)maxPoints; return 0; }
    // Rebuilds the shape after a size change (keeps current contacts alive where possible).
    void shapeChanged();

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend struct Collision2D;

    Physics2D* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    uint64_t serial_ = 0;
    int layer_ = 0;  // the layer the fixture was filtered with
    // Pose of this object relative to the body's object, for a collider on a child object.
    uint64_t relStamp_ = 0;
    LocalMap rel_{1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
    size_t liveIndex_ = SIZE_MAX;  // slot in the world's list of colliders with a fixture
    Vector2 offset_;
    PhysicsMaterial2D material_;
    bool trigger_ = false;
    bool degenerateWarned_ = false;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    Kind kind() const override { return Kind::Circle; }
    bool circleShape(const LocalMap& m, Vector2& centre, float& radius) const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 s);

protected:
    Kind kind() const override { return Kind::Polygon; }
    int polygonShape(const LocalMap& m, Vector2* out, int maxPoints) const override;

private:
    Vector2 size_{1.f, 1.f};
};

// A convex polygon of 3 to 8 points (the outline's convex hull is used).
class PolygonCollider2D final : public Collider2D {
public:
    static constexpr int kMaxPoints = 8;
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> pts);
    // The hexagon of a grid cell: corners up and down (pointy top), width x height across.
    static std::vector<Vector2> pointyHexagon(float width = 1.f, float height = 1.f);

protected:
    Kind kind() const override { return Kind::Polygon; }
    int polygonShape(const LocalMap& m, Vector2* out, int maxPoints) const override;

private:
    std::vector<Vector2> points_ = pointyHexagon();
};

}  // namespace eng
