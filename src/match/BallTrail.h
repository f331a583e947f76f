// A short trail behind a ball in play: the ball's last few places, drawn as soft dots that shrink
// and fade towards the tail, in the ball's own colour (a poisoned ball trails red). The places
// live in a fixed ring, so a trail costs no allocation; a resting, caught or teleporting ball has
// none, and a ball put somewhere else at once (a teleport, a worm hole) starts a new one there.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"

#include <array>

namespace tw {

class Ball;

class BallTrail : public eng::Renderer {
public:
    static constexpr int kPoints = 8;
    // Width of the trail at the ball, in world units, for a ball of the template's size; and the
    // opacity there (the tail end is clear).
    float width = 0.36f;
    float headAlpha = 0.6f;

    // Places recorded now (0 while the ball rests).
    int length() const { return count_; }

    void awake() override;
    void lateUpdate() override;
    bool worldBounds(eng::Rect& out) const override;
    void draw(eng::DrawContext& dc) override;

private:
    // The i-th place from the tail (0) to the newest (count_ - 1).
    eng::Vector2 point(int i) const;
    eng::Ref<Ball> ball_;
    std::array<eng::Vector2, kPoints> points_{};
    int count_ = 0;
    int next_ = 0;
};

}  // namespace tw
