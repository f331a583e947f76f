#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>

namespace eng::tween {

int punchSwings(float duration, float vibrato) {
    const float n = std::round(std::max(0.f, vibrato) * std::max(0.f, duration));
    return std::max(1, static_cast<int>(n));
}

float punchShape(float t, float duration, float vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    const int swings = punchSwings(duration, vibrato);
    const float e = std::clamp(elasticity, 0.f, 1.f);
    // Waypoints 0, +a1, -e*a2, +a3, ..., 0 at equal spacing, amplitudes falling linearly.
    const int segments = swings + 1;
    const float pos = t * static_cast<float>(segments);
    const int seg = std::min(static_cast<int>(pos), segments - 1);
    const float f = pos - static_cast<float>(seg);
    auto waypoint = [&](int i) -> float {
        if (i <= 0 || i > swings) return 0.f;
        const float amp = 1.f - static_cast<float>(i - 1) / static_cast<float>(swings);
        return (i % 2 == 1) ? amp : -e * amp;
    };
    const float a = waypoint(seg);
    const float b = waypoint(seg + 1);
    // Sine in-out between waypoints: the motion slows at each turn, as a spring does.
    const float s = 0.5f - 0.5f * std::cos(f * 3.14159265f);
    return a + (b - a) * s;
}

}  // namespace eng::tween
