// Stored preferences, read from their file as the game reads it at start-up (a file the game
// cannot use is kept aside, as it would be): the values read are there to ask for, and a change
// saved over them reads back.
#include "FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {
std::unique_ptr<eng::Engine> engine;
std::string folder;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    // In memory where there is such a folder: every save flushes to the disk.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = (base / ("tarnwick-fuzz-prefs-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    eng::files::setPersistentDataPath(folder);
    engine = std::make_unique<eng::Engine>();
    std::atexit([] {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The folder holds this input's file alone (copies kept aside by the last one go).
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
    {
        std::ofstream out(folder + "/prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::prefs::reload();
    for (const char* key : {"musicVolume", "effectsVolume", "skillIconsSide", "windowX", ""}) {
        (void)eng::prefs::hasKey(key);
        (void)eng::prefs::getFloat(key, 0.5f);
        (void)eng::prefs::getInt(key, 1);
        (void)eng::prefs::getString(key, "none");
    }
    eng::prefs::setString("fuzz", "written");
    twfuzz::require(eng::prefs::save(), "the preferences could not be written");
    eng::prefs::reload();
    twfuzz::require(eng::prefs::getString("fuzz") == "written", "a saved preference does not read back");
    return 0;
}
