// `tarnwick replay FILE [--headless]`: plays a session recorded with `tarnwick play --record`
// again, in a window at its own pace or headless as fast as it goes, and prints the same JSON
// line as `tarnwick sim` at the end.
#include "app/Commands.h"

#include "engine/Log.h"
#include "sim/MatchSession.h"
#include "sim/ScratchFolder.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace tw::app {

namespace {
struct ReplayOptions {
    std::string file;
    bool headless = false;
};
}  // namespace

Command replayCommand() {
    auto o = std::make_shared<ReplayOptions>();
    return {"replay", "Play a recorded session again and print its result line",
            [o](CLI::App& sub) {
                sub.add_option("FILE", o->file, "Session file written by play --record")->required();
                sub.add_flag("--headless", o->headless, "Run without a window, as fast as possible");
            },
            [o](const CommonOptions& common) {
                applyCommonOptions(common);
                sim::SessionFile session;
                std::string error;
                if (!session.load(o->file, error)) {
                    std::fprintf(stderr, "tarnwick replay: %s\n", error.c_str());
                    return fileExitCode(o->file);
                }
                if (session.build != sim::SessionFile::thisBuild()) {
                    std::fprintf(stderr, "tarnwick replay: %s was recorded by %s, this is %s; the match may play differently\n",
                                 o->file.c_str(), session.build.empty() ? "an unknown build" : session.build.c_str(),
                                 sim::SessionFile::thisBuild().c_str());
                }
                const sim::LevelCheck level = sim::checkLevel(session.biome, session.levelId);
                if (!level.problem.empty()) {
                    std::fprintf(stderr, "tarnwick replay: %s\n", level.problem.c_str());
                    // The session's level is the file's word, not the caller's: a level that is
                    // not there makes the session unusable.
                    return 1;
                }
                // Without --save-dir, what the matches write stays out of the player's folder.
                std::optional<sim::ScratchFolder> scratch;
                if (common.saveDir.empty()) scratch.emplace(sim::ScratchFolder::kSimPrefix);
                if (o->headless) eng::log::setConsoleEnabled(false);
                const std::optional<sim::SimResult> r = sim::MatchSession::runReplay(session, !o->headless, error);
                if (!r) {
                    std::fprintf(stderr, "tarnwick replay: %s\n", error.c_str());
                    return 1;
                }
                std::printf("%s\n", r->toJsonLine().c_str());
                return 0;
            }};
}

}  // namespace tw::app
