#include "core/LevelLoader.h"

#include "core/LevelFile.h"
#include "core/LevelValidator.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>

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
    LevelCatalogueRead read = readCatalogue(path);
    if (read.missing) {
        eng::log::warning("No Game Data Found, Cannot Load");
        return;
    }
    if (!read.data) {
        eng::log::error("LevelLoader: {} {}, no levels loaded", path, read.error);
        return;
    }
    for (const LevelCatalogueRead::Refused& r : read.refused) {
        eng::log::error("LevelLoader: {}: {}{}; the level is not played", path, r.problem,
                        r.problemCount > 1 ? fmt::format(" (and {} more problems)", r.problemCount - 1) : "");
    }
    gameData = std::move(read.data);
#endif
}

LevelCatalogueRead LevelLoader::readCatalogue(const std::string& path) {
    LevelCatalogueRead read;
    eng::files::ReadFailure failure;
    const std::optional<std::string> text = eng::files::readText(path, &failure);
    if (!text) {
        read.missing = failure.kind == eng::files::ReadFailure::Kind::Missing;
        read.error = failure.message;
        return read;
    }
    LevelFileProblem problem;
    std::optional<GameData> parsed = LevelFile::parse(*text, &problem);
    if (!parsed) {
        read.error = "is broken: " + problem.describe();
        return read;
    }
    GameData playable;
    for (size_t i = 0; i < parsed->allLevelData.size(); ++i) {
        LevelData& level = parsed->allLevelData[i];
        const std::vector<LevelFileProblem> problems = LevelValidator::checkLevel(level, static_cast<int>(i));
        if (problems.empty()) {
            playable.allLevelData.push_back(std::move(level));
            continue;
        }
        read.refused.push_back(
            {level.biomeType, level.levelId, LevelValidator::describe(*parsed, problems.front()), problems.size()});
    }
    read.data = std::move(playable);
    return read;
}

const LevelCatalogueRead::Refused* LevelCatalogueRead::refusedLevel(BiomeType biome, int levelId) const {
    for (const Refused& r : refused) {
        if (r.biome == biome && r.levelId == levelId) return &r;
    }
    return nullptr;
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
