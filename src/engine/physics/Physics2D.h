// The 2D physics world (Box2D), an engine system made on first use. Each fixed step it
//   1. moves bodies whose transforms code has moved (or whose parents moved),
//   2. steps Box2D, collecting contacts and trigger overlaps as they happen,
//   3. writes moving bodies' poses back to their transforms,
//   4. delivers the collected callbacks, sorted by the colliders' creation order, to every
//      enabled behaviour on both objects (and on the body's object for a child collider).
// Callbacks run outside the Box2D step, so they may destroy objects, switch colliders off, set
// velocities, add impulses or create bodies; what they change takes effect from the next step.
// Layers: 32, each pair colliding unless switched off in the matrix.
#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class b2Body;
class b2Contact;
class b2Shape;
class b2CircleShape;
class b2PolygonShape;

namespace eng {

class Collider2D;
class Rigidbody2D;
struct BodyRecord;
struct ContactEvent;

class Physics2D final : public EngineSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    Physics2D();
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The physics world of the current engine, created on first use.
    static Physics2D& get();

    // World gravity in units per second squared; (0, -9.81) until changed.
    Vector2 gravity() const;
    void setGravity(Vector2 g);
    // Solver iterations per step (defaults 8 and 3).
    void setIterations(int velocityIterations, int positionIterations);

    // Whether objects on layers a and b collide (or overlap, for triggers). Symmetric.
    void setLayerCollision(int a, int b, bool collide);
    bool getLayerCollision(int a, int b) const;
    // Bit mask of the layers that layer collides with.
    uint32_t layerCollisionMask(int layer) const;
    // Stops (or restarts) contacts between two particular colliders; a touching pair separates
    // at the next step with exit callbacks.
    void ignoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool isIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

    // The collider under a world point (a ray of zero length), or null. Among overlapping ones the
    // answer is the one nearest the viewer: lowest world z, then moving bodies before kinematic
    // ones before static ones, then the earliest created. Triggers count.
    Collider2D* overlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
    // Every collider under the point, in the order above; returns how many were appended.
    int overlapPointAll(Vector2 point, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers);
    // The first collider under the point, in the order above, whose object carries the label: what
    // lies over it (a moving body, a trigger) does not hide it. Null when there is none.
    Collider2D* overlapPoint(Vector2 point, std::string_view label, uint32_t layerMask = kAllLayers);

    // Advances the world by dt seconds, callbacks included. The engine's fixed step calls it.
    void simulate(float dt);
    // Steps run so far.
    uint64_t stepCount() const { return steps_; }
    // Bodies in the world (explicit and the implicit static ones of lone colliders).
    int bodyCount() const { return static_cast<int>(records_.size()); }

    void fixedStep() override;
    // Now while game time runs and a body moves (or may: an awake one); fixed steps are then due.
    double nextDue() const override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;
    class Listener;
    class Filter;

    BodyRecord& newRecord();
    b2Body* createBody(const void* bodyDef);
    void destroyRecord(BodyRecord& r);
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    void requestAttach(Collider2D& c);
    void createFixture(Collider2D& c);
    bool shapeFor(Collider2D& c, b2CircleShape& circle, b2PolygonShape& poly, b2Shape*& out);
    void recordContact(b2Contact* contact, bool begin);
    void destroyFixture(Collider2D& c);
    void refreshShape(Collider2D& c);
    void refreshMassAndType(BodyRecord& r);
    void flushPending();
    void syncTransformsToBodies();
    void writeBodiesToTransforms();
    void collectStays();
    void deliver();
    void deliverSide(const ContactEvent& e, bool sideA);
    bool shouldCollide(const Collider2D& a, const Collider2D& b) const;
    void refilter(Collider2D& c);
    void checkLayer(Collider2D& c);
    void forgetIgnores(const Collider2D& c);

    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<BodyRecord>> records_;
    // Records of bodies gone, kept for the next body: a collider switched on and off (or an
    // effect recycled) costs no allocation once the world has held as many bodies at once.
    std::vector<std::unique_ptr<BodyRecord>> spareRecords_;
    std::vector<Collider2D*> live_;  // colliders with a fixture
    std::vector<Ref<Collider2D>> pendingAttach_;
    std::vector<ContactEvent> pending_;
    std::vector<ContactEvent> delivering_;
    std::vector<uint64_t> ignored_;  // sorted pair keys (serials) of ignored collider pairs
    std::vector<Ref<Rigidbody2D>> moves_;  // bodies with a movePosition / moveRotation pending
    std::vector<Collider2D*> queryScratch_;
    std::vector<Collider2D*> queryScratch2_;
    std::vector<Collider2D*> bodyScratch_;  // a new body's colliders below it (ensureBody)
    uint32_t matrix_[kLayerCount];
    uint64_t nextSerial_ = 1;
    uint64_t steps_ = 0;
    uint64_t seenLayerChanges_ = 0;  // PhysicsLayer::changes() when the layers were last looked at
    uint32_t seq_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    bool stepping_ = false;  // inside Box2D's Step: the world is locked
    bool busy_ = false;      // inside simulate, callbacks included
};

// Shorthand for the current engine's physics world.
inline Physics2D& physics() { return Physics2D::get(); }

}  // namespace eng
