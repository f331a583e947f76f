/*
 * Works out where a ball will come down and which paddle contact sends it on to a target.
 * predictCrossing follows the ball as a straight line and lets foldBetween put the side walls back
 * in. chooseOffset samples contact points, turns each into a direction with deflect and scores it
 * by what traceToTargets finds. The functions keep no state: walls, ball and targets are all
 * passed in.
 */
#include "sim/Playfield.h"

#include <algorithm>
#include <cmath>

namespace tw::sim {

using eng::Vector2;

namespace {
// Vertical speeds below this never reach the paddle in any useful time.
constexpr float kMinVerticalSpeed = 0.05f;
// Contact points tried across the paddle.
constexpr int kOffsetSamples = 15;
}  // namespace

// Between 0 and 10, an x of 13 folds to 7 with the motion reversed, and 23 folds to 3 after two
// walls, so not reversed.
float foldBetween(float x, float lo, float hi, bool* flips) {
    const float w = hi - lo;
    if (w <= 0.f) {
        if (flips) *flips = false;
        return lo;
    }
    const float u = x - lo;
    const float period = 2.f * w;
    float m = std::fmod(u, period);
    // fmod keeps the sign of u: for x = -3 between 0 and 10 it gives -3, which becomes 17 and
    // folds to 3.
    if (m < 0.f) m += period;
    // Each wall met reverses the horizontal motion; count them from the unfolded distance.
    const long walls = static_cast<long>(std::floor(u / w));
    // Tested against 0, not 1, because the remainder is -1 for an odd negative count.
    if (flips) *flips = (walls % 2) != 0;
    return lo + (m <= w ? m : period - m);
}

std::optional<Crossing> predictCrossing(const Playfield& f, Vector2 pos, Vector2 vel, float lineY) {
    if (std::fabs(vel.y) < kMinVerticalSpeed) return std::nullopt;
    float t = 0.f;
    if (vel.y > 0.f) {
        const float top = std::max(f.maxY(), lineY);
        // A rising ball covers the way up plus the way back down at unchanged speed. From y 0 at
        // speed 10, with maxY 10.6 and the line at -8.1, that is (10.6 + 18.7) / 10 = 2.93 s.
        t = (std::max(0.f, top - pos.y) + (top - lineY)) / vel.y;
    } else {
        if (pos.y < lineY) return std::nullopt;
        t = (pos.y - lineY) / -vel.y;
    }
    bool flips = false;
    const float x = foldBetween(pos.x + vel.x * t, f.minX(), f.maxX(), &flips);
    return Crossing{x, t, flips ? -vel.x : vel.x};
}

Vector2 deflect(Vector2 incoming, float offset, float multiplier) {
    // The absolute value sends the ball upwards whichever way it came. An incoming (3, -4) met at
    // offset -3 with multiplier 1 leaves straight up.
    const Vector2 out{incoming.x + offset * multiplier, std::fabs(incoming.y)};
    return out.normalized();
}

std::optional<Hit> traceToTargets(const Playfield& f, Vector2 start, Vector2 dir, std::span<const Target> targets,
                                  int bounces) {
    Vector2 p = start;
    Vector2 d = dir;
    float travelled = 0.f;
    for (int segment = 0; segment <= bounces; ++segment) {
        // Length of the straight run to the next wall.
        float run = 1e9f;
        int wall = 0;  // 1 side, 2 top
        if (d.x > 1e-6f) {
            run = (f.maxX() - p.x) / d.x, wall = 1;
        } else if (d.x < -1e-6f) {
            run = (f.minX() - p.x) / d.x, wall = 1;
        }
        if (d.y > 1e-6f) {
            const float toTop = (f.maxY() - p.y) / d.y;
            if (toTop < run) run = toTop, wall = 2;
        }
        if (wall == 0 || run > 1e8f) run = 40.f;
        // A start slightly past a wall would give a negative run.
        run = std::max(run, 0.f);

        int best = -1;
        float bestT = run;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Target& tg = targets[i];
            // Growing the target by the ball's radius lets the ball be traced as a point.
            const float r = tg.radius + f.ballRadius;
            const Vector2 m = p - tg.centre;
            const float b = Vector2::dot(m, d);
            const float c = Vector2::dot(m, m) - r * r;
            if (c > 0.f && b > 0.f) continue;  // outside and moving away
            // This short form of the quadratic holds only for a unit-length d. A target 5 ahead
            // with r = 0.7 gives b = -5, c = 24.51 and disc = 0.49, so contact comes at 4.3.
            const float disc = b * b - c;
            if (disc < 0.f) continue;
            const float th = std::max(0.f, -b - std::sqrt(disc));
            // bestT starts at the wall distance, so targets beyond the wall wait for a later
            // segment.
            if (th < bestT) bestT = th, best = static_cast<int>(i);
        }
        if (best >= 0) return Hit{best, travelled + bestT};
        if (wall == 0) return std::nullopt;
        p = p + d * run;
        travelled += run;
        if (wall == 1) d.x = -d.x;
        else d.y = -d.y;
        // Below the paddle line the ball is the paddle's again: stop.
        if (p.y < f.contactY()) return std::nullopt;
    }
    return std::nullopt;
}

float chooseOffset(const Playfield& f, Vector2 contact, Vector2 incoming, std::span<const Target> targets, Vector2 fallback,
                   float maxOffset, float multiplier) {
    maxOffset = std::max(0.f, maxOffset);
    float bestOffset = 0.f;
    float bestScore = -1e30f;
    bool anyHit = false;
    for (int i = 0; i < kOffsetSamples; ++i) {
        // With maxOffset 0.7 the samples run from -0.7 to 0.7 in steps of 0.1, the eighth being
        // the middle.
        const float off = kOffsetSamples == 1 ? 0.f : -maxOffset + 2.f * maxOffset * static_cast<float>(i) / (kOffsetSamples - 1);
        const Vector2 dir = deflect(incoming, off, multiplier);
        const std::optional<Hit> h = traceToTargets(f, contact, dir, targets);
        // Hits soon on blocks that count first; among equals the safer contact near the middle.
        float score = -0.5f * std::fabs(off);
        if (h) {
            // Weight outranks distance: weight 2 at distance 30 scores 1970, weight 1 at distance
            // 2 only 998, before the small offset penalty.
            score += 1000.f * targets[static_cast<size_t>(h->index)].weight - h->distance;
            anyHit = true;
        }
        if (score > bestScore) bestScore = score, bestOffset = off;
    }
    if (anyHit) return bestOffset;
    // Nothing in reach: lean the bounce towards where the blocks are.
    const Vector2 want = (fallback - contact).normalized();
    float bestDot = -2.f;
    for (int i = 0; i < kOffsetSamples; ++i) {
        const float off = kOffsetSamples == 1 ? 0.f : -maxOffset + 2.f * maxOffset * static_cast<float>(i) / (kOffsetSamples - 1);
        // The tiny penalty only decides between nearly equal directions, in favour of the middle.
        const float dot = Vector2::dot(deflect(incoming, off, multiplier), want) - 1e-4f * std::fabs(off);
        if (dot > bestDot) bestDot = dot, bestOffset = off;
    }
    return bestOffset;
}

}  // namespace tw::sim
