// The level catalogue: reads the shipped level file once and answers which levels a biome has and
// what a level holds. Levels are handed out as deep copies, so a match may change its own freely.
#pragma once

#include "core/GameData.h"
#include "engine/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

class LevelLoader : public eng::Singleton<LevelLoader> {
public:
    // The file name appended to the packed-data path.
    static inline const std::string gameDataProjectLocation = "/gameData.json";

    // The parsed catalogue; empty until a read succeeds. Every query retries a failed read.
    std::optional<GameData> gameData;

    void awake() override;

    // Reads and parses the level file into gameData. A missing file leaves gameData as it was;
    // a broken one is reported in one log line and leaves it empty.
    void LoadGameData();
    // A copy of the first level (in file order) with that id in that biome, or nothing. Id -1
    // (a generated level's) is taken as 1.
    std::optional<LevelData> LoadLevelData(int levelId, BiomeType biome);
    // The biome's level ids, ascending (duplicates kept).
    std::vector<int> getLevelList(BiomeType biome);

    // A copy that shares nothing with the catalogue: a match may change its copy freely.
    static LevelData copyLevelData(const LevelData& level);
    static HexData copyHexData(const HexData& hex);
    // The packed-data folder.
    static std::string getAppDataPath();
};

}  // namespace tw
