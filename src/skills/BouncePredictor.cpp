/*
 * Simulates a ball's flight with a real physics body and records where it went as evenly spaced
 * dots. The pool hands out a predictor, launch pushes it off, fixedUpdate feeds its position to
 * the trace, and the collision handler decides whether it bounces, passes through or stops.
 * Predicted damage lives in the pool, not in the blocks, so the match's own blocks keep their
 * health. Remove has to run before a predictor is reused, since it resets the contact count and
 * the ignored collisions, which launch leaves alone.
 */
#include "skills/BouncePredictor.h"

#include "blocks/Hex.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawContext.h"
#include "match/GameManage.h"

#include <algorithm>

namespace tw {

using eng::Vector2;

// ---------------------------------------------------------------- the trace

void PredictionTrace::restart(Vector2 p) {
    dots_[0] = p;
    count_ = 1;
    last_ = p;
    min_ = max_ = p;
}

void PredictionTrace::extend(Vector2 p) {
    if (count_ == 0) {
        restart(p);
        return;
    }
    Vector2 d = p - last_;
    float len = d.magnitude();
    // A short move is not lost: last_ stays at the last dot, so the distance builds up over later
    // calls. Returning here also keeps the division below away from a zero length.
    if (len < spacing) return;
    d = d / len;
    // With a spacing of 0.32, a move of 1.0 adds dots at 0.32, 0.64 and 0.96, and the remaining
    // 0.04 counts towards the next call. Once the buffer is full, further calls add nothing.
    while (len >= spacing && count_ < kMaxDots) {
        last_ = last_ + d * spacing;
        dots_[static_cast<size_t>(count_++)] = last_;
        min_ = {std::min(min_.x, last_.x), std::min(min_.y, last_.y)};
        max_ = {std::max(max_.x, last_.x), std::max(max_.y, last_.y)};
        len -= spacing;
    }
}

bool PredictionTrace::worldBounds(eng::Rect& out) const {
    if (count_ == 0) return false;
    const float r = dotSize;
    // The margin is a whole dot on each side, so dots centred on the edge stay inside the bounds:
    // centres from 0 to 3.2 with a dotSize of 0.13 give a width of 3.46.
    out = {min_.x - r, min_.y - r, max_.x - min_.x + 2.f * r, max_.y - min_.y + 2.f * r};
    return true;
}

void PredictionTrace::draw(eng::DrawContext& dc) {
    if (!dot || count_ == 0) return;
    const Vector2 size = dot.worldSize();
    const float sx = size.x > 0.f ? dotSize / size.x : 1.f, sy = size.y > 0.f ? dotSize / size.y : 1.f;
    for (int i = 0; i < count_; ++i) {
        // Fainter towards its end, so the first bounces read best.
        eng::Color c = color;
        // Divides by the buffer size, not by count_, so a dot keeps its brightness while the trace
        // grows. Dot 180 of 360 is drawn at 0.675 of the colour's alpha.
        c.a *= 1.f - 0.65f * static_cast<float>(i) / static_cast<float>(kMaxDots);
        const Vector2 p = dots_[static_cast<size_t>(i)];
        dc.drawSpriteWorld(dot, eng::Affine2::trs({p.x, p.y, 0.f}, 0.f, {sx, sy, 1.f}), c);
    }
}

// ---------------------------------------------------------------- the pool

BouncePredictorPool::BouncePredictorPool() { hexesHit_.reserve(64); }

BouncePredictorPool& BouncePredictorPool::current() { return eng::Engine::current().state<BouncePredictorPool>(); }

// Reuses the first free predictor and makes a new one only when there is none. The result stays
// marked as taken until Remove is called on it. Returns null when there is no match or no template
// to copy.
BouncePredictor* BouncePredictorPool::GetPredictor(eng::Transform& transformInScene) {
    BouncePredictor* chosen = nullptr;
    for (const eng::Ref<BouncePredictor>& r : predictors_) {
        if (BouncePredictor* p = r.get(); p && p->isAvailable) {
            chosen = p;
            break;
        }
    }
    if (!chosen) {
        const GameManage* gm = GameManage::instance();
        if (!gm || !gm->scene.bouncePredictorPrefab) return nullptr;
        eng::GameObject* g = eng::instantiate(gm->scene.bouncePredictorPrefab, &transformInScene.gameObject());
        chosen = g ? g->getComponent<BouncePredictor>() : nullptr;
        TW_ASSERT(chosen);
        if (!chosen) return nullptr;
        // The new object was created under the caller's object; it is detached so that it stands
        // on its own before it is kept across screen changes.
        g->transform().setParent(nullptr);
        eng::engine().dontDestroyOnLoad(*g);
        // Predictors whose objects went (a test's engine torn down mid-run) leave the list here.
        std::erase_if(predictors_, [](const eng::Ref<BouncePredictor>& r) { return !r; });
        predictors_.emplace_back(chosen);
    }
    chosen->isAvailable = false;
    chosen->gameObject().setActive(true);
    return chosen;
}

void BouncePredictorPool::RemoveAll() {
    for (const eng::Ref<BouncePredictor>& r : predictors_) {
        if (BouncePredictor* p = r.get(); p && !p->isAvailable) p->Remove();
    }
    // Each Remove clears this list too, but when no predictor was in use none of them ran, so it
    // is cleared here as well.
    hexesHit_.clear();
}

// The pointer goes into the vector, so it must not be used after setPredictedHealth, which may add
// an entry and move the storage.
int* BouncePredictorPool::predictedHealth(const eng::GameObject& block) {
    for (HexHit& h : hexesHit_) {
        if (h.block.get() == &block) return &h.health;
    }
    return nullptr;
}

void BouncePredictorPool::setPredictedHealth(eng::GameObject& block, int health) {
    if (int* h = predictedHealth(block)) {
        *h = health;
        return;
    }
    hexesHit_.push_back({&block, health});
}

// ---------------------------------------------------------------- one predictor

BouncePredictor* BouncePredictor::GetPredictor(eng::Transform& transformInScene) {
    return BouncePredictorPool::current().GetPredictor(transformInScene);
}

void BouncePredictor::RemoveAll() { BouncePredictorPool::current().RemoveAll(); }

void BouncePredictor::awake() { ignored_.reserve(static_cast<size_t>(maxCollisions) + 1); }

void BouncePredictor::launch(Vector2 direction, const eng::Transform& origin, float radius) {
    const eng::Vector3 at = origin.position();
    transform().setPosition({at.x, at.y, 0.f});
    if (eng::CircleCollider2D* c = circle.get()) c->setRadius(radius);
    stopped_ = false;
    if (eng::Rigidbody2D* body = rb.get()) {
        // Pooled bodies may still carry speed from an earlier flight; it is zeroed so that the
        // impulse alone sets the new one.
        body->setVelocity({});
        body->addForce(direction * 10.f, eng::ForceMode2D::Impulse);
    }
    if (PredictionTrace* t = trace.get()) t->restart(at.xy());
}

void BouncePredictor::Remove() {
    eng::GameObject& g = gameObject();
    g.setActive(false);
    g.transform().setParent(nullptr);
    numCollisions = 0;
    isAvailable = true;
    stopped_ = false;
    // Ignored pairs are held by the physics engine, so they must be undone before the list is
    // cleared; otherwise the next flight would pass through these blocks from the start.
    if (eng::Collider2D* own = circle.get()) {
        for (const eng::Ref<eng::Collider2D>& other : ignored_) {
            if (eng::Collider2D* o = other.get()) eng::physics().ignoreCollision(*own, *o, false);
        }
    }
    ignored_.clear();
    if (PredictionTrace* t = trace.get()) t->restart(transform().position().xy());
    // The list is shared, so freeing one predictor forgets the predicted damage for the others as
    // well.
    BouncePredictorPool::current().clearHexesHit();
}

void BouncePredictor::fixedUpdate() {
    const eng::Rigidbody2D* body = rb.get();
    if (!body) return;
    // Kept for onCollisionEnter2D, which needs the velocity from before the bounce to send the
    // body on through a used-up block.
    prevVelocity = body->velocity();
    if (PredictionTrace* t = trace.get(); t && !stopped_) t->extend(body->position());
}

void BouncePredictor::stop() {
    stopped_ = true;
    if (eng::Rigidbody2D* body = rb.get()) body->setVelocity({});
    // Adds the dots for the stretch flown since the last physics step, which fixedUpdate no longer
    // records once stopped_ is set.
    if (PredictionTrace* t = trace.get(); t && rb) t->extend(rb->position());
}

void BouncePredictor::ignore(eng::Collider2D& block) {
    eng::Collider2D* own = circle.get();
    if (!own) return;
    eng::physics().ignoreCollision(*own, block, true);
    ignored_.emplace_back(&block);
}

// Walls count as contacts too. With a limit of 20, contacts 1 to 20 are handled and the 21st stops
// the flight.
void BouncePredictor::onCollisionEnter2D(const eng::Collision2D& c) {
    if (!c.collider || stopped_) return;
    ++numCollisions;
    if (c.compareLabel("DeathBase") || numCollisions > maxCollisions) {
        stop();
        return;
    }
    if (!c.compareLabel("Hex")) return;
    eng::GameObject& blockObject = c.gameObject();
    const Hex* block = blockObject.getComponent<Hex>();
    if (!block) return;
    // The ball would be caught by a Water block: the trace ends there.
    if (block->getHexType() == HexType::Water) {
        stop();
        return;
    }
    BouncePredictorPool& pool = BouncePredictorPool::current();
    const int* stored = pool.predictedHealth(blockObject);
    if (stored && *stored <= 0) {
        // Used up by earlier predicted hits: on as if the block were not there.
        ignore(*c.collider);
        if (eng::Rigidbody2D* body = rb.get()) body->setVelocity(prevVelocity);
        return;
    }
    // The first hit starts from the block's real health, later ones from the stored value. A block
    // with health 2 goes to 1, then to 0; that second contact still bounces, and only later passes
    // go through.
    const int left = (stored ? *stored : block->getHealth()) - 1;
    pool.setPredictedHealth(blockObject, left);
    if (left <= 0) ignore(*c.collider);
}

}  // namespace tw
