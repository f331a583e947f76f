#include "engine/physics/Physics2D.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint64_t pairKeyOf(uint64_t s1, uint64_t s2) {
    if (s1 > s2) std::swap(s1, s2);
    return (s1 << 32) ^ s2;
}

}  // namespace

Physics2D::Physics2D() : impl_(std::make_unique<Impl>(*this)) {
    std::fill(std::begin(matrix_), std::end(matrix_), kAllLayers);
    pending_.reserve(64);
    delivering_.reserve(64);
    moves_.reserve(8);
    queryScratch_.reserve(16);
}

Physics2D::~Physics2D() {
    // Objects are gone by now (the engine destroys them before its systems); drop any leftovers
    // without touching behaviours.
    impl_->world.SetContactListener(nullptr);
    for (auto& r : records_) {
        for (Collider2D* c : r->colliders) {
            c->fixture_ = nullptr;
            c->record_ = nullptr;
        }
        if (r->rb) {
            r->rb->record_ = nullptr;
            r->rb->body_ = nullptr;
        }
    }
}

Physics2D& Physics2D::get() {
    Engine& e = Engine::current();
    if (auto* p = e.getSystem<Physics2D>()) return *p;
    return e.addSystem<Physics2D>();
}

Vector2 Physics2D::gravity() const { return fromB2(impl_->world.GetGravity()); }

void Physics2D::setGravity(Vector2 g) {
    impl_->world.SetGravity(toB2(g));
    // Resting bodies must notice the change.
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    }
}

void Physics2D::setIterations(int velocityIterations, int positionIterations) {
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

// ---------------------------------------------------------------- layers and ignores

void Physics2D::setLayerCollision(int a, int b, bool collide) {
    TW_ASSERT(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount);
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::error("Physics layer out of range: {} / {}", a, b);
        return;
    }
    const uint32_t ba = 1u << a, bb = 1u << b;
    matrix_[a] = collide ? (matrix_[a] | bb) : (matrix_[a] & ~bb);
    matrix_[b] = collide ? (matrix_[b] | ba) : (matrix_[b] & ~ba);
    // Existing pairs on these layers are filtered again at the next step.
    for (Collider2D* c : live_) {
        if (c->layer_ == a || c->layer_ == b) refilter(*c);
    }
}

bool Physics2D::getLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (matrix_[a] >> b) & 1u;
}

uint32_t Physics2D::layerCollisionMask(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return matrix_[layer];
}

void Physics2D::ignoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    const uint64_t key = pairKeyOf(a.serial_, b.serial_);
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    if (ignore == present) return;
    if (ignore) {
        ignored_.insert(it, key);
    } else {
        ignored_.erase(it);
    }
    if (a.fixture_) refilter(a);
    if (b.fixture_) refilter(b);
}

bool Physics2D::isIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
    return std::binary_search(ignored_.begin(), ignored_.end(), pairKeyOf(a.serial_, b.serial_));
}

void Physics2D::forgetIgnores(const Collider2D& c) {
    if (ignored_.empty()) return;
    const uint64_t s = c.serial_;
    std::erase_if(ignored_, [s](uint64_t k) { return (k >> 32) == s || (k & 0xffffffffu) == s; });
}

void Physics2D::refilter(Collider2D& c) {
    c.fixture_->Refilter();
    // Box2D only looks for the pairs this touches at the end of its next step; a no-op move
    // makes it look at the start, so the change counts from the very next step.
    b2Body* b = c.fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
}

bool Physics2D::shouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (!((matrix_[a.layer_] >> b.layer_) & 1u)) return false;
    if (!ignored_.empty() && isIgnoringCollision(a, b)) return false;
    return true;
}

// ---------------------------------------------------------------- records and fixtures

BodyRecord& Physics2D::newRecord() {
    std::unique_ptr<BodyRecord> r;
    if (!spareRecords_.empty()) {
        r = std::move(spareRecords_.back());
        spareRecords_.pop_back();
    } else {
        r = std::make_unique<BodyRecord>();
    }
    r->index = records_.size();
    BodyRecord& ref = *r;
    records_.push_back(std::move(r));
    return ref;
}

b2Body* Physics2D::createBody(const void* bodyDef) {
    return impl_->world.CreateBody(static_cast<const b2BodyDef*>(bodyDef));
}

void Physics2D::destroyRecord(BodyRecord& r) {
    for (Collider2D* c : r.colliders) destroyFixture(*c);
    if (r.body) impl_->world.DestroyBody(r.body);
    const size_t i = r.index;
    TW_ASSERT(i < records_.size() && records_[i].get() == &r);
    if (i >= records_.size() || records_[i].get() != &r) return;
    std::unique_ptr<BodyRecord> gone = std::move(records_[i]);
    if (i != records_.size() - 1) {
        records_[i] = std::move(records_.back());
        records_[i]->index = i;
    }
    records_.pop_back();
    gone->reset();  // r is a spare from here on
    spareRecords_.push_back(std::move(gone));
}

