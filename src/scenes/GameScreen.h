// Starting a match without the screen flow: tools (screenshot, sim), tests and benchmarks ask
// for a level, optionally with a level and a loadout of their own, and load the "Game" screen.
//
//   scenes::registerScreens(engine);
//   scenes::setNextMatch({.levelId = 3, .biome = BiomeType::Fire});
//   engine.loadSceneNow("Game");          // GameManage::instance() now runs that match
//
// Without a request the match reads "levelId" and "biome" from MasterManager's bag.
#pragma once

#include "match/GameManage.h"

namespace eng {
class Scene;
}

namespace tw::scenes {

// The match the current engine's next "Game" screen builds plays (used once).
void setNextMatch(MatchRequest request);
void buildGameScreen(eng::Scene& s);

}  // namespace tw::scenes
