#include "core/LevelLoader.h"

#include "core/LevelFile.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>

namespace tw {

void LevelLoader::awake() {
    // A duplicate still reads the file before its object goes, as the first loader did.
    claimInstance();
    LoadGameData();
}

void LevelLoader::LoadGameData() {
    const std::string path = getAppDataPath() + gameDataProjectLocation;
#if defined(__ANDROID__)
    // There the packed data sits inside the application package and is fetched as a URL; this
    // build has no web-request service, so the catalogue stays empty rather than half-read.
    eng::log::error("LevelLoader: Couldn't load Game Data: {} can only be fetched by a web request", path);
    return;
#else
    if (!eng::files::exists(path)) {
        eng::log::warning("No Game Data Found, Cannot Load");
        return;
    }
    std::optional<std::string> text = eng::files::readText(path);
    if (!text) {
        eng::log::error("LevelLoader: could not read {}", path);
        return;
    }
    LevelFileProblem problem;
    std::optional<GameData> parsed = LevelFile::parse(*text, &problem);
    if (!parsed) {
        eng::log::error("LevelLoader: {} is broken, no levels loaded: {}", path, problem.describe());
        return;
    }
    gameData = std::move(parsed);
#endif
}

std::optional<LevelData> LevelLoader::LoadLevelData(int levelId, BiomeType biome) {
    if (levelId == -1) levelId = 1;
    if (!gameData) LoadGameData();
    if (!gameData) return std::nullopt;
    for (const LevelData& level : gameData->allLevelData) {
        if (level.levelId == levelId && level.biomeType == biome) return copyLevelData(level);
    }
    return std::nullopt;
}

std::vector<int> LevelLoader::getLevelList(BiomeType biome) {
    if (!gameData) LoadGameData();
    std::vector<int> ids;
    if (!gameData) return ids;
    for (const LevelData& level : gameData->allLevelData) {
        if (level.biomeType == biome) ids.push_back(level.levelId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The records hold only values (the blocks a vector of plain records), so the aggregate's own
// copy is deep, and a field added to either record later is copied with the rest.
LevelData LevelLoader::copyLevelData(const LevelData& level) { return level; }

HexData LevelLoader::copyHexData(const HexData& hex) { return hex; }

std::string LevelLoader::getAppDataPath() { return eng::files::dataPath(); }

}  // namespace tw
