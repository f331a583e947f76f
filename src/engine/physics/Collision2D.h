// What a contact callback receives: the other collider, its object (label, name, layer), the
// contact points, and the surface material colliders carry. Everything here is borrowed for the
// duration of one callback; keep a Ref to the object if it is needed later.
#pragma once

#include "engine/Math.h"

#include <string>

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// Surface of a collider. Contacts mix them as the solver does: friction is the geometric mean of
// the two, bounciness the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    // 0: no bounce; 1: the normal speed is kept in full (what balls and walls use).
    float bounciness = 0.f;
};

struct ContactPoint2D {
    // World position of the contact.
    Vector2 point;
    // Unit normal pointing from the other collider towards this one: the way this object is pushed.
    Vector2 normal;
    // Negative when the shapes overlap, in world units.
    float separation = 0.f;
};

struct Collision2D {
    // Box2D gives at most two points per contact.
    static constexpr int kMaxContacts = 2;

    // The collider that was touched (the other side).
    Collider2D* collider = nullptr;
    // The receiving side's own collider (one of several on a compound body, for instance).
    Collider2D* ownCollider = nullptr;
    // The other side's body, or null for a collider without one.
    Rigidbody2D* rigidbody = nullptr;
    // The other side's velocity minus this side's, at the moment the contact began.
    Vector2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts];

    // The other collider's object and what contact rules compare on it.
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& label() const;
    const std::string& name() const;
    int layer() const;
    bool compareLabel(const char* l) const { return label() == l; }
    // The i-th contact point (0 <= i < contactCount).
    const ContactPoint2D& getContact(int i) const { return contacts[i < 0 ? 0 : (i >= kMaxContacts ? kMaxContacts - 1 : i)]; }
};

}  // namespace eng
