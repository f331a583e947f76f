// The contact side of the physics world: recording Box2D's begin/end callbacks, finding the pairs
// that stay in touch, delivering callbacks to behaviours, and point queries.
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

namespace eng {

namespace {
// The fixture's user data holds the Collider2D that owns it; zero comes out as null, which callers
// test for. The const_cast is there because Box2D's GetUserData is not a const method.
Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Exits are left out on purpose: deliver uses this to drop contacts of a collider switched off
// meanwhile, while its exits still go through.
bool isEnterOrStay(ContactEvent::Kind k) {
    return k == ContactEvent::CollisionEnter || k == ContactEvent::CollisionStay || k == ContactEvent::TriggerEnter ||
           k == ContactEvent::TriggerStay;
}
// Depends on the order of ContactEvent::Kind, where the collision kinds come before the trigger
// kinds.
bool isTrigger(ContactEvent::Kind k) { return k >= ContactEvent::TriggerEnter; }
}  // namespace

// Called by the Listener, often inside Box2D's step, so it only copies data into pending_ and runs
// no user code. The pair is stored with the lower serial as a, whichever way round Box2D holds it.
// With fixture A's collider at serial 7 and B's at 4, swap is true: e.a is the collider with
// serial 4, velocityA is B's velocity and the normal is negated.
void Physics2D::recordContact(b2Contact* contact, bool begin) {
    Collider2D* ca = colliderOf(contact->GetFixtureA());
    Collider2D* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    const bool swap = ca->serial_ > cb->serial_;
    ContactEvent& e = pending_.emplace_back();
    e.kind = trigger ? (begin ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit)
                     : (begin ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit);
    e.seq = seq_++;
    e.a = swap ? cb : ca;
    e.b = swap ? ca : cb;
    e.serialA = swap ? cb->serial_ : ca->serial_;
    e.serialB = swap ? ca->serial_ : cb->serial_;
    // Copied now because Box2D reports a begin before it resolves that contact; read later, these
    // would no longer be the approach velocities.
    const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    e.velocityA = fromB2(swap ? vb : va);
    e.velocityB = fromB2(swap ? va : vb);
    e.pointCount = 0;
    // Sensors have no manifold and a separating pair has no points left, so both keep a pointCount
    // of 0.
    if (begin && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = std::min(contact->GetManifold()->pointCount, 2);
        e.pointCount = n;
        for (int i = 0; i < n; ++i) {
            e.points[i] = fromB2(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
        // Box2D's normal points from fixture A to fixture B, so it must turn round along with the
        // pair.
        e.normal = swap ? -fromB2(wm.normal) : fromB2(wm.normal);
    }
}

// Appends a stay to delivering_ for each touching pair that has no enter there. The recorded
// events must already be in that list, or a new pair would get both an enter and a stay in one
// step.
void Physics2D::collectStays() {
    // Taken before the loop so that the search below covers only recorded events, not the stays
    // being appended.
    const size_t recorded = delivering_.size();
    for (b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes overlap, so being in the list does
        // not yet mean that the shapes touch.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* ca = colliderOf(c->GetFixtureA());
        Collider2D* cb = colliderOf(c->GetFixtureB());
        if (!ca || !cb) continue;
        uint64_t sa = ca->serial_, sb = cb->serial_;
        const bool swap = sa > sb;
        // Recorded events hold the lower serial first; the keys must be in the same order for the
        // comparison below to match.
        if (swap) std::swap(sa, sb);
        // A pair that began this step gets its enter, not a stay.
        bool began = false;
        for (size_t i = 0; i < recorded && !began; ++i) {
            const ContactEvent& e = delivering_[i];
            began = e.serialA == sa && e.serialB == sb &&
                    (e.kind == ContactEvent::CollisionEnter || e.kind == ContactEvent::TriggerEnter);
        }
        if (began) continue;
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        ContactEvent& e = delivering_.emplace_back();
        e.kind = trigger ? ContactEvent::TriggerStay : ContactEvent::CollisionStay;
        e.seq = seq_++;
        e.a = swap ? cb : ca;
        e.b = swap ? ca : cb;
        e.serialA = sa;
        e.serialB = sb;
        const b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
        e.velocityA = fromB2(swap ? vb : va);
        e.velocityB = fromB2(swap ? va : vb);
        e.pointCount = 0;
        if (!trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            const int n = std::min(c->GetManifold()->pointCount, 2);
            e.pointCount = n;
            for (int i = 0; i < n; ++i) {
                e.points[i] = fromB2(wm.points[i]);
                e.separations[i] = wm.separations[i];
            }
            e.normal = swap ? -fromB2(wm.normal) : fromB2(wm.normal);
        }
    }
}

void Physics2D::deliver() {
    // Callbacks record new events into pending_, never into the list being walked.
    for (size_t i = 0; i < delivering_.size(); ++i) {
        // Both handles are resolved again for each event, since an earlier callback may have
        // destroyed a collider. If either is gone the event is dropped for both sides, exits
        // included.
        const ContactEvent& e = delivering_[i];
        const Collider2D* a = e.a.get();
        const Collider2D* b = e.b.get();
        if (!a || !b) continue;
        // A collider switched off by an earlier callback of this batch takes no further contacts
        // (both sides of one contact are still told, whatever the first side did).
        if (isEnterOrStay(e.kind) && (!a->isInWorld() || !b->isInWorld())) continue;
        // The collider created first hears first. The in-world test is not repeated between the
        // two calls, so switching a collider off in the first does not silence the second.
        deliverSide(e, true);
        deliverSide(e, false);
    }
}

// Builds the event as seen from one collider, then calls the behaviours on its object and, if
// different, on its body's object.
void Physics2D::deliverSide(const ContactEvent& e, bool sideA) {
    Collider2D* own = sideA ? e.a.get() : e.b.get();
    Collider2D* other = sideA ? e.b.get() : e.a.get();
    // Tested again because the callbacks of side a may have deleted either collider before side
    // b's turn.
    if (!own || !other) return;

    Collision2D col;
    if (!isTrigger(e.kind)) {
        col.collider = other;
        col.ownCollider = own;
        col.rigidbody = other->attachedRigidbody();
        // The other's velocity as seen from this side: if this one moves at (3, 0) into a resting
        // one, it is told (-3, 0), and the other is told (3, 0).
        col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        col.contactCount = e.pointCount;
        // The stored normal points from a to b; each side gets the one pushing it away.
        const Vector2 n = sideA ? -e.normal : e.normal;
        for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i], n, e.separations[i]};
    }

    // The collider's own object, then the body's object when the collider sits on a child.
    // Held as handles: a callback on the first may delete the second (the body's object) at once.
    Ref<GameObject> targets[2] = {Ref<GameObject>(&own->gameObject()), {}};
    // Comparing the transforms keeps an object that holds both body and collider from being told
    // twice. A collider without a record has only its own object to tell.
    if (own->record_ && own->record_->transform != &own->transform()) {
        targets[1] = Ref<GameObject>(&own->record_->transform->gameObject());
    }
    for (const Ref<GameObject>& obj : targets) {
        // The object and its component count are read again on each turn, because a callback may
        // delete the object or change its components. An empty second target ends here at once.
        for (size_t k = 0;; ++k) {
            GameObject* g = obj.get();
            if (!g || k >= g->components().size()) break;
            Behaviour* b = g->components()[k].get();
            if (!b->isActiveAndEnabled()) continue;
            // An earlier callback may have deleted either collider outright.
            Collider2D* o = (sideA ? e.b : e.a).get();
            // Returns rather than breaks, so the second target is skipped too: col holds plain
            // pointers to both colliders and must not be passed on once one is gone.
            if (!o || !(sideA ? e.a : e.b).get()) return;
            switch (e.kind) {
                case ContactEvent::CollisionEnter: b->onCollisionEnter2D(col); break;
                case ContactEvent::CollisionStay: b->onCollisionStay2D(col); break;
                case ContactEvent::CollisionExit: b->onCollisionExit2D(col); break;
                case ContactEvent::TriggerEnter: b->onTriggerEnter2D(*o); break;
                case ContactEvent::TriggerStay: b->onTriggerStay2D(*o); break;
                case ContactEvent::TriggerExit: b->onTriggerExit2D(*o); break;
            }
        }
    }
}

// ---------------------------------------------------------------- point queries

int Physics2D::overlapPointAll(Vector2 point, std::vector<Collider2D*>& out, uint32_t layerMask) {
    // Answer from where objects are now, not where the last step left them.
    if (!stepping_) {
        // Skipped inside Box2D's step, when the world is locked against such changes; a query made
        // then sees the world as it stands.
        flushPending();
        syncTransformsToBodies();
    }
    // Local, so it shares this function's access to collider internals.
    class PointQuery final : public b2QueryCallback {
    public:
        PointQuery(b2Vec2 p, uint32_t mask, std::vector<Collider2D*>& found) : p_(p), mask_(mask), found_(found) {}
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            // QueryAABB reports fixtures by bounding box only, so TestPoint decides whether the
            // shape really covers the point. For layer 5, the mask 0x20 shifted right by 5 leaves
            // 1 and the collider passes.
            if (c && ((mask_ >> c->layer_) & 1u) && f->TestPoint(p_)) found_.push_back(c);
            // True asks Box2D to carry on; false would end the query at the first hit.
            return true;
        }

    private:
        b2Vec2 p_;
        uint32_t mask_;
        std::vector<Collider2D*>& found_;
    };
    queryScratch_.clear();
    PointQuery q(toB2(point), layerMask, queryScratch_);
    b2AABB box;
    // A tiny box around the point, only to find candidates: for (2, 3) it runs from (1.9999,
    // 2.9999) to (2.0001, 3.0001).
    box.lowerBound = toB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(point) + b2Vec2(1e-4f, 1e-4f);
    impl_->world.QueryAABB(&q, box);
    std::sort(queryScratch_.begin(), queryScratch_.end(), [](Collider2D* x, Collider2D* y) {
        const float zx = x->transform().position().z, zy = y->transform().position().z;
        if (zx != zy) return zx < zy;
        // Ranks by Box2D's own body type, so a kinematic body that Rigidbody2D::applyType runs as
        // dynamic sorts with the moving ones.
        const auto rank = [](Collider2D* c) {
            switch (c->fixture_->GetBody()->GetType()) {
                case b2_dynamicBody: return 0;
                case b2_kinematicBody: return 1;
                default: return 2;
            }
        };
        const int rx = rank(x), ry = rank(y);
        if (rx != ry) return rx < ry;
        // The serial settles remaining ties, so equal candidates do not depend on the order in
        // which Box2D reports them.
        return x->serial_ < y->serial_;
    });
    out.insert(out.end(), queryScratch_.begin(), queryScratch_.end());
    // Counts this query's hits only; out may have held entries before.
    return static_cast<int>(queryScratch_.size());
}

Collider2D* Physics2D::overlapPoint(Vector2 point, uint32_t layerMask) {
    // Results are appended, so queryScratch2_ must be empty here; both overloads clear it before
    // returning. It cannot be queryScratch_, which overlapPointAll fills and then copies from.
    overlapPointAll(point, queryScratch2_, layerMask);
    Collider2D* best = queryScratch2_.empty() ? nullptr : queryScratch2_.front();
    queryScratch2_.clear();
    return best;
}

Collider2D* Physics2D::overlapPoint(Vector2 point, std::string_view label, uint32_t layerMask) {
    overlapPointAll(point, queryScratch2_, layerMask);
    Collider2D* found = nullptr;
    // The list is already in viewing order, so the first match is the nearest one with the label.
    for (Collider2D* c : queryScratch2_) {
        if (c->gameObject().compareLabel(label)) {
            found = c;
            break;
        }
    }
    queryScratch2_.clear();
    return found;
}

}  // namespace eng
