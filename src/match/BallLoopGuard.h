// Keeps a ball out of endless loops. A ball that bounces between the paddle and the top wall (or
// between walls) without touching a block can repeat one path for ever, most plainly when it is
// launched straight up under a gap and the paddle stays still. The guard remembers where the ball
// bounced since its last block contact and which way it left; a bounce that repeats one of them
// (same place, same way out) means the path has closed on itself, and the ball is turned a few
// degrees off its line. Only a true repeat counts, so ordinary play is left as it is. A loop that
// takes in the paddle is broken at the paddle, so the ball leaves it aslant for the blocks rather
// than being turned at the top and sent past a paddle that had it.
#pragma once

#include "engine/Math.h"

#include <array>

namespace tw {

class BallLoopGuard {
public:
    // Bounces remembered: a loop has at most this many bounces per turn (paddle, wall, top, wall).
    static constexpr int kMemory = 6;
    // A bounce this close to a remembered one, leaving within about 3 degrees of its way, repeats it.
    static constexpr float kSameSpot = 0.3f;
    static constexpr float kSameWayCos = 0.9986f;
    // Game seconds a path takes at least to close on itself (a ball grazing a wall, or caught in a
    // corner between the paddle and a wall, touches the same spot again at once: no loop).
    static constexpr float kShortestLoopSeconds = 1.2f;
    // How far a looping ball is turned off its line.
    static constexpr float kNudgeDegrees = 6.f;

    enum class Surface { Paddle, Wall };

    // The ball left the paddle at a point with a velocity (a launch) at game time now: the first
    // bounce of a path.
    void launched(eng::Vector2 at, eng::Vector2 velocity, float now);
    // A bounce off the paddle or a wall at game time now, the ball at a point, leaving with a
    // velocity. True
    // when the ball is to be turned now: the bounce repeats a remembered one (for a loop through
    // the paddle: at the paddle, the first paddle bounce once a repeat was seen). The memory then
    // starts over.
    bool bounced(eng::Vector2 at, eng::Vector2 velocity, Surface surface, float now);
    // The ball touched something else (a block) or was caught: forget the bounces.
    void clear() {
        count_ = 0;
        waitingForPaddle_ = false;
    }
    int remembered() const { return count_; }

    // The velocity turned kNudgeDegrees off its line, its speed kept. A steep ball leans further
    // to the side it already leans to (towards the middle of the field when it goes straight), a
    // flat one turns steeper the way it already goes (up when level), so the nudge always takes
    // it across the field towards the blocks. x is the ball's horizontal position.
    static eng::Vector2 nudged(eng::Vector2 velocity, float x);

private:
    struct Bounce {
        eng::Vector2 at;
        eng::Vector2 way;
        Surface surface = Surface::Wall;
        float time = 0.f;
    };
    void remember(const Bounce& b);
    std::array<Bounce, kMemory> bounces_{};
    int count_ = 0;
    int next_ = 0;
    // A loop through the paddle repeated at a wall: it is broken at the next paddle bounce.
    bool waitingForPaddle_ = false;
};

}  // namespace tw
