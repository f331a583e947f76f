// The level list of the biome whose icon is in the middle of the row: rebuilt row by row when
// the main biome changes, and the start of a level: the list clears, a copy of the biome icon
// grows to fill the screen on the master canvas, and the match is asked for.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <functional>
#include <string_view>

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace eng

namespace tw {

class LevelIconButton;

class LevelSelectLoader : public eng::Behaviour {
public:
    // Seconds between two rows appearing or going.
    static constexpr float kRowInterval = 0.04f;
    static constexpr float kGrowSeconds = 0.5f;

    // The biome listed; Default until the first switch, so the first switch always builds.
    BiomeType curBiome = BiomeType::Default;

    // ---- Scene settings
    eng::Ref<eng::GameObject> content;
    eng::Template rowTemplate;
    eng::Ref<eng::ui::CanvasGroup> listGroup;
    eng::Ref<eng::ui::CanvasGroup> MainButtons;
    eng::Ref<eng::ui::CanvasGroup> BiomeIconsContent;
    eng::Template iconTemplate;

    // The list routine now running.
    eng::Coroutine levelsLoading;
    // Told the new biome whenever the list switches to one (the screen's biome panel follows it).
    std::function<void(BiomeType)> biomeSwitched;

    // Shows the biome's list (nothing once a level has been started).
    void switchBiome(BiomeType biome);
    void switchBiome(std::string_view biomeName);
    // Starts a level (for buttons).
    void StartGame(int levelId);
    eng::Routine StartTransition(int levelId);
    eng::Routine reloadList();
    eng::Routine unloadList();
    // The icon in the middle of the row, or null.
    LevelIconButton* getMainBiomeIcon() const;

private:
    void addRow(int levelId);
    void growIcon(LevelIconButton& main, int levelId, eng::Coroutine& growing);
    eng::Routine growIconRoutine(eng::Ref<eng::GameObject> copy, eng::Ref<eng::GameObject> frame,
                                 eng::Ref<eng::GameObject> picture);
    bool starting_ = false;
};

}  // namespace tw
