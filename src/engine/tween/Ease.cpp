/*
 * Turns a progress into an eased one by picking the tweeny curve for an Ease value, and turns an
 * Ease value into its text. evaluate settles both ends itself and passes the progress in between
 * through run. name reads a table that has to follow the enum's order. Nothing here keeps state
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <cstdint>
#include <tweeny/tweeny.h>

namespace eng::ease {

namespace {
using E = tweeny::easing;

// Run on 0..1 only: some of tweeny's curves (bounce in) assume a zero start value.
template <class Curve>
float run(const Curve& c, float t) {
    // From 0 to 1 the curve's value is the eased fraction itself, ready to scale any range.
    return c.run(t, 0.f, 1.f);
}
}  // namespace

float evaluate(Ease e, float t) {
    // Progress outside the range is clamped by the same tests: -0.3 gives 0 and 1.2 gives 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return run(E::sinusoidalIn, t);
        case Ease::OutSine: return run(E::sinusoidalOut, t);
        case Ease::InOutSine: return run(E::sinusoidalInOut, t);
        case Ease::InQuad: return run(E::quadraticIn, t);
        case Ease::OutQuad: return run(E::quadraticOut, t);
        case Ease::InOutQuad: return run(E::quadraticInOut, t);
        case Ease::InCubic: return run(E::cubicIn, t);
        case Ease::OutCubic: return run(E::cubicOut, t);
        case Ease::InOutCubic: return run(E::cubicInOut, t);
        case Ease::InQuart: return run(E::quarticIn, t);
        case Ease::OutQuart: return run(E::quarticOut, t);
        case Ease::InOutQuart: return run(E::quarticInOut, t);
        case Ease::InQuint: return run(E::quinticIn, t);
        case Ease::OutQuint: return run(E::quinticOut, t);
        case Ease::InOutQuint: return run(E::quinticInOut, t);
        case Ease::InExpo: return run(E::exponentialIn, t);
        case Ease::OutExpo: return run(E::exponentialOut, t);
        case Ease::InOutExpo: return run(E::exponentialInOut, t);
        case Ease::InCirc: return run(E::circularIn, t);
        case Ease::OutCirc: return run(E::circularOut, t);
        case Ease::InOutCirc: return run(E::circularInOut, t);
        case Ease::InElastic: return run(E::elasticIn, t);
        case Ease::OutElastic: return run(E::elasticOut, t);
        case Ease::InOutElastic: return run(E::elasticInOut, t);
        case Ease::InBack: return run(E::backIn, t);
        case Ease::OutBack: return run(E::backOut, t);
        case Ease::InOutBack: return run(E::backInOut, t);
        case Ease::InBounce: return run(E::bounceIn, t);
        case Ease::OutBounce: return run(E::bounceOut, t);
        case Ease::InOutBounce: return run(E::bounceInOut, t);
    }
    // Reached only by a value that is no named curve, such as one cast from an integer; it moves
    // linearly.
    return t;
}

std::string_view name(Ease e) {
    // Indexed by the enumerator's value, so a curve added to Ease needs its text at the same
    // place: OutQuad is 5 and so is its entry. A missing string would still compile and leave an
    // empty last entry.
    static constexpr std::string_view kNames[kCount] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InElastic", "OutElastic", "InOutElastic",
        "InBack", "OutBack", "InOutBack",
        "InBounce", "OutBounce", "InOutBounce",
    };
    const int i = static_cast<int>(e);
    // The last curve is 30, so 31 or -1 gives the question mark instead of a read outside the
    // table.
    return (i >= 0 && i < kCount) ? kNames[i] : std::string_view("?");
}

}  // namespace eng::ease
