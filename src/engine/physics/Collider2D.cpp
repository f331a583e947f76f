/*
 * Keeps a collider's settings and passes changes on to the physics world, which builds the Box2D
 * fixture. Enabling attaches the collider, disabling or destroying detaches it. A detached
 * collider has neither record nor fixture, so setters store the value first and the next attach
 * picks it up. The shape classes supply geometry in body space when the world builds or refreshes
 * a fixture.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

// ---------------------------------------------------------------- Collision2D

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }
const std::string& Collision2D::label() const { return collider->gameObject().label; }
const std::string& Collision2D::name() const { return collider->gameObject().name; }
int Collision2D::layer() const { return collider->gameObject().layer; }

// ---------------------------------------------------------------- Collider2D

Collider2D::Collider2D() : world_(&Physics2D::get()), serial_(world_->nextSerial_++) {}

Collider2D::~Collider2D() {
    // Ignored pairs are kept by serial and survive detach(), so they need dropping here.
    world_->forgetIgnores(*this);
    world_->detach(*this);
}

void Collider2D::onEnable() { world_->attach(*this); }

void Collider2D::onDisable() { world_->detach(*this); }

void Collider2D::setTrigger(bool t) {
    if (t == trigger_) return;
    trigger_ = t;
    if (fixture_) {
        fixture_->SetSensor(t);
        // The same values createFixture() uses; SetDensity alone does not update the body's mass.
        fixture_->SetDensity(t ? 0.f : 1.f);
        // A kinematic body may switch between running as kinematic and as a trigger carrier.
        world_->refreshMassAndType(*record_);
    }
}

void Collider2D::setOffset(Vector2 o) {
    offset_ = o;
    shapeChanged();
}

void Collider2D::setMaterial(const PhysicsMaterial2D& m) {
    material_ = m;
    if (!fixture_) return;
    fixture_->SetFriction(m.friction);
    fixture_->SetRestitution(m.bounciness);
    // Contacts already in progress mix the new values too.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Without a record, search the hierarchy the way attach() would.
    if (record_) return record_->rb;
    return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::overlapPoint(Vector2 worldPoint) const { return fixture_ && fixture_->TestPoint(toB2(worldPoint)); }

void Collider2D::bounds(Vector2& min, Vector2& max) const {
    if (!fixture_) {
        min = max = Vector2(transform().position());
        return;
    }
    b2AABB box;
    // Uses the body's pose, so a moved Transform shows only once it has been synced to the body.
    fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
    min = fromB2(box.lowerBound);
    max = fromB2(box.upperBound);
}

void Collider2D::shapeChanged() {
    // Asks for the record, not the fixture: a collider that had no area can gain its fixture here.
    if (record_) world_->refreshShape(*this);
}

// ---------------------------------------------------------------- shapes

void CircleCollider2D::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

bool CircleCollider2D::circleShape(const LocalMap& m, Vector2& centre, float& radius) const {
    centre = m.apply(offset());
    // A circle stays round: the larger axis scale wins.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // sx and sy are the lengths of the map's columns, so a plain rotation leaves both at 1. Scale
    // 2 by 3 with radius 0.5 gives 1.5.
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    radius = std::fabs(radius_) * std::max(sx, sy);
    return radius > 0.f;
}

void BoxCollider2D::setSize(Vector2 s) {
    size_ = s;
    shapeChanged();
}

int BoxCollider2D::polygonShape(const LocalMap& m, Vector2* out, int maxPoints) const {
    if (maxPoints < 4) return 0;
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    // Counter-clockwise from the lower left. A mirroring map reverses the order, which the world's
    // hull step puts right.
    out[0] = m.apply({o.x - h.x, o.y - h.y});
    out[1] = m.apply({o.x + h.x, o.y - h.y});
    out[2] = m.apply({o.x + h.x, o.y + h.y});
    out[3] = m.apply({o.x - h.x, o.y + h.y});
    return 4;
}

void PolygonCollider2D::setPoints(std::vector<Vector2> pts) {
    points_ = std::move(pts);
    shapeChanged();
}

std::vector<Vector2> PolygonCollider2D::pointyHexagon(float width, float height) {
    // For 1 by 1 the tips are at (0, ±0.5) and the side corners at (±0.5, ±0.25).
    const float w = width * 0.5f, h = height * 0.5f, q = height * 0.25f;
    return {{0.f, h}, {-w, q}, {-w, -q}, {0.f, -h}, {w, -q}, {w, q}};
}

int PolygonCollider2D::polygonShape(const LocalMap& m, Vector2* out, int maxPoints) const {
    // Points past maxPoints are dropped; fewer than three yield no fixture.
    const int n = std::min(static_cast<int>(points_.size()), maxPoints);
    const Vector2 o = offset();
    // The offset is added before mapping, so it scales and turns with the object.
    for (int i = 0; i < n; ++i) out[i] = m.apply(points_[static_cast<size_t>(i)] + o);
    return n;
}

}  // namespace eng
