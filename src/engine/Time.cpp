/*
 * Advances the real, game and fixed clocks once per frame, then pays out accumulated game time in
 * fixed steps.
 */
#include "engine/Time.h"

#include <algorithm>
#include <chrono>

namespace eng {

double Time::utcNow() const { return utcOverride_ >= 0.0 ? utcOverride_ : systemUtc(); }

double Time::systemUtc() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Time::beginFrame(double realDelta) {
    realDelta = std::clamp(realDelta, 0.0, kMaximumDeltaTime);
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    deltaTime_ = realDelta * timeScale_;
    time_ += deltaTime_;
    // At scale 1 a 0.05 s frame yields two steps and carries 0.01 s into the next frame.
    fixedAccumulator_ += deltaTime_;
    ++frameCount_;
}

bool Time::nextFixedStep() {
    // A hair of tolerance so that 0.02 s of accumulated float noise still counts as a step.
    if (fixedAccumulator_ + 1e-9 < kFixedDeltaTime) {
        inFixed_ = false;
        return false;
    }
    fixedAccumulator_ -= kFixedDeltaTime;
    // A step let through by the tolerance can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    fixedTime_ += kFixedDeltaTime;
    inFixed_ = true;
    return true;
}

}  // namespace eng
