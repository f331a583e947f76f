// The control that opens one element's branch on the paddle being edited. The skill tree shows it
// only while that branch can still be opened.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"

#include <functional>

namespace tw {

class Branch : public eng::Behaviour {
public:
    // ---- Scene settings
    BiomeType biome = BiomeType::Fire;
    // How a tap opens the branch (the screen may ask the player first); SkillTree::enableBranch
    // when not set.
    std::function<void(BiomeType)> onTap;

    // Binds the tap to the object's button, if it has one.
    void start() override;
    // The tap's action.
    void OnClicked();
    // Shows or hides the control.
    void setVisible(bool visible);
    // Its own visibility (the panel holding it may be hidden).
    bool isVisible() const;
};

}  // namespace tw
