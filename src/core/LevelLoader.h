// The level catalogue: reads the shipped level file once and answers which levels a biome has and
// what a level holds. Levels are handed out as deep copies, so a match may change its own freely.
#pragma once

#include "core/GameData.h"
#include "engine/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace tw {

// What reading a level file gave: the levels that may be played, or why there are none.
struct LevelCatalogueRead {
    // A level the content rules refuse: it is left out of the catalogue.
    struct Refused {
        BiomeType biome = BiomeType::Fire;
        int levelId = 0;
        // The validator's first problem with it ("Fire level 3 (allLevelData[2]), block 4 ...: health 0
        // is below 1"), and how many it has.
        std::string problem;
        size_t problemCount = 0;
    };
    // The playable levels, in file order; none when the file cannot be read or is broken.
    std::optional<GameData> data;
    // Nothing at the path (rather than something unusable there).
    bool missing = false;
    // Why there is no catalogue: "does not exist", "is not a regular file", "is broken: line 2, ...".
    std::string error;
    std::vector<Refused> refused;

    // The refusal of that level, or null.
    const Refused* refusedLevel(BiomeType biome, int levelId) const;
};

class LevelLoader : public eng::Singleton<LevelLoader> {
public:
    // The file name appended to the packed-data path.
    static inline const std::string gameDataProjectLocation = "/gameData.json";

    // The parsed catalogue; empty until a read succeeds. Every query retries a failed read.
    std::optional<GameData> gameData;

    void awake() override;

    // Reads and parses the level file into gameData. A missing file leaves gameData as it was;
    // a broken one is reported in one log line and leaves it empty. A level that breaks the
    // content rules is left out, with the rule it breaks logged; the others are kept.
    void LoadGameData();
    // Reads a level file as the game does: format, then each level's own content rules.
    static LevelCatalogueRead readCatalogue(const std::string& path);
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
