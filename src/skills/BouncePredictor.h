// The bounce predictors: small bodies that fly the path a waiting ball would take and leave a
// dotted trace of it. A predictor bounces like a ball off walls and blocks, counts its contacts
// and stops at the death line, at a Water block (the ball would be caught there) and after 20
// contacts. The predictors share what their predicted hits did to the blocks (hexesHit): a block
// whose predicted health is used up is passed through by every later pass of any trace.
//
// The predictors are pooled per engine for the whole run (BouncePredictorPool, in the engine's
// state): made on demand from the match's template, kept across screen changes and reused. The
// match reaches the pool through PredictorPoolLink.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "match/SkillActorLinks.h"

#include <array>
#include <vector>

namespace eng {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace eng

namespace tw {

// The dotted line a predictor leaves: a dot every spacing world units of its path, up to a fixed
// number (the buffer is the predictor's own, so tracing allocates nothing).
class PredictionTrace : public eng::Renderer {
public:
    static constexpr int kMaxDots = 360;
    float spacing = 0.32f;
    // World units across one dot.
    float dotSize = 0.13f;
    eng::Color color{0.55f, 0.9f, 1.f, 0.9f};
    eng::Sprite dot;

    // Starts a new trace at p.
    void restart(eng::Vector2 p);
    // The path reached p: adds the dots up to it.
    void extend(eng::Vector2 p);
    int dotCount() const { return count_; }

    bool worldBounds(eng::Rect& out) const override;
    void draw(eng::DrawContext& dc) override;

private:
    std::array<eng::Vector2, kMaxDots> dots_{};
    int count_ = 0;
    eng::Vector2 last_;
    eng::Vector2 min_, max_;
};

class BouncePredictor : public PredictorLink {
public:
    // ---- Template settings
    eng::Ref<eng::Rigidbody2D> rb;
    eng::Ref<eng::CircleCollider2D> circle;
    eng::Ref<PredictionTrace> trace;

    // ---- State
    bool isAvailable = true;
    // Contacts since the predictor was last freed, and the count after which it stops.
    int numCollisions = 0;
    int maxCollisions = 20;
    // The body's velocity at the start of the current physics step.
    eng::Vector2 prevVelocity;

    // A predictor ready to launch from the engine's pool.
    static BouncePredictor* GetPredictor(eng::Transform& transformInScene);
    // Frees every predictor of the engine's pool.
    static void RemoveAll();

    void launch(eng::Vector2 direction, const eng::Transform& origin, float radius) override;
    // Frees this predictor: hidden, detached, its contacts forgotten, the shared hexesHit cleared.
    void Remove();
    bool isStopped() const { return stopped_; }

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;

private:
    void stop();
    void ignore(eng::Collider2D& block);
    // The blocks whose contacts this predictor ignores (undone when it is freed).
    std::vector<eng::Ref<eng::Collider2D>> ignored_;
    bool stopped_ = false;
};

// The engine's predictors and the predicted health of the blocks they touched.
class BouncePredictorPool final : public PredictorPoolLink {
public:
    // The current engine's pool.
    static BouncePredictorPool& current();

    BouncePredictor* GetPredictor(eng::Transform& transformInScene) override;
    void RemoveAll() override;

    // The predicted health of a block (the stored value, or none).
    int* predictedHealth(const eng::GameObject& block);
    // Stores a block's predicted health.
    void setPredictedHealth(eng::GameObject& block, int health);
    void clearHexesHit() { hexesHit_.clear(); }
    size_t hexesHitCount() const { return hexesHit_.size(); }
    const std::vector<eng::Ref<BouncePredictor>>& predictors() const { return predictors_; }

    BouncePredictorPool();

private:
    struct HexHit {
        eng::Ref<eng::GameObject> block;
        int health = 0;
    };
    std::vector<eng::Ref<BouncePredictor>> predictors_;
    // Few entries (at most 21 per predictor): a flat list reused from trace to trace.
    std::vector<HexHit> hexesHit_;
};

}  // namespace tw
