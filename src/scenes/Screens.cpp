/*
 * Holds the one table pairing screen names with builders. Registration and the name check both
 * read it, so an entry added there is registered and found by hasScreen.
 */
#include "scenes/Screens.h"

#include "engine/Engine.h"
#include "scenes/GameScreen.h"

#include <algorithm>

namespace tw::scenes {

const std::vector<ScreenEntry>& allScreens() {
    static const std::vector<ScreenEntry> screens = {
        {"MainMenu", buildMainMenuScreen},
        {"LevelSelect", buildLevelSelectScreen},
        {"Game", buildGameScreen},
        {"SkillTree", buildSkillTreeScreen},
        {"Shop", buildShopScreen},
        {"Settings", buildSettingsScreen},
        {"Hints", buildHintsScreen},
        {"Demo", buildDemoScreen},
        {"DemoWidgets", buildDemoWidgetsScreen},
    };
    return screens;
}

void registerScreens(eng::Engine& e, MasterStart start) {
    // The master scene is outside the table, so hasScreen is false for its name. The start is
    // copied into the builder, which can outlive this call.
    e.registerScene(kMasterScene, [start](eng::Scene& s) { buildMasterScene(s, start); });
    for (const auto& s : allScreens()) e.registerScene(s.name, s.build);
}

bool hasScreen(const std::string& name) {
    const auto& all = allScreens();
    return std::any_of(all.begin(), all.end(), [&](const ScreenEntry& s) { return s.name == name; });
}

}  // namespace tw::scenes
