// A body in the 2D physics world. Colliders on the same object, and on child objects without a
// body of their own, are its shapes. The body follows its transform when code moves the object
// (or its parent), and writes its simulated pose back to the transform after every step.
// Units: world units, seconds, degrees; mass is explicit (not derived from the shapes).
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;

namespace eng {

class Physics2D;
struct BodyRecord;

enum class RigidbodyType2D {
    // Moved by forces, gravity and contacts.
    Dynamic,
    // Moved only by its velocity or movePosition; pushes dynamic bodies, is never pushed.
    Kinematic,
    // Never moves by itself (code may still move its transform).
    Static,
};

enum class ForceMode2D {
    // A force acting during the next physics step only.
    Force,
    // An instant change of momentum.
    Impulse,
};

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Switching type keeps the body's place and velocity (a static body stops).
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // Shorthand: kinematic (true) or dynamic (false).
    void setKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float mass() const { return mass_; }
    // Mass in game units; inertia follows the shapes, scaled to this mass.
    void setMass(float m);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // Linear and angular damping (0 by default: a ball keeps its speed).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool f);
    // Continuous collision against other moving bodies too: for small fast bodies such as balls.
    bool isBullet() const { return bullet_; }
    void setBullet(bool b);
    // When false the body takes no part in physics: no motion, no contacts, no queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool s);

    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Speed of the body (length of the velocity).
    float speed() const { return velocity().magnitude(); }

    // The body's world position and rotation (degrees) as the physics world has them.
    Vector2 position() const;
    float rotation() const;
    // Moves the body to a world position during the next step, sweeping (and pushing) what is in
    // the way; the velocity is left as it was.
    void movePosition(Vector2 worldPosition);
    // Turns the body to a world rotation (degrees) during the next step.
    void moveRotation(float degrees);

    // Adds a force for the next step, or an impulse now. Only dynamic bodies respond.
    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // Adds a torque (degrees-based units) for the next step, or an angular impulse now.
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Stops all motion.
    void stop() {
        setVelocity({});
        setAngularVelocity(0.f);
    }
    bool isAwake() const;
    void wakeUp();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    // Creates the Box2D body on first need (a collider may ask before this behaviour is awoken).
    BodyRecord* ensureBody();
    // Box2D type for the settings: a kinematic body with only trigger shapes runs as a weightless
    // dynamic body, because Box2D makes no contacts between a kinematic and a static body.
    void applyType();
    void applyMass();
    void applyEnabled();
    bool wantsEnabled() const;
    bool triggerOnly() const;

    Physics2D* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    bool simulated_ = true;
    bool pseudoDynamic_ = false;
};

}  // namespace eng
