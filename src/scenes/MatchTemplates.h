// The templates of the match's own objects: the ball, the paddle, the fall-out barrier, the
// ball's hit effect. The Game screen builder hands them to the match controller. Units are the
// playfield's world units: the camera shows 11.14 above and below the centre at 9:16.
#pragma once

#include "core/FieldBounds.h"
#include "engine/Template.h"

namespace tw::MatchTemplates {

// Playfield geometry.
inline constexpr float kPaddleY = -8.5f;
inline constexpr float kPaddleWidth = 2.f;
inline constexpr float kPaddleHeight = 0.4f;
inline constexpr float kBallRadius = 0.2f;
// Inner faces of the side walls and of the top wall, and the death line below the paddle.
inline constexpr float kWallInnerX = FieldBounds::kWallInnerX;
inline constexpr float kTopInnerY = FieldBounds::kTopInnerY;
inline constexpr float kDeathLineY = FieldBounds::kDeathLineY;
inline constexpr float kBarrierY = -9.5f;

// One ball ("Ball", label "Ball"): kinematic Rigidbody2D (a bullet, no gravity, no spin, mass 1),
// CircleCollider2D of radius 0.2 with full bounce and no friction, Ball; children "Sprite" (the
// ball), "Ghost" (the ghost overlay, off), "Aim" (the aim pointer, off), "DeathTrail" (off).
eng::Template ballTemplate();

// The paddle ("Paddle", label "Paddle") with its centre at the object: kinematic Rigidbody2D,
// BoxCollider2D 2 x 0.4 with full bounce, Paddle; children "Sprite", "StickyOuters" (off;
// StickyPaddleOuters, zones "StickyLeft" and "StickyRight" labelled "StickyOuter") and
// "BallSpawn" just above the paddle.
eng::Template paddleTemplate();

// The one-shot barrier ("FallOutBarrier", label "FallOutBarrier") across the field between the
// paddle and the death line.
eng::Template fallOutBarrierTemplate();

// The ball's hit effect ("Ball hit"): a flash that fades and switches itself off.
eng::Template ballHitTemplate();

// The drag tip ("DragTip") for a panel whose units are a tenth of the world's: groups "Arrows"
// (left and right arrows) and "Dot" (a blinking touch mark) under "All".
eng::Template dragTipTemplate();

}  // namespace tw::MatchTemplates