static Collider2D::LocalMap composeMap(const Vector3& scale, const Collider2D::LocalMap& rel) {
    return {scale.x * rel.a, scale.y * rel.b, scale.x * rel.c, scale.y * rel.d, scale.x * rel.tx, scale.y * rel.ty};
}

// The collider object's pose relative to the body's object, walking the chain between them.
static Collider2D::LocalMap relativeMap(const Transform& t, const Transform* stop) {
    Affine2 m;
    for (const Transform* p = &t; p && p != stop; p = p->parent()) {
        m = p->localMatrix() * m;
    }
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

void Physics2D::attach(Collider2D& c) {
    if (c.record_ || !c.isActiveAndEnabled()) return;
    Rigidbody2D* rb = c.gameObject().getComponentInParent<Rigidbody2D>();
    BodyRecord* r = nullptr;
    if (rb) {
        r = rb->ensureBody();
    } else {
        // A lone collider is a static shape with a body of its own.
        r = &newRecord();
        r->owner = &c;
        r->transform = &c.transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vector3 p = c.transform().position();
        def.position.Set(p.x, p.y);
        def.angle = c.transform().rotation() * mathf::Deg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(r);
        r->body = impl_->world.CreateBody(&def);
        r->stamp = chainStamp(*r->transform);
        r->synced = true;
        r->syncedPos = def.position;
        r->syncedAngle = def.angle;
        r->scale = c.transform().lossyScale();
    }
    if (!r) return;
    c.record_ = r;
    r->colliders.push_back(&c);
    if (&c.transform() != r->transform) {
        c.relStamp_ = chainStamp(c.transform(), r->transform);
        c.rel_ = relativeMap(c.transform(), r->transform);
    } else {
        c.rel_ = {1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
    }
    createFixture(c);
    if (r->rb) refreshMassAndType(*r);
}

void Physics2D::detach(Collider2D& c) {
    BodyRecord* r = c.record_;
    if (!r) return;
    destroyFixture(c);
    std::erase(r->colliders, &c);
    c.record_ = nullptr;
    if (r->owner == &c) {
        destroyRecord(*r);
    } else if (r->rb) {
        refreshMassAndType(*r);
    }
}

void Physics2D::requestAttach(Collider2D& c) { pendingAttach_.emplace_back(&c); }

void Physics2D::flushPending() {
    if (pendingAttach_.empty()) return;
    // attach may queue more (a body stealing colliders); take the list as it grows.
    for (size_t i = 0; i < pendingAttach_.size(); ++i) {
        if (Collider2D* c = pendingAttach_[i].get()) attach(*c);
    }
    pendingAttach_.clear();
}

namespace {
// Andrew's monotone chain; welds near-duplicate points. Returns the hull size (counter-clockwise).
int convexHull(Vector2* pts, int n, Vector2* out) {
    std::sort(pts, pts + n, [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], pts[i]) <= 0.f) --k;
        out[k++] = pts[i];
    }
    for (int i = n - 2, t = k + 1; i >= 0; --i) {
        while (k >= t && cross(out[k - 2], out[k - 1], pts[i]) <= 0.f) --k;
        out[k++] = pts[i];
    }
    return std::max(0, k - 1);
}

// Box2D refuses hulls with nearly coincident corners or no area.
bool polygonUsable(const Vector2* p, int n) {
    if (n < 3) return false;
    float area = 0.f;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - a.y * b.x;
        if ((b - a).sqrMagnitude() < b2_linearSlop * b2_linearSlop) return false;
    }
    return area * 0.5f > 1e-5f;
}
}  // namespace

bool Physics2D::shapeFor(Collider2D& c, b2CircleShape& circle, b2PolygonShape& poly, b2Shape*& out) {
    const BodyRecord& r = *c.record_;
    const Collider2D::LocalMap m = composeMap(r.scale, c.rel_);
    out = nullptr;
    if (c.kind() == Collider2D::Kind::Circle) {
        Vector2 centre;
        float radius = 0.f;
        if (c.circleShape(m, centre, radius) && radius > 1e-4f) {
            circle.m_p = toB2(centre);
            circle.m_radius = radius;
            out = &circle;
        }
    } else {
        Vector2 raw[64];
        const int n = c.polygonShape(m, raw, 64);
        Vector2 hull[129];
        int h = convexHull(raw, n, hull);
        if (h > b2_maxPolygonVertices) {
            // Keep every other corner until it fits; a collider this detailed is a content mistake.
            int w = 0;
            for (int i = 0; i < h && w < b2_maxPolygonVertices; i += 2) hull[w++] = hull[i];
            h = w;
        }
        if (polygonUsable(hull, h)) {
            b2Vec2 v[b2_maxPolygonVertices];
            for (int i = 0; i < h; ++i) v[i] = toB2(hull[i]);
            poly.Set(v, h);
            out = &poly;
        }
    }
    if (!out && !c.degenerateWarned_) {
        c.degenerateWarned_ = true;
        log::warning("Collider on '{}' has no area (size or scale 0); it takes no part in physics", c.gameObject().name);
    }
    return out != nullptr;
}

