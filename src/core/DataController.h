// The older level reader: when its scene starts it survives scene changes and reads the level
// file into a list of its own. Nothing queries it; LevelLoader is the catalogue the game uses.
#pragma once

#include "core/LevelData.h"
#include "engine/Behaviour.h"

#include <string>
#include <vector>

namespace tw {

class DataController : public eng::Behaviour {
public:
    static inline const std::string gameDataFileName = "gameData.json";

    std::vector<LevelData> allLevelData;
    // False until a read succeeded (the file may be missing or broken).
    bool loaded = false;

    void start() override;
};

}  // namespace tw
