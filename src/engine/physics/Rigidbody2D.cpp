/*
 * Keeps a Box2D body in step with a component's settings, creating it when first needed. Settings
 * are stored in members and passed on if a body exists; ensureBody builds it from them, so they
 * may be set before or after. Body type, mass and enabled state go through applyType, applyMass
 * and applyEnabled, because Box2D's own calls for these have side effects that must be undone or
 * avoided. Position and rotation moves are only queued in the shared BodyRecord for the world's
 * next step, while velocities and impulses act on the body at once.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"

#include <algorithm>

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    if (!record_ || !world_) return;
    // Colliders that outlive this body (only the body was removed) become static shapes again
    // at the next step; those dying with it are skipped then.
    BodyRecord& r = *record_;
    // Each collider must let go of the record before destroyRecord, since records are kept and
    // reused for later bodies.
    for (Collider2D* c : r.colliders) {
        world_->destroyFixture(*c);
        c->record_ = nullptr;
        world_->requestAttach(*c);
    }
    r.colliders.clear();
    record_ = nullptr;
    body_ = nullptr;
    world_->destroyRecord(r);
}

// Does nothing once a record exists, so any method may call it first. record_ and body_ are set
// before the colliders are moved and applyType runs, as both steps rely on them.
BodyRecord* Rigidbody2D::ensureBody() {
    if (record_) return record_;
    world_ = &Physics2D::get();
    BodyRecord& r = world_->newRecord();
    r.rb = this;
    r.transform = &transform();
    b2BodyDef def;
    def.type = type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
               : type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
    const Vector3 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotation() * mathf::Deg2Rad;
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.enabled = wantsEnabled();
    // The record's address stays valid while the world's list grows, because the list holds
    // records by unique_ptr.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    body_ = world_->createBody(&def);
    r.body = body_;
    // Notes the pose the body is created with, so that the new body does not count as moved by
    // code.
    r.stamp = chainStamp(transform());
    r.synced = true;
    r.syncedPos = def.position;
    r.syncedAngle = def.angle;
    r.scale = transform().lossyScale();
    r.enabled = def.enabled;
    record_ = &r;

    // Colliders made before this body (standing alone until now) move onto it.
    std::vector<Collider2D*>& below = world_->bodyScratch_;
    // The scratch list is shared by the world's bodies and may still hold an earlier body's
    // colliders.
    below.clear();
    gameObject().getComponentsInChildren<Collider2D>(below, true);
    for (Collider2D* c : below) {
        // Takes only colliders that already stand on another record and whose body, searched for
        // from their object upwards, is this one. Those under a nested Rigidbody2D stay with that
        // body.
        if (c->record_ && c->record_->rb != this && c->gameObject().getComponentInParent<Rigidbody2D>() == this) {
            world_->detach(*c);
            world_->requestAttach(*c);
        }
    }
    applyType();
    return record_;
}

bool Rigidbody2D::wantsEnabled() const { return simulated_ && isActiveAndEnabled(); }

bool Rigidbody2D::triggerOnly() const {
    // The empty case needs its own answer, since all_of is true for an empty list and would make a
    // body without colliders trigger-only.
    if (!record_ || record_->colliders.empty()) return false;
    return std::all_of(record_->colliders.begin(), record_->colliders.end(), [](Collider2D* c) { return c->isTrigger(); });
}

// Box2D makes contacts only when at least one of the two bodies is dynamic, so a kinematic body
// with nothing but triggers would miss static and kinematic ones. It therefore runs as dynamic,
// without gravity or damping, so it still moves only as told. One solid collider on it makes it
// truly kinematic again.
void Rigidbody2D::applyType() {
    if (!body_) return;
    pseudoDynamic_ = type_ == RigidbodyType2D::Kinematic && triggerOnly();
    b2BodyType want = type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody
                      : type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    if (pseudoDynamic_) want = b2_dynamicBody;
    if (body_->GetType() != want) {
        // Changing the type can alter the velocities, so they are saved and put back; a static
        // body has none to restore.
        const b2Vec2 v = body_->GetLinearVelocity();
        const float w = body_->GetAngularVelocity();
        body_->SetType(want);
        if (want != b2_staticBody) {
            body_->SetLinearVelocity(v);
            body_->SetAngularVelocity(w);
        }
    }
    body_->SetGravityScale(pseudoDynamic_ ? 0.f : gravityScale_);
    body_->SetLinearDamping(pseudoDynamic_ ? 0.f : drag_);
    body_->SetAngularDamping(pseudoDynamic_ ? 0.f : angularDrag_);
    applyMass();
}

// Box2D derives mass from the shapes' densities, while mass_ sets it directly. If the shapes give
// mass 2 and inertia 0.5 and mass_ is 6, the inertia is scaled by 3 to 1.5.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // Keeps the mass positive: 0 or a negative value becomes 0.0001.
    const float m = std::max(mass_, 1e-4f);
    // Keep the shapes' centre; scale their inertia to the chosen mass.
    if (md.mass > 0.f) md.I *= m / md.mass;
    md.mass = m;
    body_->SetMassData(&md);
}

void Rigidbody2D::applyEnabled() {
    if (!body_) return;
    const bool want = wantsEnabled();
    // Switching a body off makes Box2D drop its contacts, which records exits for touching pairs,
    // so the call is made only on a real change.
    if (body_->IsEnabled() != want) {
        body_->SetEnabled(want);
        if (record_) record_->enabled = want;
        // Whatever code did to the transform meanwhile is picked up at the next step.
        if (want && record_) record_->synced = false;
    }
}

void Rigidbody2D::awake() { ensureBody(); }

void Rigidbody2D::onEnable() {
    // Usually the body exists by now, perhaps made while this component was disabled, which is why
    // applyEnabled must follow.
    ensureBody();
    applyEnabled();
}

void Rigidbody2D::onDisable() { applyEnabled(); }

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    type_ = t;
    if (body_) applyType();
}

void Rigidbody2D::setMass(float m) {
    mass_ = m;
    applyMass();
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    // A kinematic body running as dynamic must stay free of gravity; the stored value is used when
    // applyType next finds it an ordinary body. The two drag setters follow the same rule.
    if (body_ && !pseudoDynamic_) body_->SetGravityScale(s);
}

void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (body_ && !pseudoDynamic_) body_->SetLinearDamping(d);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d;
    if (body_ && !pseudoDynamic_) body_->SetAngularDamping(d);
}

void Rigidbody2D::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) {
        body_->SetFixedRotation(f);
        // SetFixedRotation makes Box2D recompute the mass from the shapes, so the chosen mass has
        // to be set again.
        applyMass();
    }
}

void Rigidbody2D::setBullet(bool b) {
    bullet_ = b;
    if (body_) body_->SetBullet(b);
}

void Rigidbody2D::setSimulated(bool s) {
    simulated_ = s;
    if (body_) applyEnabled();
}

Vector2 Rigidbody2D::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : Vector2{}; }

void Rigidbody2D::setVelocity(Vector2 v) {
    // Creates the body if needed, so a velocity set early is not lost; the getters only read and
    // give zero without a body.
    ensureBody();
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * mathf::Rad2Deg : 0.f; }

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    ensureBody();
    if (body_) body_->SetAngularVelocity(degreesPerSecond * mathf::Deg2Rad);
}

// Gives the body's pose, which can differ from the transform's until the two are next synced.
Vector2 Rigidbody2D::position() const {
    return body_ ? fromB2(body_->GetPosition()) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * mathf::Rad2Deg : transform().rotation(); }

void Rigidbody2D::movePosition(Vector2 worldPosition) {
    ensureBody();
    if (!record_) return;
    // Queues the body once, however many moves are asked for. movePosition to (1, 0), moveRotation
    // to 90 and movePosition to (2, 0) leave one entry with the targets (2, 0) and 90. The test
    // must come before the flag is set.
    if (!record_->movePending && !record_->rotatePending) world_->moves_.emplace_back(this);
    record_->movePending = true;
    record_->moveTarget = worldPosition;
}

void Rigidbody2D::moveRotation(float degrees) {
    ensureBody();
    if (!record_) return;
    if (!record_->movePending && !record_->rotatePending) world_->moves_.emplace_back(this);
    record_->rotatePending = true;
    record_->rotateTarget = degrees;
}

void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    ensureBody();
    // Kinematic and static bodies are moved by code only.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(toB2(force), true);
    } else {
        // An impulse changes the velocity at once, by impulse over mass: (4, 0) on mass 2 adds (2,
        // 0). A force instead builds up until the next step applies it over time.
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    ensureBody();
    // Tests type_ rather than Box2D's type, since a trigger-only kinematic body is dynamic there
    // and would start to turn.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(torque, true);
    } else {
        body_->ApplyAngularImpulse(torque, true);
    }
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace eng
