// `tarnwick screenshot --screen NAME --out FILE.png`: builds a screen headless, runs it for S
// seconds of game time in 1/60 s frames and writes the last frame as a PNG.
#include "app/Commands.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/AppLoop.h"
#include "engine/render/RenderSystem.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "profile/MasterPlayerData.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "sim/AutoPlayer.h"
#include "sim/MatchSession.h"
#include "sim/ScratchFolder.h"
#include "sim/SimResult.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace tw::app {

namespace {
struct ScreenshotOptions {
    std::string screen;
    std::string out;
    std::string level;
    std::string size = "1080x1920";
    double seconds = 0.5;
    // The Game screen: the skills switched on, and the bot playing (without the guide).
    std::string loadout;
    bool autoplay = false;
    // How the match is ended before the picture: empty (it is not), "won", "lost", "lost-twice".
    std::string end;
};

// Ends the Game screen's match as play would: every life lost (each ball reports itself lost), the
// same after the one continue ("lost-twice"), or every counted block broken. The panel that
// follows shows what the save folder's profile sees.
void endMatch(eng::Engine& engine, const std::string& how) {
    for (int i = 0; i < 600; ++i) {
        GameManage* gm = GameManage::instance();
        if (!gm || gm->isGameWon()) return;
        if (gm->getLives() <= 0) {
            if (how != "lost-twice" || gm->hasUsedContinue()) return;
            gm->continueGame();
            // The lives count back up before the next loss, as they would in play.
            engine.stepFrames(120);
        } else if (how != "won") {
            for (auto& b : gm->getBallInstances()) {
                if (Ball* ball = b.get()) {
                    ball->onDeath();
                    break;
                }
            }
        } else {
            for (auto& h : gm->getHexes()) {
                if (Hex* hex = h.get(); hex && !hex->isDying() && hex->countTowardHexesDestroyed) hex->removeHealth(hex->getHealth());
            }
        }
        engine.step(1.0 / 60.0);
    }
}

bool parseSize(const std::string& s, int& w, int& h) {
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

// A picture must not change the player's files: the screens mark conversations as seen, show a
// shine once, log analytics and create a missing save. They run on copies of the save file and
// the preferences in a scratch folder of their own, removed afterwards.
class ScratchSaveDir {
public:
    ScratchSaveDir() : from_(eng::files::persistentDataPath()), scratch_(sim::ScratchFolder::kScreenshotPrefix) {
        namespace fs = std::filesystem;
        if (scratch_.path().empty()) {
            eng::log::warning("screenshot: no scratch folder; the save folder is used as it is");
            return;
        }
        for (const char* name : {"playerData.json", "prefs.json"}) {
            std::error_code ec;
            if (fs::is_regular_file(from_ / name, ec)) fs::copy_file(from_ / name, fs::path(scratch_.path()) / name, ec);
        }
    }

private:
    // The player's folder, read before the scratch folder takes its place.
    std::filesystem::path from_;
    sim::ScratchFolder scratch_;
};
}  // namespace

Command screenshotCommand() {
    // Filled by the parser, read by the run: both hold it.
    auto opts = std::make_shared<ScreenshotOptions>();
    return {"screenshot", "Render a screen headless and save it as a PNG",
            [opts](CLI::App& sub) {
                sub.add_option("--screen", opts->screen, "Screen to render (Demo, and the game's screens)")->required();
                sub.add_option("--out", opts->out, "PNG file to write")->required();
                sub.add_option("--level", opts->level, "Level for the Game screen, as BIOME:ID");
                sub.add_option("--seconds", opts->seconds, "Game seconds to run before the picture (default 0.5)");
                sub.add_option("--size", opts->size, "Picture size in pixels, WxH (default 1080x1920)");
                sub.add_option("--loadout", opts->loadout, "Game screen: skills switched on, by name, comma-separated");
                sub.add_flag("--autoplay", opts->autoplay, "Game screen: the autoplay bot plays until the picture");
                sub.add_option("--end", opts->end,
                               "Game screen: end the match at once, won, lost or lost-twice (after the continue), then run the seconds")
                    ->check(CLI::IsMember({"won", "lost", "lost-twice"}));
            },
            [opts](const CommonOptions& o) {
                applyCommonOptions(o);
                int w = 0, h = 0;
                if (!parseSize(opts->size, w, h)) {
                    std::fprintf(stderr, "tarnwick: --size must look like 1080x1920 (got '%s')\n", opts->size.c_str());
                    return 2;
                }
                if (!scenes::hasScreen(opts->screen)) {
                    std::fprintf(stderr, "tarnwick: unknown screen '%s'; screens:", opts->screen.c_str());
                    for (const auto& s : scenes::allScreens()) std::fprintf(stderr, " %s", s.name.c_str());
                    std::fprintf(stderr, "\n");
                    return 2;
                }
                // Written so that NaN fails it too.
                if (!(opts->seconds >= 0 && opts->seconds <= 3600)) {
                    std::fprintf(stderr, "tarnwick: --seconds must be between 0 and 3600\n");
                    return 2;
                }
                std::optional<MatchRequest> match;
                if (opts->screen == "Game") {
                    MatchRequest request;
                    if (!opts->level.empty() && !parseLevelArg(opts->level, request.levelId, request.biome)) {
                        std::fprintf(stderr, "tarnwick: --level must look like Fire:3 (got '%s')\n", opts->level.c_str());
                        return 2;
                    }
                    const sim::LevelCheck level =
                        opts->level.empty() ? sim::LevelCheck{} : sim::checkLevel(request.biome, request.levelId);
                    if (!level.problem.empty()) {
                        std::fprintf(stderr, "tarnwick: %s\n", level.problem.c_str());
                        return level.exitCode;
                    }
                    if (!opts->loadout.empty()) {
                        PaddleData paddle;
                        std::string unknown;
                        if (!sim::parseLoadout(opts->loadout, paddle.runeIds, unknown)) {
                            std::fprintf(stderr, "tarnwick: unknown skill '%s' in --loadout\n", unknown.c_str());
                            return 2;
                        }
                        request.loadout = paddle;
                    }
                    request.withGuide = !opts->autoplay && opts->end.empty();
                    match = request;
                }
                // Declared before the engine so that it outlives it.
                ScratchSaveDir scratch;
                eng::log::setConsoleEnabled(false);
                auto engine = std::make_unique<eng::Engine>();
                // A match's pools reseed from the clock, as in sim: pinned, the same request draws the
                // same picture every time.
                if (match) engine->time().setUtcOverride(sim::MatchSession::utcForSeed(1));
                if (match) scenes::setNextMatch(*match);
                eng::RenderSystem& rs = eng::RenderSystem::addHeadless(*engine, w, h);
                // Menu screens read the profile, the settings and the music of the master scene: they
                // are opened through it, as in the game, and pictured once the cover has lifted.
                const bool menu = MasterManager::isMenu(opts->screen);
                scenes::registerScreens(*engine, menu ? scenes::MasterStart{opts->screen, nullptr} : scenes::MasterStart{});
                // The end panels show the profile's coins and pay its rewards (into the scratch copy).
                if (match && !opts->end.empty()) {
                    engine->beginBuild();
                    eng::createObject("Profile").addComponent<MasterPlayerData>();
                    engine->endBuild();
                }
                if (!engine->loadSceneNow(menu ? scenes::kMasterScene : opts->screen)) {
                    std::fprintf(stderr, "tarnwick: screen '%s' could not be built\n", opts->screen.c_str());
                    return 1;
                }
                if (match && opts->autoplay) eng::createObject("AutoPlayer").addComponent<sim::AutoPlayer>().setSeed(1);
                for (int i = 0; menu && i < 600; ++i) {
                    const MasterManager* m = MasterManager::instance();
                    if (!m || (!m->isLoading && m->currentScene == opts->screen)) break;
                    engine->step(1.0 / 60.0);
                }
                if (match && !opts->end.empty()) endMatch(*engine, opts->end);
                eng::apploop::runFixed(*engine, eng::apploop::framesFor(opts->seconds));
                std::string error;
                if (!rs.saveFrame(opts->out, error)) {
                    std::fprintf(stderr, "tarnwick: cannot write %s: %s\n", opts->out.c_str(), error.c_str());
                    return 1;
                }
                std::printf("wrote %s (%dx%d, screen %s)\n", opts->out.c_str(), w, h, opts->screen.c_str());
                return 0;
            }};
}

}  // namespace tw::app
