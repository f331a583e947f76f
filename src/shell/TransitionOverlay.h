// The full-screen cover that hides a screen switch. Trigger "start" covers the screen in 0.5 s,
// trigger "end" uncovers it in 0.5 s; it is drawn above everything, the UI included. It runs on
// real time so that a screen which stops the game clock cannot leave the cover up.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <string_view>

namespace tw {

class TransitionOverlay : public eng::Behaviour {
public:
    // Seconds to cover or to uncover.
    static constexpr float kDuration = 0.5f;
    // Drawn after the UI canvas and the guide's layer.
    static constexpr int kLayerOrder = 10000;

    // The cover's colour when fully shown (a deep night blue, the menus' darkest tone).
    eng::Color color{0.035f, 0.04f, 0.085f, 1.f};

    // Starts fully covering (the game's first frames, before the first screen is in).
    void startCovered() { coverage_ = target_ = 1.f; }
    // Fully down and not moving.
    bool isCovering() const { return coverage_ >= 1.f && target_ >= 1.f; }
    // "start" covers, "end" uncovers; any other name is logged and ignored.
    void SetTrigger(std::string_view trigger);
    // 0 uncovered to 1 fully covered.
    float coverage() const { return coverage_; }
    // The cover is moving, or fully shown.
    bool isShown() const { return coverage_ > 0.f || target_ > 0.f; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float coverage_ = 0.f;
    float target_ = 0.f;
    int layer_ = 0;
};

}  // namespace tw
