#include "core/DataController.h"

#include "core/LevelFile.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <filesystem>

namespace tw {

void DataController::start() {
    eng::engine().dontDestroyOnLoad(gameObject());
    const std::string path = (std::filesystem::path(eng::files::dataPath()) / gameDataFileName).string();
    if (!eng::files::exists(path)) {
        eng::log::error("Could not locate GameData");
        return;
    }
    eng::log::warning("We found File!");
    std::optional<std::string> text = eng::files::readText(path);
    LevelFileProblem problem{"", "could not be read"};
    std::optional<GameData> data = text ? LevelFile::parse(*text, &problem) : std::nullopt;
    if (!data) {
        eng::log::error("DataController: {} is broken, no levels kept: {}", path, problem.describe());
        return;
    }
    allLevelData = std::move(data->allLevelData);
    loaded = true;
}

}  // namespace tw
