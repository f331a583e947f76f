// One row of the level list: the level's number, its best score and time, the skills of its best
// run, and the play button.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <array>
#include <functional>

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace tw {

class LevelButtonAlt : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> LevelNum;
    eng::Ref<eng::ui::Text> BestScore;
    eng::Ref<eng::ui::Text> BestTime;
    std::array<eng::Ref<eng::ui::Image>, 6> skills;
    eng::Ref<eng::ui::Button> play;
    // The badge behind the number, tinted in the biome's button colour.
    eng::Ref<eng::ui::Image> badge;

    // Fills the texts, the skills and the number's colour for a level of the biome.
    void setLevelData(BiomeType biome, int levelId);
    // Shows the skills of the level's best run, the first six.
    void fillSkills(BiomeType biome, int levelId);
    void setNumTextColor(BiomeType biome);
    // Adds the action to the play button's click listeners.
    void setButtonDelegate(std::function<void()> action);
};

}  // namespace tw