void Physics2D::createFixture(Collider2D& c) {
    if (c.fixture_ || !c.record_) return;
    b2CircleShape circle;
    b2PolygonShape poly;
    b2Shape* shape = nullptr;
    if (!shapeFor(c, circle, poly, shape)) return;
    int layer = c.gameObject().layer;
    if (layer < 0 || layer >= kLayerCount) {
        log::warning("Object '{}' is on physics layer {}, outside 0..{}; using 0", c.gameObject().name, layer, kLayerCount - 1);
        layer = 0;
    }
    c.layer_ = layer;
    b2FixtureDef fd;
    fd.shape = shape;
    fd.friction = c.material_.friction;
    fd.restitution = c.material_.bounciness;
    // Bounces at any speed: the default threshold (1 unit/s) would let a slow ball stick.
    fd.restitutionThreshold = 0.f;
    // Triggers add no mass; mass itself is set per body.
    fd.density = c.trigger_ ? 0.f : 1.f;
    fd.isSensor = c.trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = c.record_->body->CreateFixture(&fd);
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
}

void Physics2D::destroyFixture(Collider2D& c) {
    if (!c.fixture_) return;
    // Touching contacts end here; their exit callbacks follow the next step.
    c.record_->body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    const size_t i = c.liveIndex_;
    if (i < live_.size() && live_[i] == &c) {
        live_[i] = live_.back();
        live_[i]->liveIndex_ = i;
        live_.pop_back();
    }
    c.liveIndex_ = SIZE_MAX;
}

void Physics2D::refreshShape(Collider2D& c) {
    if (!c.record_) return;
    BodyRecord& r = *c.record_;
    if (!c.fixture_) {
        createFixture(c);
    } else {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2Shape* shape = nullptr;
        if (!shapeFor(c, circle, poly, shape)) {
            destroyFixture(c);
        } else {
            // Change the shape in place, so a resting or touching contact carries on.
            b2Shape* cur = c.fixture_->GetShape();
            if (shape == &circle) {
                auto* cs = static_cast<b2CircleShape*>(cur);
                cs->m_p = circle.m_p;
                cs->m_radius = circle.m_radius;
            } else {
                *static_cast<b2PolygonShape*>(cur) = poly;
            }
            // Re-fits the broad-phase boxes to the new shape.
            r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
        }
    }
    if (r.rb) refreshMassAndType(r);
}

void Physics2D::refreshMassAndType(BodyRecord& r) {
    if (!r.rb) return;
    r.rb->applyType();
}

// ---------------------------------------------------------------- stepping

double Physics2D::nextDue() const {
    const Time& t = Engine::current().time();
    if (t.timeScale() <= 0.f) return kNeverDue;
    for (const auto& r : records_) {
        if (r->rb && r->enabled && r->body->GetType() != b2_staticBody && r->body->IsAwake()) return t.unscaledTimeAsDouble();
    }
    return kNeverDue;
}

void Physics2D::fixedStep() { simulate(static_cast<float>(Time::kFixedDeltaTime)); }

void Physics2D::checkLayer(Collider2D& c) {
    // Objects moved to another layer (a ball launched from 12 to 8) are filtered again.
    const int l = c.gameObject().layer;
    if (l != c.layer_ && c.fixture_ && l >= 0 && l < kLayerCount) {
        c.layer_ = l;
        refilter(c);
    }
}

