// Easing curves for value animation: progress 0..1 in, eased progress out. The standard set
// (sine, quad, cubic, quart, quint, expo, circ, elastic, back, bounce in their in, out and in-out
// forms) comes from tweeny; we only pin the end points so every tween lands exactly on its target.
#pragma once

#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease {
// Eased progress for t in [0, 1]; exactly 0 at t <= 0 and exactly 1 at t >= 1. Back and elastic
// curves leave [0, 1] in between, as they should.
float evaluate(Ease e, float t);
// The curve's name ("OutQuad"), for logs and the developer screen.
std::string_view name(Ease e);
// Every curve, in declaration order.
inline constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
}  // namespace ease

}  // namespace eng
