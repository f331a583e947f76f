// Every screen of the game is a scene built by a builder registered here by name ("Demo", and
// the game's screens as they arrive). Tools (screenshot, play) and the screen flow load them by
// these names.
#pragma once

#include "engine/Scene.h"
#include "shell/GenericDictionary.h"

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace tw::scenes {

struct ScreenEntry {
    std::string name;
    eng::SceneBuilder build;
};

// Every screen, in the order tools list them.
const std::vector<ScreenEntry>& allScreens();
// The first screen the master scene switches to, and its bag ("MainMenu" and none by default).
struct MasterStart {
    std::string scene = "MainMenu";
    MessageBag message;
};
// Registers every screen with the engine, and the master scene that starts on `start`.
void registerScreens(eng::Engine& e, MasterStart start = {});
// True when a screen of that name exists.
bool hasScreen(const std::string& name);

// The persistent master scene, registered as "Master" by registerScreens; load it first.
inline constexpr const char* kMasterScene = "Master";
void buildMasterScene(eng::Scene& s, const MasterStart& start);

// Builders (one file each).
void buildDemoScreen(eng::Scene& s);
void buildMainMenuScreen(eng::Scene& s);
void buildLevelSelectScreen(eng::Scene& s);
void buildSkillTreeScreen(eng::Scene& s);
void buildShopScreen(eng::Scene& s);
void buildSettingsScreen(eng::Scene& s);
void buildHintsScreen(eng::Scene& s);
void buildDemoWidgetsScreen(eng::Scene& s);

}  // namespace tw::scenes
