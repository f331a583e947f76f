// The autoplay bot's picture of the playfield and the geometry it plays by: where a ball will
// cross the paddle's line after bouncing off the side walls and the top, and where on the paddle
// to meet it so that it flies on towards blocks. Pure arithmetic on world units; the bot reads
// the walls, the paddle and the blocks from the match and feeds them in.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <span>

namespace tw::sim {

// A ball in play as the bot sees it.
struct SeenBall {
    eng::Vector2 pos, vel;
    bool shadow = false;
};

struct Playfield {
    // Inner faces of the side walls and of the top wall.
    float left = -6.1f;
    float right = 6.1f;
    float top = 10.8f;
    // The paddle's upper face.
    float paddleTop = -8.3f;
    float ballRadius = 0.2f;

    // The range of the ball's centre between the walls.
    float minX() const { return left + ballRadius; }
    float maxX() const { return right - ballRadius; }
    float maxY() const { return top - ballRadius; }
    // Height of the ball's centre when it touches the paddle's upper face.
    float contactY() const { return paddleTop + ballRadius; }
};

// Where a ball will next come down through a height, and how.
struct Crossing {
    float x = 0.f;
    // Seconds until then, at the ball's present speed.
    float t = 0.f;
    // Its horizontal velocity there (after any wall bounces).
    float vx = 0.f;
};

// The next downward crossing of the height lineY by a ball at pos moving with vel, bouncing off
// the side walls and the top wall. None when the ball is already below that height, or hardly
// moving up or down.
std::optional<Crossing> predictCrossing(const Playfield& f, eng::Vector2 pos, eng::Vector2 vel, float lineY);

// Folds a straight-line x back between lo and hi as wall bounces would; flips tells whether the
// ball then moves the other way.
float foldBetween(float x, float lo, float hi, bool* flips = nullptr);

// The direction a ball arriving with velocity `incoming` leaves the paddle in when it meets it
// at `offset` (paddle-local x of the contact): the flat bounce, with the offset added to vx.
eng::Vector2 deflect(eng::Vector2 incoming, float offset, float multiplier);

// Something the ball can hit: a block, as a circle.
struct Target {
    eng::Vector2 centre;
    float radius = 0.5f;
    // How much hitting it is worth (blocks that count towards the win weigh more).
    float weight = 1.f;
};

struct Hit {
    int index = -1;
    // Path length to the contact, world units.
    float distance = 0.f;
};

// The first target a ball leaving `start` along `dir` (unit length) hits, with up to `bounces`
// wall bounces on the way; none when it hits nothing within them.
std::optional<Hit> traceToTargets(const Playfield& f, eng::Vector2 start, eng::Vector2 dir, std::span<const Target> targets,
                                  int bounces = 3);

// Where on the paddle (paddle-local x within +-maxOffset) to meet a ball that arrives at `contact`
// with velocity `incoming`, so that it goes on to hit a target soon; when no contact point sends
// it into one, the point that sends it most towards `fallback`.
float chooseOffset(const Playfield& f, eng::Vector2 contact, eng::Vector2 incoming, std::span<const Target> targets,
                   eng::Vector2 fallback, float maxOffset, float multiplier = 1.f);

}  // namespace tw::sim
