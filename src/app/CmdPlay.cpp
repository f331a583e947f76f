// `tarnwick play`: opens the game window and runs the game from the real clock until the window
// is closed: the master scene first, then the main menu (or, with --level, that match). Without a
// display it says so in one line and exits 1. With --record it plays the one match of --level and
// records it for `tarnwick replay`. A second game on a save folder in use says so and exits 1.
#include "app/Commands.h"
#include "app/PlaySession.h"
#include "app/WindowPlace.h"

#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/FolderLock.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "engine/render/AppLoop.h"
#include "engine/render/RenderSystem.h"
#include "scenes/Screens.h"
#include "shell/GenericDictionary.h"
#include "sim/SimResult.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace tw::app {

// The recorded match of `play --record` (CmdRecord.cpp).
int playRecorded(const eng::WindowOptions& window, BiomeType biome, int levelId, const std::string& path);

namespace {
struct PlayOptions {
    std::string window = "540x960";
    bool fullscreen = false;
    std::string level;
    std::string record;
    std::string frameStats;
    SessionOptions session;
    CLI::Option* windowGiven = nullptr;
};

// "Fire:3" to a bag for the match; false for a biome or id that does not parse.
bool parseLevel(const std::string& text, MessageBag& bag) {
    int id = 0;
    BiomeType biome = BiomeType::Fire;
    if (!parseLevelArg(text, id, biome)) return false;
    bag = GenericDictionary::forLevel(id, biome);
    return true;
}
}  // namespace

Command playCommand() {
    // Filled by the parser, read by the run: both hold it.
    auto p = std::make_shared<PlayOptions>();
    return {"play", "Play the game (the default command)",
            [p](CLI::App& sub) {
                p->windowGiven = sub.add_option("--window", p->window,
                                                "Window size in points, WxH (default: as it was left, first 540x960)");
                sub.add_flag("--fullscreen", p->fullscreen, "Start fullscreen (F11 toggles)");
                sub.add_option("--level", p->level, "Start straight in a level, as BIOME:ID");
                sub.add_option("--record", p->record,
                               "Record the match of --level into FILE for tarnwick replay (prints its result line at the end)");
                sub.add_option("--record-session", p->session.record,
                               "Record every touch of the whole session, from the first frame, into FILE (written on quit)");
                sub.add_option("--replay-session", p->session.replay,
                               "Play the touches of a session recorded with --record-session, then carry on live");
                sub.add_flag("--autoplay", p->session.autoplay, "Let the autoplay bot play every match (testing)");
                sub.add_option("--frame-stats", p->frameStats,
                               "Write each frame's work time in milliseconds (update, drawing, presenting) as a line of FILE");
            },
            [p](const CommonOptions& o) {
                applyCommonOptions(o);
                // One game per save folder: a second one would play an old profile and write it
                // over the first one's progress (and turn over its log). The lock goes with the
                // process, however it ends.
                const std::string& saveDir = eng::files::persistentDataPath();
                const eng::FolderLock lock(saveDir);
                if (lock.state() == eng::FolderLock::State::InUse) {
                    std::fprintf(stderr, "tarnwick: the save folder %s is in use by another Tarnwick%s; play on in that one, or close it first\n",
                                 saveDir.c_str(), lock.holder() > 0 ? fmt::format(" (process {})", lock.holder()).c_str() : "");
                    return 1;
                }
                if (lock.state() == eng::FolderLock::State::Unavailable) {
                    eng::log::warning("The save folder cannot be locked against a second game ({}); playing on", lock.error());
                }
                // The whole log of the session stays beside the save, the last few sessions with it.
                eng::log::openSessionFile(eng::files::persistentDataPath());
                eng::log::info("Tarnwick {}: data from {}, progress in {}", TW_VERSION, eng::files::dataPath(),
                               eng::files::persistentDataPath());
                eng::WindowOptions wo;
                if (std::sscanf(p->window.c_str(), "%dx%d", &wo.width, &wo.height) != 2 || wo.width < 64 ||
                    wo.height < 64 || wo.width > 16384 || wo.height > 16384) {
                    std::fprintf(stderr, "tarnwick: --window must look like 540x960 (got '%s')\n", p->window.c_str());
                    return 2;
                }
                wo.fullscreen = p->fullscreen;
                if (!p->record.empty()) {
                    int id = 0;
                    BiomeType biome = BiomeType::Fire;
                    if (p->level.empty() || !parseLevelArg(p->level, id, biome)) {
                        std::fprintf(stderr, "tarnwick: --record needs the level to play, as --level BIOME:ID\n");
                        return 2;
                    }
                    return playRecorded(wo, biome, id, p->record);
                }
                scenes::MasterStart start;
                if (!p->level.empty()) {
                    if (!parseLevel(p->level, start.message)) {
                        std::fprintf(stderr, "tarnwick: --level must look like Fire:3 (got '%s')\n", p->level.c_str());
                        return 2;
                    }
                    // A level the file does not hold would open an empty match with no way out.
                    const sim::LevelCheck level =
                        sim::checkLevel(start.message->GetValue<BiomeType>(BagKeys::biome), start.message->GetValue<int>(BagKeys::levelId));
                    if (!level.problem.empty()) {
                        std::fprintf(stderr, "tarnwick: %s\n", level.problem.c_str());
                        return level.exitCode;
                    }
                    start.scene = "Game";
                }
                // Until the game's own screens exist the developer screen stands in.
                const bool gameScreens = scenes::hasScreen(start.scene);
                auto engine = std::make_unique<eng::Engine>();
                // The stored preferences are the engine's: read once it exists.
                restoreWindowPlace(wo, p->windowGiven && *p->windowGiven);
                wo.fullscreen = wo.fullscreen || p->fullscreen;
                std::string error;
                if (!eng::RenderSystem::addWindowed(*engine, wo, error)) {
                    std::fprintf(stderr, "tarnwick: cannot open the game window: %s\n", error.empty() ? "no display" : error.c_str());
                    return 1;
                }
                scenes::registerScreens(*engine, start);
                if (!engine->loadSceneNow(gameScreens ? scenes::kMasterScene : "Demo")) {
                    std::fprintf(stderr, "tarnwick: the first screen could not be built\n");
                    return 1;
                }
                eng::apploop::FrameClock pacer;
                if (!p->frameStats.empty() && !pacer.recordFrameStats(p->frameStats, error)) {
                    std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
                    return 1;
                }
                // A frame never waits for a save to reach the disk.
                eng::files::setSavesInBackground(true);
                int code = 0;
                if (p->session.any()) {
                    code = runSession(*engine, p->session, pacer);
                } else {
                    eng::apploop::runRealtime(*engine, pacer);
                }
                if (const eng::RenderSystem* rs = engine->getSystem<eng::RenderSystem>(); rs && rs->window()) {
                    rememberWindowPlace(*rs->window());
                }
                return code;
            }};
}

}  // namespace tw::app
