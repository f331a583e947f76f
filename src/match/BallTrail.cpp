#include "match/BallTrail.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FramePacer.h"
#include "engine/render/ParticleSystem.h"
#include "match/Ball.h"

#include <algorithm>

namespace tw {

using eng::Vector2;

namespace {
// A ball that moved further than this in one frame was put there: its trail starts again.
constexpr float kJump = 1.5f;
}  // namespace

void BallTrail::awake() { ball_ = gameObject().getComponent<Ball>(); }

Vector2 BallTrail::point(int i) const {
    const int oldest = count_ < kPoints ? 0 : next_;
    return points_[static_cast<size_t>((oldest + i) % kPoints)];
}

void BallTrail::lateUpdate() {
    const Ball* b = ball_.get();
    const eng::Rigidbody2D* body = b ? b->rb.get() : nullptr;
    if (!body || body->bodyType() != eng::RigidbodyType2D::Dynamic || !body->simulated()) {
        count_ = 0;
        return;
    }
    // A stopped game keeps its trails as they are.
    if (eng::time().deltaTime() <= 0.f) return;
    const Vector2 here = transform().position().xy();
    if (count_ > 0 && (here - point(count_ - 1)).sqrMagnitude() > kJump * kJump) count_ = 0;
    if (count_ == 0) next_ = 0;
    points_[static_cast<size_t>(next_)] = here;
    next_ = (next_ + 1) % kPoints;
    count_ = std::min(count_ + 1, kPoints);
    // A moving trail is drawn, even on a screen that otherwise rests.
    if (eng::FramePacer* p = eng::FramePacer::find()) p->wakeAt(0.0);
}

bool BallTrail::worldBounds(eng::Rect& out) const {
    if (count_ < 2) return false;
    Vector2 lo = point(0), hi = lo;
    for (int i = 1; i < count_; ++i) {
        const Vector2 p = point(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float r = width;
    out = {lo.x - r, lo.y - r, hi.x - lo.x + 2.f * r, hi.y - lo.y + 2.f * r};
    return true;
}

void BallTrail::draw(eng::DrawContext& dc) {
    const Ball* b = ball_.get();
    if (!b || count_ < 2) return;
    const eng::Sprite dot = eng::defaultParticleSprite();
    const Vector2 ws = dot.worldSize();
    if (ws.x <= 0.f || ws.y <= 0.f) return;
    // A grown ball leaves a wider trail.
    const float grow = b->radius() / std::max(1e-3f, b->baseColliderSize);
    const eng::Color c = b->color();
    // The newest place is under the ball itself: the trail is the places behind it.
    for (int i = 0; i < count_ - 1; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(count_);
        const float size = width * grow * (0.35f + 0.65f * t);
        // The soft dot fades out well inside its square: drawn half again as large, it shows about
        // the trail's width.
        eng::Affine2 m;
        m.a = size / ws.x * 1.5f;
        m.d = size / ws.y * 1.5f;
        const Vector2 p = point(i);
        m.tx = p.x;
        m.ty = p.y;
        dc.drawSpriteWorld(dot, m, c.withAlpha(c.a * headAlpha * t * t));
    }
}

}  // namespace tw
