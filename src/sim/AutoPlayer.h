// The autoplay bot: a player that uses nothing but one synthesised finger, fed into the engine's
// input exactly where a real touch arrives. Each frame it looks at the match the way a player
// looks at the screen (balls, blocks, paddle) and then drags: under the ball that will reach the
// paddle first (wall bounces predicted), at the point of the paddle that bounces it on towards
// blocks. It double-taps to launch a waiting ball (with the bounce prediction, once it has seen
// where the trace goes) and to fire the active skill whenever the match's own readiness says it
// may, aims the geyser launch and the water block's spin the same way, and
// when the match is lost it lets go: it never takes a continue. A boss's stun shot coming down on
// the paddle before the ball does is side-stepped, as a player would.
//
// Its finger moves at most maxFingerSpeed world units per real second, like a quick hand. It
// lets go while the match is paused and when the match is left, so the menus hear only the
// player. As the human-like bot it sees, judges and moves as a person does (HumanHand).
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "sim/HumanHand.h"
#include "sim/Playfield.h"
#include "sim/SimResult.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tw {
class GameManage;
class StunShot;
}

namespace tw::sim {

class AutoPlayer : public eng::Behaviour {
public:
    // Which synthesised pointer it is (apart from any test's or the mouse's).
    int pointerId = 7;
    float maxFingerSpeed = 45.f;
    // Real seconds between two double taps, so that one never joins the next.
    float tapSpacing = 0.4f;
    // A hand is never exact: each aim is off by up to this much of the paddle's half width, and
    // each launch spot by up to launchJitter world units, drawn from the bot's own random source
    // (seeded by the run, so the same seed plays the same game and the match's draws are untouched).
    float aimJitter = 0.12f;
    float launchJitter = 0.3f;
    // The run's seed, and which bot plays: the perfect one, or the human-like one with a
    // person's reaction, misjudgements and slower, scattered finger.
    void setSeed(uint32_t seed, BotKind kind = BotKind::Perfect);
    bool playsLikeAPerson() const { return human_.has_value(); }

    // Double taps made, and whether it has let go after a loss.
    int doubleTaps() const { return doubleTaps_; }
    bool gaveUp() const { return gaveUp_; }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    using InPlay = SeenBall;

    void readField(GameManage& gm);
    void readBalls(GameManage& gm);
    void readBlocks(GameManage& gm);
    // The balls resting on a paddle.
    void readResting(GameManage& gm);
    // The finger spot nearest the finger that keeps every paddle clear of a ball coming down at x.
    float clearOf(const GameManage& gm, float x) const;
    // Whether the paddles stand where the finger puts them.
    bool paddlesFollow(const GameManage& gm) const;
    void readShots();
    // The ball the paddles go to meet: in how many seconds (a large number when none is coming),
    // where on the paddles' line, whether it is too close to do anything else first, and whether
    // it is let fall (the paddles keep clear of it).
    struct Incoming {
        float arrival = 1e9f;
        float meetX = 0.f;
        bool urgent = false;
        bool letFall = false;
    };
    // Finger x that puts the paddles where the match wants them.
    float interceptX(GameManage& gm, Incoming& incoming);
    // The finger x nearest fingerX at which no paddle stands under a stun shot that lands within
    // `before` seconds (fingerX itself when none threatens, or when no such spot is found). With
    // meetX, only spots where a paddle still meets the ball there will do.
    float dodgeX(GameManage& gm, float fingerX, float before, const float* meetX = nullptr) const;
    float launchX(GameManage& gm);
    eng::Vector2 blocksCentre() const;
    // The centre of the block nearest the point.
    eng::Vector2 nearestBlock(eng::Vector2 from) const;
    bool activeSkillReady(const GameManage& gm);
    bool predictionsSettled() const;

    void press(eng::Vector2 world);
    void moveToward(eng::Vector2 world);
    void doubleTap();
    // One tap where the finger is: lifted and put down again.
    void tap();
    void letGo();
    eng::Vector2 toScreen(eng::Vector2 world) const;
    void refreshMapping();

    Playfield field_;
    std::vector<InPlay> balls_;
    std::vector<Target> targets_;
    // A ball resting on a paddle: its x offset from the finger and the way its launch sends it.
    struct Resting {
        float offset;
        eng::Vector2 dir;
    };
    std::vector<Resting> resting_;
    // Whether the launch spot chosen last sends a resting ball into a block, and whether the ball
    // now in play is to be let fall rather than caught again.
    bool launchReaches_ = true;
    bool letFall_ = false;
    // Stun shots falling: where they will cross the paddle's line and in how many seconds.
    struct FallingShot {
        float x = 0.f;
        float t = 0.f;
    };
    std::vector<FallingShot> shots_;
    std::vector<StunShot*> shotScratch_;
    eng::Vector2 finger_;  // world position of the finger
    bool down_ = false;
    bool gaveUp_ = false;
    int busyFrames_ = 0;
    double lastTapAt_ = -10.0;
    int doubleTaps_ = 0;
    int settleFrames_ = 0;
    // The hair the finger moves by when the paddles did not follow it (alternating sides).
    float nudge_ = 0.01f;
    // Screen point = origin + world * scale, per axis (measured through the match's own mapping).
    eng::Vector2 mapOrigin_, mapScale_{1.f, 1.f};
    eng::Vector2 mappedFor_{-1.f, -1.f};

    PowerUps activeSkill_ = PowerUps::Placeholder;
    bool readsPredictions_ = false;
    eng::Random hand_;
    std::optional<HumanHand> human_;
    // The aim and launch errors of the ball now coming, kept until it is met.
    float aimError_ = 0.f;
    float launchError_ = 0.f;
    float lastArrival_ = 1e9f;
};

}  // namespace tw::sim
