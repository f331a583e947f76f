// One finger on the screen as the game sees it in a frame. Positions are screen pixels of the game
// view (as the camera's screen/world conversions use them), origin at the bottom-left corner, y
// up, so that a finger's movement has the same direction as the world's axes.
#pragma once

#include "engine/Math.h"

namespace eng {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // moved since the last frame
    Stationary,  // down, not moved
    Ended,       // lifted this frame (the touch is gone next frame)
    Canceled,    // taken away by the system (focus lost, window hidden); gone next frame
};

struct Touch {
    // Small id, stable for the touch's life; the lowest free one is given when it begins.
    int fingerId = 0;
    Vector2 position;
    // Where it went down.
    Vector2 startPosition;
    // Movement since the last frame (zero unless phase is Moved).
    Vector2 deltaPosition;
    // Real seconds since the touch last changed phase or moved.
    float deltaTime = 0.f;
    TouchPhase phase = TouchPhase::Began;
    // 2 for the second tap of a double tap (down again soon after and near the last one), and so on.
    int tapCount = 1;
    // The event system found a blocking UI element under it when it began.
    bool overUI = false;
};

}  // namespace eng
