// The level select's own start-up, the copy of the biome icon that outlives the screen, and the
// button that opens and closes the biome's information panel.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <vector>

namespace eng {
class Animator;
class GameObject;
namespace ui {
class Image;
}
}  // namespace eng

namespace tw {

class LevelSelect : public eng::Behaviour {
public:
    // Hidden for a player who has not yet won a level.
    std::vector<eng::Ref<eng::GameObject>> levelsToHide;

    void start() override;
};

class TransitionIcon : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> background;

    // Shows the biome's backdrop picture.
    void setBackground(BiomeType biome);
    // The backdrop picture of a biome (its name under data/art).
    static const char* backgroundName(BiomeType biome);
};

class SelectBiomeLevel : public eng::Behaviour {
public:
    // The panel's animator (bool "open").
    eng::Ref<eng::Animator> panel;
    // Shown while the panel is open: takes any tap (and Escape) to close it.
    eng::Ref<eng::GameObject> closer;

    // The first click opens, the next closes.
    void IveBeenClicked();
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace tw
