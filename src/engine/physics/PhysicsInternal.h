// Private to the physics sources: the Box2D include, the per-body bookkeeping and the contact
// event record. Nothing outside src/engine/physics includes this file.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace eng {

class Rigidbody2D;

inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

// A hash of the local-value versions of t and its parents up to (not including) stop. It changes
// whenever any of those transforms is moved, turned, scaled or re-parented, and costs a few loads
// per level, which keeps the per-step check of 180 resting blocks cheap.
inline uint64_t chainStamp(const Transform& t, const Transform* stop = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p && p != stop; p = p->parent()) {
        h ^= p->version() + 0x9e3779b97f4a7c15ull + (reinterpret_cast<uintptr_t>(p) << 6);
        h *= 1099511628211ull;
    }
    return h;
}

// One Box2D body: a Rigidbody2D's, or the implicit static body of a collider with no body above it.
struct BodyRecord {
    b2Body* body = nullptr;
    Transform* transform = nullptr;  // the object the body stands for
    Rigidbody2D* rb = nullptr;       // null for an implicit static body
    Collider2D* owner = nullptr;     // the lone collider of an implicit static body
    std::vector<Collider2D*> colliders;
    size_t index = 0;  // slot in the world's record list
    bool enabled = true;  // mirrors the body's flag, read every step without touching Box2D

    // Transform state the body was last synced with.
    uint64_t stamp = 0;
    bool synced = false;
    b2Vec2 syncedPos{0.f, 0.f};
    float syncedAngle = 0.f;
    Vector3 scale{1.f, 1.f, 1.f};

    // A movePosition / moveRotation waiting for the next step, and the velocity to restore after.
    bool movePending = false;
    bool rotatePending = false;
    Vector2 moveTarget;
    float rotateTarget = 0.f;
    b2Vec2 savedVelocity{0.f, 0.f};
    float savedAngularVelocity = 0.f;

    // Back to a fresh record, keeping the collider list's storage for its next use.
    void reset() {
        std::vector<Collider2D*> keep = std::move(colliders);
        keep.clear();
        *this = BodyRecord{};
        colliders = std::move(keep);
    }
};

struct ContactEvent {
    enum Kind : uint8_t { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    Kind kind = CollisionEnter;
    int pointCount = 0;
    uint32_t seq = 0;  // recording order, the tie-break of the delivery order
    // a is the collider created first; the normal points from a to b.
    uint64_t serialA = 0;
    uint64_t serialB = 0;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vector2 points[2];
    float separations[2] = {0.f, 0.f};
    Vector2 normal;
    Vector2 velocityA;
    Vector2 velocityB;
};

inline Collider2D* colliderOfFixture(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

class Physics2D::Listener final : public b2ContactListener {
public:
    explicit Listener(Physics2D& w) : w_(w) {}
    void BeginContact(b2Contact* c) override { w_.recordContact(c, true); }
    void EndContact(b2Contact* c) override { w_.recordContact(c, false); }

private:
    Physics2D& w_;
};

class Physics2D::Filter final : public b2ContactFilter {
public:
    explicit Filter(Physics2D& w) : w_(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = colliderOfFixture(fa);
        const Collider2D* b = colliderOfFixture(fb);
        return a && b && w_.shouldCollide(*a, *b);
    }

private:
    Physics2D& w_;
};

struct Physics2D::Impl {
    b2World world{b2Vec2(0.f, -9.81f)};
    Listener listener;
    Filter filter;
    explicit Impl(Physics2D& w) : listener(w), filter(w) {
        world.SetContactListener(&listener);
        world.SetContactFilter(&filter);
    }
};

}  // namespace eng
