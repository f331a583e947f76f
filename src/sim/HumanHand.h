// What makes the autoplay bot play like a person instead of perfectly (`sim --bot human`): it
// sees the field a reaction time late and carries what it saw forward along the straight flight
// it expects, so a bounce is noticed only that long after it happened; it misjudges each ball's
// direction by a few degrees; and its finger lands near the spot it is sent to, not on it, by an
// error that grows with the length of the move, each correction waiting for a fresh look. A
// person's reaction is drawn once per run, every error from the run's seed: the same seed plays
// the same game.
#pragma once

#include "engine/Math.h"
#include "engine/Random.h"
#include "sim/Playfield.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tw::sim {

class HumanHand {
public:
    // A first-time player: a simple visual reaction takes 0.15 to 0.25 s; a moving ball's
    // direction is judged to within a few degrees (the deviation of the misjudgement); a quick
    // finger move ends about a tenth of its length off (the deviation again); and a hand on a
    // phone crosses the field in about half a second. On the levels of the day these make a
    // life lost every five to seven minutes of play, where the perfect bot loses none.
    static constexpr float kMinReaction = 0.15f;
    static constexpr float kMaxReaction = 0.25f;
    static constexpr float kDirectionErrorDeg = 3.f;
    static constexpr float kEndpointScatter = 0.1f;
    static constexpr float kFingerSpeed = 25.f;
    // A person re-aims only when the paddle is visibly off the spot, by this many world units.
    static constexpr float kTolerance = 0.3f;
    // Where on the paddle a person meets the ball is off by up to this share of its half width
    // (the perfect bot's 0.12), and where a launch starts by up to this many units (its 0.3).
    static constexpr float kAimJitter = 0.3f;
    static constexpr float kLaunchJitter = 0.6f;

    explicit HumanHand(uint32_t seed = 1);

    float reaction() const { return reaction_; }

    // Takes in what the screen shows at `now` (real seconds) and replaces it with what the person
    // has made of it: the balls as they were a reaction time ago, each moved on along its
    // misjudged line (side and top walls folded in) to where it should be now.
    void see(std::vector<SeenBall>& balls, const Playfield& field, double now);
    // Another ball is coming down (or the same one after a bounce): a new misjudgement of it.
    void newApproach();
    // The spot the finger is sent to when the ball should be met at `want` and the finger is at
    // `finger`: kept until the spot is seen to be off by more than kTolerance, then a new one,
    // no sooner than a reaction time after the last.
    float plan(float want, float finger, double now);
    // Whether a thing that has been true since some moment (`ready` now) has been noticed: true
    // once it has stayed true for a reaction time.
    bool noticed(bool ready, double now);

private:
    // One normal draw (mean 0, deviation 1).
    float gauss();

    struct Frame {
        double at = -1e9;
        std::vector<SeenBall> balls;
    };
    // A quarter of a second back at 60 frames a second and more: enough for any reaction.
    std::array<Frame, 64> frames_;
    size_t head_ = 0;
    size_t filled_ = 0;

    eng::Random draws_;
    float reaction_ = 0.2f;
    float directionError_ = 0.f;  // radians
    bool planned_ = false;
    float target_ = 0.f;
    double plannedAt_ = -1e9;
    double readySince_ = -1.0;
};

}  // namespace tw::sim
