// The screens' navigation buttons: one small handler class per screen, each bound to the buttons
// of its screen. They all go through MasterManager; a handler does nothing when there is no
// master scene (a screen opened by itself).
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"

#include <functional>

namespace tw {

class SceneManageMainMenu : public eng::Behaviour {
public:
    // Scene setting: reloads the profile from the save file.
    std::function<void()> loadData;

    void OnPlayClicked();
    void OnShopClicked();
    void OnSkillTreeClicked();
    void OnSettingsClicked();
    void OnHintsClicked();
    void OnLoadDataClicked();
};

class SceneManageGame : public eng::Behaviour {
public:
    void OnMainMenuClicked();
};

class SceneManageLevelSelect : public eng::Behaviour {
public:
    // Kept for the screen's biome buttons; nothing reads it.
    HexType biome = HexType::Fire;

    void start() override { biome = HexType::Fire; }
    // Back to the previous screen; after a match it goes to the main menu instead.
    void OnBackButtonClicked();
    void OnMainMenuClicked();
    void OnFireBiomeClicked() { biome = HexType::Fire; }
    void changeBiome(HexType b) { biome = b; }
    void fillLevels() {}
};

class SceneManageSkillTree : public eng::Behaviour {
public:
    void OnMainMenuClicked();
    // Back to the previous screen; after a match (which cannot be rebuilt without its bag) it
    // goes to the level select instead.
    void OnBackClicked();
    // With a bag that holds the next level and "continueGame": starts that match and removes
    // "continueGame" from the bag. Otherwise, or while a switch is under way, nothing.
    void OnContinueClicked();
};

class SceneManageShop : public eng::Behaviour {
public:
    // Always to the main menu (the shop is opened only from there).
    void OnBackClicked();
};

class SceneManageSettings : public eng::Behaviour {
public:
    void OnBackClicked();
};

class SceneManageHints : public eng::Behaviour {
public:
    void OnBackClicked();
};

}  // namespace tw
