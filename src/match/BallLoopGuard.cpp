#include "match/BallLoopGuard.h"

#include <cmath>

namespace tw {

using eng::Vector2;

void BallLoopGuard::remember(const Bounce& b) {
    // The oldest bounce makes room: a ring, so nothing is allocated while the ball plays.
    bounces_[static_cast<size_t>(next_)] = b;
    next_ = (next_ + 1) % kMemory;
    if (count_ < kMemory) ++count_;
}

void BallLoopGuard::launched(Vector2 at, Vector2 velocity, float now) {
    clear();
    if (velocity.sqrMagnitude() > 0.f) remember({at, velocity.normalized(), Surface::Paddle, now});
}

bool BallLoopGuard::bounced(Vector2 at, Vector2 velocity, Surface surface, float now) {
    if (velocity.sqrMagnitude() <= 0.f) return false;
    if (waitingForPaddle_) {
        if (surface != Surface::Paddle) return false;
        clear();
        return true;
    }
    const Vector2 way = velocity.normalized();
    bool repeats = false, throughPaddle = false;
    for (int i = 0; i < count_; ++i) {
        const Bounce& b = bounces_[static_cast<size_t>(i)];
        throughPaddle = throughPaddle || b.surface == Surface::Paddle;
        repeats = repeats || ((b.at - at).sqrMagnitude() < kSameSpot * kSameSpot && Vector2::dot(b.way, way) > kSameWayCos &&
                              now - b.time >= kShortestLoopSeconds);
    }
    if (!repeats) {
        remember({at, way, surface, now});
        return false;
    }
    if (surface == Surface::Wall && throughPaddle) {
        waitingForPaddle_ = true;
        return false;
    }
    clear();
    return true;
}

Vector2 BallLoopGuard::nudged(Vector2 v, float x) {
    const float a = kNudgeDegrees * eng::mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // Counter-clockwise turns a ball going up to the left and a ball going right upwards.
    auto turn = [&](float ccw) { return Vector2{v.x * c - ccw * v.y * s, v.y * c + ccw * v.x * s}; };
    if (std::fabs(v.y) >= std::fabs(v.x)) {
        // Steep: lean further sideways. Straight up or down: towards the middle (right at the middle).
        float side = v.x != 0.f ? eng::mathf::sign(v.x) : (x > 0.f ? -1.f : 1.f);
        // A turn away from vertical towards +x is clockwise going up, counter-clockwise going down.
        return turn(v.y >= 0.f ? -side : side);
    }
    // Flat: turn steeper the way it goes vertically (up when level).
    const float up = v.y != 0.f ? eng::mathf::sign(v.y) : 1.f;
    return turn(v.x >= 0.f ? up : -up);
}

}  // namespace tw
