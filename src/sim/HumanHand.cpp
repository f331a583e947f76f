/*
 * Delays and distorts what the bot perceives and where its finger goes. Ball snapshots go into a
 * ring of frames, and an older one is carried forward to the present along a slightly rotated
 * course. Finger targets and readiness are held back by the same reaction time, and all the
 * randomness comes from one seeded generator, so the order of calls shapes the whole run.
 */
#include "sim/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace tw::sim {

using eng::Vector2;

HumanHand::HumanHand(uint32_t seed) : draws_(seed ^ 0x68756d61u) {
    reaction_ = draws_.range(kMinReaction, kMaxReaction);
    // Room for a few balls in every frame from the start, so that watching never allocates.
    for (Frame& f : frames_) f.balls.reserve(8);
    newApproach();
}

float HumanHand::gauss() {
    // Box-Muller on two uniform draws; the first is kept off 0 so its logarithm is finite.
    const float u = std::max(1e-6f, draws_.value());
    const float v = draws_.value();
    return std::sqrt(-2.f * std::log(u)) * std::cos(2.f * eng::mathf::PI * v);
}

// One angle serves every ball until the next call, so the error stays steady during an approach
// instead of jittering each frame.
void HumanHand::newApproach() { directionError_ = gauss() * kDirectionErrorDeg * eng::mathf::PI / 180.f; }

void HumanHand::see(std::vector<SeenBall>& balls, const Playfield& field, double now) {
    Frame& latest = frames_[head_];
    latest.at = now;
    latest.balls.assign(balls.begin(), balls.end());
    const size_t newest = head_;
    head_ = (head_ + 1) % frames_.size();
    filled_ = std::min(filled_ + 1, frames_.size());

    // The newest frame at least a reaction old; the oldest kept when none is yet.
    const Frame* seen = nullptr;
    // Walks from newest to oldest: at 60 frames a second a 0.2 s reaction stops about 12 frames
    // back. Adding the ring size keeps the unsigned index from wrapping below zero.
    for (size_t back = 0; back < filled_; ++back) {
        const Frame& f = frames_[(newest + frames_.size() - back) % frames_.size()];
        seen = &f;
        if (f.at <= now - reaction_) break;
    }
    balls.clear();
    if (!seen) return;
    const float dt = static_cast<float>(std::max(0.0, now - seen->at));
    const float c = std::cos(directionError_), s = std::sin(directionError_);
    for (const SeenBall& b : seen->balls) {
        SeenBall guess = b;
        guess.vel = {b.vel.x * c - b.vel.y * s, b.vel.y * c + b.vel.x * s};
        bool flips = false;
        guess.pos.x = foldBetween(b.pos.x + guess.vel.x * dt, field.minX(), field.maxX(), &flips);
        if (flips) guess.vel.x = -guess.vel.x;
        guess.pos.y = b.pos.y + guess.vel.y * dt;
        // Mirrors a rising ball at the top: with the wall at 10, a guess of 10.4 becomes 9.6, now
        // falling.
        if (guess.vel.y > 0.f && guess.pos.y > field.maxY()) {
            guess.pos.y = 2.f * field.maxY() - guess.pos.y;
            guess.vel.y = -guess.vel.y;
        }
        balls.push_back(guess);
    }
}

float HumanHand::plan(float want, float finger, double now) {
    const bool off = std::fabs(want - target_) > kTolerance;
    if (!planned_ || (off && now - plannedAt_ >= reaction_)) {
        // A 5 unit move scatters with a deviation of 0.5.
        target_ = want + gauss() * kEndpointScatter * std::fabs(want - finger);
        plannedAt_ = now;
        planned_ = true;
    }
    return target_;
}

bool HumanHand::noticed(bool ready, double now) {
    if (!ready) {
        readySince_ = -1.0;
        return false;
    }
    // A negative value means no wait is running, so the wait is timed from the first ready call.
    if (readySince_ < 0.0) readySince_ = now;
    return now - readySince_ >= reaction_;
}

}  // namespace tw::sim
