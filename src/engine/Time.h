// Game time, real time, frame step, time scale and the fixed physics step. Fixed steps are driven
// by scaled time: none run at scale 0, several run in one long frame.
#pragma once

#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // Longest real frame the clock accepts, so a stall does not trigger a burst of physics steps.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Game seconds since start (inside a fixed step: the time of that step).
    float time() const { return static_cast<float>(inFixed_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixed_ ? fixedTime_ : time_; }
    // Game seconds of this frame (inside a fixed step: the fixed step).
    float deltaTime() const { return static_cast<float>(inFixed_ ? kFixedDeltaTime : deltaTime_); }
    // Real seconds since start, ignoring the time scale.
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    // Real seconds of this frame.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    // The same, unrounded: what a recorded session must replay to run the same frames.
    double unscaledDeltaTimeAsDouble() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeScale() const { return timeScale_; }
    // Sets the global time scale; negative values are treated as 0.
    void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    // Frames begun since start.
    uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFixedStep() const { return inFixed_; }
    // Seconds since the Unix epoch, UTC, from the system clock (or the pinned value).
    double utcNow() const;
    // The system clock's UTC seconds, whatever an engine is pinned to.
    static double systemUtc();
    // Pins this engine's UTC clock to a value (deterministic headless runs); a negative value
    // unpins it.
    void setUtcOverride(double secondsSinceEpoch) { utcOverride_ = secondsSinceEpoch; }

    // Frame driving, used by the engine loop.
    void beginFrame(double realDelta);
    // True while another fixed step is due this frame; advances the fixed clock.
    bool nextFixedStep();
    void endFixedSteps() { inFixed_ = false; }

private:
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float timeScale_ = 1.f;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
    double utcOverride_ = -1.0;
    bool inFixed_ = false;
};

}  // namespace eng
