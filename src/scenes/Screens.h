// Every screen of the game is a scene built by a builder registered here by name ("Demo", and
// the game's screens as they arrive). Tools (screenshot, play) and the screen flow load them by
// these names.
#pragma once

#include "engine/Scene.h"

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
// Registers every screen with the engine.
void registerScreens(eng::Engine& e);
// True when a screen of that name exists.
bool hasScreen(const std::string& name);

// Builders (one file each).
void buildDemoScreen(eng::Scene& s);

}  // namespace tw::scenes
