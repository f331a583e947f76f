// `tarnwick play --level BIOME:ID --record FILE`: one match in a window, every touch recorded.
// The match is set up exactly as `tarnwick sim` and `tarnwick replay` set it up (the Game screen
// on its own, a seed, the active paddle's skills, no screen flow), so that replaying the file
// plays the same match; the profile is only read, for the loadout. At the end of the match the
// file is written and the result line printed; the window stays until it is closed.
#include "app/Commands.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "profile/MasterPlayerData.h"
#include "sim/MatchSession.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace tw::app {

namespace {
// The switched-on skills of the profile's active paddle.
std::vector<PowerUps> activeLoadout() {
    eng::Engine e;
    e.beginBuild();
    auto& profile = eng::createObject("Profile").addComponent<MasterPlayerData>();
    e.endBuild();
    return profile.getActivePaddle().runeIds;
}
}  // namespace

int playRecorded(const eng::WindowOptions& window, BiomeType biome, int levelId, const std::string& path) {
    const sim::LevelCheck level = sim::checkLevel(biome, levelId);
    if (!level.problem.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", level.problem.c_str());
        return level.exitCode;
    }
    sim::SessionFile header;
    header.biome = biome;
    header.levelId = levelId;
    header.loadout = activeLoadout();
    // Any seed will do; the file keeps it.
    header.seed = static_cast<uint32_t>(std::fmod(eng::Time::systemUtc() * 1000.0, 4294967296.0));
    std::string error;
    const bool ok = sim::MatchSession::runRecorded(header, window, path,
                                                   [&](const sim::SimResult& r) {
                                                       std::printf("%s\n", r.toJsonLine().c_str());
                                                       std::fflush(stdout);
                                                   },
                                                   error);
    if (!ok) {
        std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "tarnwick: session recorded in %s\n", path.c_str());
    return 0;
}

}  // namespace tw::app