void Physics2D::syncTransformsToBodies() {
    const uint64_t layerChanges = PhysicsLayer::changes();
    const bool layersChanged = layerChanges != seenLayerChanges_;
    seenLayerChanges_ = layerChanges;
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        // Records and their objects lie scattered in memory: fetch a record eight places ahead,
        // and the object of the one fetched four places ago, while this one is worked on.
        if (i + 8 < n) __builtin_prefetch(records_[i + 8].get());
        if (i + 4 < n) {
            const char* t = reinterpret_cast<const char*>(records_[i + 4]->transform);
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
        }
        BodyRecord& r = *records_[i];
        if (!r.enabled) continue;
        // A body switched back on may have missed a change of layer while it was off.
        const bool checkLayers = layersChanged || !r.synced;
        const uint64_t s = chainStamp(*r.transform);
        if (!r.synced || s != r.stamp) {
            // Code moved the object or one of its parents: the body follows.
            const Vector3 wp = r.transform->position();
            const b2Vec2 p(wp.x, wp.y);
            const float angle = r.transform->rotation() * mathf::Deg2Rad;
            if (p != r.body->GetPosition() || angle != r.body->GetAngle()) r.body->SetTransform(p, angle);
            r.syncedPos = p;
            r.syncedAngle = angle;
            r.stamp = s;
            r.synced = true;
            const Vector3 sc = r.transform->lossyScale();
            if (sc.x != r.scale.x || sc.y != r.scale.y) {
                r.scale = sc;
                for (size_t k = 0; k < r.colliders.size(); ++k) refreshShape(*r.colliders[k]);
            }
        }
        if (r.owner) {
            // A lone collider: the one shape, on the body's own object.
            if (checkLayers) checkLayer(*r.owner);
            continue;
        }
        for (size_t k = 0; k < r.colliders.size(); ++k) {
            Collider2D& c = *r.colliders[k];
            if (checkLayers) checkLayer(c);
            // Colliders on child objects may have moved relative to the body.
            if (&c.transform() == r.transform) continue;
            const uint64_t cs = chainStamp(c.transform(), r.transform);
            if (cs == c.relStamp_) continue;
            c.relStamp_ = cs;
            c.rel_ = relativeMap(c.transform(), r.transform);
            refreshShape(c);
        }
    }
}

void Physics2D::writeBodiesToTransforms() {
    for (size_t i = 0; i < records_.size(); ++i) {
        BodyRecord& r = *records_[i];
        if (!r.rb) continue;
        const b2Body* b = r.body;
        if (!r.enabled || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        const b2Vec2 p = b->GetPosition();
        const float angle = b->GetAngle();
        if (p == r.syncedPos && angle == r.syncedAngle) continue;
        Transform& t = *r.transform;
        if (!t.parent()) {
            t.setLocalPosition({p.x, p.y, t.localPosition().z});
        } else {
            t.setPosition({p.x, p.y, t.position().z});
        }
        if (angle != r.syncedAngle) t.setRotation(angle * mathf::Rad2Deg);
        r.syncedPos = p;
        r.syncedAngle = angle;
        r.stamp = chainStamp(t);
    }
}

void Physics2D::simulate(float dt) {
    if (dt <= 0.f) return;
    if (busy_) {
        log::error("Physics2D::simulate called from inside a physics callback; ignored");
        return;
    }
    busy_ = true;
    flushPending();
    syncTransformsToBodies();
    // movePosition / moveRotation: a velocity that reaches the target in this step.
    const float inv = 1.f / dt;
    for (size_t i = 0; i < moves_.size(); ++i) {
        Rigidbody2D* rb = moves_[i].get();
        if (!rb || !rb->record_) continue;
        BodyRecord& r = *rb->record_;
        b2Body* b = r.body;
        r.savedVelocity = b->GetLinearVelocity();
        r.savedAngularVelocity = b->GetAngularVelocity();
        const bool teleport = b->GetType() == b2_staticBody;
        if (r.movePending) {
            const b2Vec2 d = toB2(r.moveTarget) - b->GetPosition();
            // Beyond what one step may move, jump instead of lagging behind the finger.
            if (teleport || d.LengthSquared() > 1.5f * 1.5f) {
                b->SetTransform(toB2(r.moveTarget), b->GetAngle());
            } else {
                b->SetLinearVelocity(inv * d);
            }
        }
        if (r.rotatePending) {
            const float target = r.rotateTarget * mathf::Deg2Rad;
            if (teleport) {
                b->SetTransform(b->GetPosition(), target);
            } else {
                b->SetAngularVelocity((target - b->GetAngle()) * inv);
            }
        }
    }
    stepping_ = true;
    impl_->world.Step(dt, velocityIterations_, positionIterations_);
    stepping_ = false;
    ++steps_;
    for (size_t i = 0; i < moves_.size(); ++i) {
        Rigidbody2D* rb = moves_[i].get();
        if (!rb || !rb->record_) continue;
        BodyRecord& r = *rb->record_;
        if (r.body->GetType() != b2_staticBody) {
            r.body->SetLinearVelocity(r.savedVelocity);
            r.body->SetAngularVelocity(r.savedAngularVelocity);
        }
        r.movePending = r.rotatePending = false;
    }
    moves_.clear();
    writeBodiesToTransforms();

    // Events recorded since the last delivery (this step's, and exits from colliders switched
    // off in between) are delivered now; anything callbacks cause waits for the next step.
    delivering_.swap(pending_);
    collectStays();
    std::sort(delivering_.begin(), delivering_.end(), [](const ContactEvent& x, const ContactEvent& y) {
        if (x.serialA != y.serialA) return x.serialA < y.serialA;
        if (x.serialB != y.serialB) return x.serialB < y.serialB;
        return x.seq < y.seq;
    });
    deliver();
    delivering_.clear();
    busy_ = false;
}

}  // namespace eng
