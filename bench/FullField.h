// The field the match benchmarks play on: 171 blocks in columns -4..4 and rows -5..13, kinds
// taken in turn from a list, each too tough to die so every contact runs the full block rules on
// a living block and the field stays full.
#pragma once

#include "core/LevelData.h"
#include "engine/Engine.h"
#include "match/GameManage.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"

#include <cstddef>
#include <span>
#include <vector>

namespace twbench {

inline tw::LevelData fullField(std::span<const tw::HexType> kinds) {
    tw::LevelData level;
    level.levelId = 1;
    level.gridCellSize = {1.2f, 1.f, 0.f};
    size_t i = 0;
    for (int y = -5; y <= 13; ++y) {
        for (int x = -4; x <= 4; ++x) {
            tw::HexData h;
            h.hexType = kinds[i++ % kinds.size()];
            h.health = 1000000000;
            h.hexScaleFactor = {1.f, 1.f};
            h.cellLocation = {x, y, 0};
            level.hexData.push_back(h);
        }
    }
    return level;
}

// The real Game screen playing the level with the loadout, without the guide, two frames in.
inline tw::GameManage* startMatch(eng::Engine& engine, tw::LevelData level, std::vector<tw::PowerUps> skills) {
    tw::scenes::registerScreens(engine);
    tw::MatchRequest r;
    r.level = std::move(level);
    tw::PaddleData loadout;
    loadout.runeIds = std::move(skills);
    r.loadout = loadout;
    r.withGuide = false;
    tw::scenes::setNextMatch(r);
    engine.loadSceneNow("Game");
    engine.stepFrames(2);
    return tw::GameManage::instance();
}

}  // namespace twbench
