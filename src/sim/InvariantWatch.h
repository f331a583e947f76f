// What `tarnwick sim --check` watches: an engine system that runs after the physics world at every
// fixed step (its contact callbacks done) and at the end of every frame, and looks at the live
// match without changing it:
//   finite        every ball's position and velocity and every block's position are numbers
//   inField       every ball in play is between the side walls and below the top wall, and above
//                 the death line (a ball that touches it is lost in that step, so one still in play
//                 below it went through). A resting ball rides its paddle, which may follow the
//                 finger past a wall, so it is not asked.
//   speed         every ball the physics moves is within 10 % of its target speed (launch speed
//                 over mass) after the step its speed keeping pushed it in, or on its way back at
//                 the keeping's own pace: the rules change a speed at a stroke (a heavy ball
//                 passing through a block keeps 80 % of it, a paddle swept into a ball's side
//                 throws it) and the keeping brings it back by a small force, so after each stroke
//                 a ball has the time that force needs (and a quarter more, and half a second)
//   inBlock       no ball in play has its centre inside a live block
//   blockInField  every block stands inside the field (blockOutsideField)
//   clock         neither the game clock nor the match clock runs backwards
//   score         the score never falls
// Each broken invariant is kept once per object, with the frame it was first seen and the number
// of checks that found it broken since. Checking allocates only when it records a new one.
#pragma once

#include "engine/Engine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Collider2D;
}

namespace tw {
class Ball;
class GameManage;
}

namespace tw::sim {

struct Violation {
    // The frame in which it was first seen.
    int64_t frame = 0;
    // "ball 1" (its place in the match's ball list), "block FireBiome at cell (1, 7)", "score",
    // "match clock", "game clock".
    std::string object;
    // One of the names above.
    std::string invariant;
    // What was seen the first time, with the numbers.
    std::string detail;
    // Checks that found it broken.
    int64_t times = 1;
};

class InvariantWatch final : public eng::EngineSystem {
public:
    // After the physics world (order 0), so a step's contacts have been handled.
    static constexpr int kOrder = 100;
    // How far a ball's speed may be from its target, as a share of the target.
    static constexpr float kSpeedTolerance = 0.1f;


    InvariantWatch();

    int order() const override { return kOrder; }
    void fixedStep() override;
    void endFrame() override;

    // Every invariant broken so far, in the order first seen.
    const std::vector<Violation>& violations() const { return violations_; }

private:
    enum class Kind : uint8_t { Finite, InField, Speed, InBlock, BlockInField, Clock, Score };
    struct Seen {
        Kind kind;
        uint32_t slot, generation;
    };
    // A ball the physics moves: its speed at the last step, and when it must be back in its band
    // (-1 while it is in it), counted from the last stroke, which was to strokeSpeed.
    struct BallSpeed {
        uint32_t slot, generation;
        float lastSpeed;
        float strokeSpeed;
        int64_t dueStep;
        int64_t lastSeenStep;
    };

    void checkBalls(const GameManage& gm);
    void checkSpeed(const Ball& b, size_t index, float speed);
    void checkInBlock(const Ball& b, size_t index);
    void checkBlocks(const GameManage& gm);
    void checkClocksAndScore(const GameManage* gm, bool endOfFrame);
    // True (and counted again) when this object already broke this invariant.
    bool seenBefore(Kind kind, const eng::Object* who);
    void record(Kind kind, const eng::Object* who, std::string object, std::string detail);

    std::vector<Violation> violations_;
    std::vector<Seen> seen_;
    std::vector<BallSpeed> speeds_;
    std::vector<eng::Collider2D*> under_;
    int64_t steps_ = 0;
    // The match the baselines below belong to (a new match starts its own).
    eng::Ref<const GameManage> match_;
    int32_t lastScore_ = 0;
    float lastMatchClock_ = 0.f;
    double lastGameClock_ = 0.0;
};

}  // namespace tw::sim
