// What `tarnwick sim --check` watches: an engine system that runs after the physics world at every
// fixed step (its contact callbacks done) and at the end of every frame, and looks at the live
// match without changing it:
//   finite        every ball's position and velocity and every block's position are numbers
//   inField       every ball in play is between the side walls and below the top wall, and above
//                 the death line (a ball that touches it is lost in that step, so one still in play
//                 below it went through). A paddle swept against a wall squeezes a ball caught
//                 beside it into the wall, and the physics pushes it back out within a step or two:
//                 past a wall counts from the third step in a row. A resting ball rides its paddle,
//                 which may follow the finger past a wall, so it is not asked.
//   speed         every ball the physics moves is within 10 % of its target speed (launch speed
//                 over mass) after the step its speed keeping pushed it in, or on its way back at
//                 the keeping's own pace: the rules change a speed at a stroke (a heavy ball
//                 passing through a block keeps 80 % of it, a paddle swept into a ball's side
//                 throws it) and the keeping brings it back by a small force, so after each stroke
//                 a ball has the time that force needs (and a quarter more, and half a second);
//                 while the magnetic paddle or ball control pulls the balls, every step is one
//   inBlock       no ball in play has its centre inside a live block (a ball a water spin holds
//                 is not in play: it rides the spin, which a boss formation may move blocks over)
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
    // Steps in a row a ball may be squeezed past a wall's face.
    static constexpr int kMaxSqueezeSteps = 2;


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
    // A ball in play: its speed at the last step (-1 before the first), when it must be back in
    // its band (-1 while it is in it) counted from the last stroke, which was to strokeSpeed, and
    // the steps in a row it has been past a wall.
    struct Tracked {
        uint32_t slot, generation;
        float lastSpeed = -1.f;
        float strokeSpeed = 0.f;
        int64_t dueStep = -1;
        int64_t lastSeenStep = 0;
        int pastWallSteps = 0;
    };

    void checkBalls(const GameManage& gm);
    // The ball's record, made when it is first seen in play.
    Tracked& tracked(const Ball& b);
    void checkInField(const Ball& b, size_t index, eng::Vector2 p, Tracked& t);
    // steered: a skill pushes the balls by hand this step, which counts as a stroke.
    void checkSpeed(const Ball& b, size_t index, float speed, bool steered, Tracked& t);
    void checkInBlock(const Ball& b, size_t index);
    void checkBlocks(const GameManage& gm);
    void checkClocksAndScore(const GameManage* gm, bool endOfFrame);
    // True (and counted again) when this object already broke this invariant.
    bool seenBefore(Kind kind, const eng::Object* who);
    void record(Kind kind, const eng::Object* who, std::string object, std::string detail);

    std::vector<Violation> violations_;
    std::vector<Seen> seen_;
    std::vector<Tracked> tracked_;
    std::vector<eng::Collider2D*> under_;
    int64_t steps_ = 0;
    // The match the baselines below belong to (a new match starts its own).
    eng::Ref<const GameManage> match_;
    int32_t lastScore_ = 0;
    float lastMatchClock_ = 0.f;
    double lastGameClock_ = 0.0;
};

}  // namespace tw::sim
