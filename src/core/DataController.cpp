/*
 * Fills a level list once, when the component starts. A missing or unusable file is logged and
 * leaves the list empty, while single refused levels are logged without discarding the rest.
 */
#include "core/DataController.h"

#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <filesystem>

namespace tw {

void DataController::start() {
    // Comes before the early returns, so the object outlives its scene even when reading fails.
    eng::engine().dontDestroyOnLoad(gameObject());
    const std::string path = (std::filesystem::path(eng::files::dataPath()) / gameDataFileName).string();
    if (!eng::files::exists(path)) {
        eng::log::error("Could not locate GameData");
        return;
    }
    eng::log::warning("We found File!");
    LevelCatalogueRead read = LevelLoader::readCatalogue(path);
    if (!read.data) {
        eng::log::error("DataController: {} {}, no levels kept", path, read.error);
        return;
    }
    for (const LevelCatalogueRead::Refused& r : read.refused) {
        eng::log::error("DataController: {}: {}; the level is not kept", path, r.problem);
    }
    allLevelData = std::move(read.data->allLevelData);
    loaded = true;
}

}  // namespace tw
