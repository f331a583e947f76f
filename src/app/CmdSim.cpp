// `tarnwick sim`: headless matches of the real game played by the autoplay bot (perfect or
// human-like), one JSON line per run on standard output. --runs N plays seeds S, S+1, ... Bad flags, biomes, levels or skill
// names print one line and exit 2; a match that cannot be built exits 1.
#include "app/Commands.h"

#include "engine/Log.h"
#include "sim/MatchSession.h"
#include "sim/ProfileLoadout.h"
#include "sim/ScratchFolder.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace tw::app {

namespace {
// Names stay as typed text here and are turned into enums only in the run step, so an unknown one
// gets its own message and exit code 2.
struct SimOptions {
    std::string biome;
    int level = 0;
    bool levelGiven = false;
    std::string loadout;
    std::string bot = "perfect";
    // Kept in 64 bits although a match takes a 32-bit seed: -1 or 4294967296 arrives here
    // unchanged and can be refused, where a 32-bit field could not hold it.
    int64_t seed = 1;
    int runs = 1;
    double maxSeconds = 900.0;
    bool check = false;
};
}  // namespace

Command simCommand() {
    // Both lambdas hold the pointer because the parser writes into these fields, and the run reads
    // them, long after this function has returned.
    auto o = std::make_shared<SimOptions>();
    return {"sim", "Play headless matches with the autoplay bot and print one JSON line per match",
            [o](CLI::App& sub) {
                sub.add_option("--biome", o->biome, "Biome: Fire, Earth, Water, Growth, Poison or Shadow")->required();
                sub.add_option("--level", o->level, "Level id within the biome; -1 is a generated level")->required();
                sub.add_option("--loadout", o->loadout, "Skills switched on, by name, comma-separated, or 'profile' for those of the active paddle of the save folder's profile (default: none)");
                sub.add_option("--bot", o->bot, "Who plays: 'perfect' (the default) as precisely as the bot can, or 'human' with a first-time player's reaction time and aiming errors");
                sub.add_option("--seed", o->seed, "Seed of the first run (default 1)");
                sub.add_option("--runs", o->runs, "Runs, on seeds S, S+1, ... (default 1)");
                sub.add_option("--max-seconds", o->maxSeconds, "Game seconds before a match counts as a timeout (default 900)");
                sub.add_flag("--check", o->check, "Watch the invariants every physics step and list each broken one in the line's violations");
            },
            [o](const CommonOptions& common) {
                // Comes first because the profile loadout below is read from the save folder that
                // --save-dir may have set.
                applyCommonOptions(common);
                sim::SimRequest rq;
                const std::optional<BiomeType> biome = sim::parseBiome(o->biome);
                if (!biome) {
                    std::fprintf(stderr, "tarnwick sim: unknown biome '%s' (Fire, Earth, Water, Growth, Poison or Shadow)\n", o->biome.c_str());
                    return 2;
                }
                rq.biome = *biome;
                rq.levelId = o->level;
                const std::optional<sim::BotKind> bot = sim::parseBot(o->bot);
                if (!bot) {
                    std::fprintf(stderr, "tarnwick sim: unknown bot '%s' (perfect or human)\n", o->bot.c_str());
                    return 2;
                }
                rq.bot = *bot;
                std::string unknown;
                // This must stay ahead of the scratch folder further down: once that has taken the
                // save folder's place, the player's own profile would no longer be the one read.
                if (o->loadout == "profile") {
                    sim::ProfileLoadoutError why;
                    std::optional<std::vector<PowerUps>> saved = sim::profileLoadout(why);
                    if (!saved) {
                        std::fprintf(stderr, "tarnwick sim: %s\n", why.message.c_str());
                        // The same split as elsewhere: 2 when the caller's input is at fault, 1
                        // when the profile could not be used for another reason.
                        return why.badInput ? 2 : 1;
                    }
                    rq.loadout = std::move(*saved);
                } else if (!sim::parseLoadout(o->loadout, rq.loadout, unknown)) {
                    std::fprintf(stderr, "tarnwick sim: unknown skill '%s' in --loadout\n", unknown.c_str());
                    return 2;
                }
                // Checked before the seed, whose range test counts on at least one run.
                if (o->runs < 1) {
                    std::fprintf(stderr, "tarnwick sim: --runs must be at least 1\n");
                    return 2;
                }
                // The last seed has to fit 32 bits too: 4294967295 passes with one run, but with
                // two the sum is 4294967296 and is refused. The single-seed tests come first, so
                // the sum is taken only of small values and cannot overflow 64 bits.
                if (o->seed < 0 || o->seed > 0xffffffffLL || o->seed + o->runs - 1 > 0xffffffffLL) {
                    std::fprintf(stderr, "tarnwick sim: --seed must be between 0 and 4294967295 (with its runs)\n");
                    return 2;
                }
                // The negated comparison also turns away NaN, which is not above 0; infinity falls
                // to the upper limit.
                if (!(o->maxSeconds > 0.0) || o->maxSeconds > 1e7) {
                    std::fprintf(stderr, "tarnwick sim: --max-seconds must be above 0\n");
                    return 2;
                }
                rq.maxSeconds = o->maxSeconds;
                rq.check = o->check;
                // One check serves all the runs, as they differ only in their seed, and it
                // precedes the first match, so a bad level prints no result lines.
                const sim::LevelCheck level = sim::checkLevel(rq.biome, rq.levelId);
                if (!level.problem.empty()) {
                    std::fprintf(stderr, "tarnwick sim: %s\n", level.problem.c_str());
                    return level.exitCode;
                }

                // Without --save-dir, what the matches write stays out of the player's folder.
                std::optional<sim::ScratchFolder> scratch;
                // Held outside the loop so that one folder lasts for all the runs. With --save-dir
                // the optional stays empty and the matches write to the folder the user named.
                if (common.saveDir.empty()) scratch.emplace(sim::ScratchFolder::kSimPrefix);
                // Standard output carries only the result lines.
                eng::log::setConsoleEnabled(false);
                // Every run is an engine of its own; they share the loaded art and catalogues.
                const auto caches = std::make_shared<eng::ContextStore>();
                // The first match that fails ends the whole batch with 1; the lines printed before
                // it stand.
                for (int i = 0; i < o->runs; ++i) {
                    // The sum is made in 64 bits and was checked above, so the cast loses nothing:
                    // seed 5 with three runs plays 5, 6 and 7.
                    rq.seed = static_cast<uint32_t>(o->seed + i);
                    std::string error;
                    const std::optional<sim::SimResult> r = sim::MatchSession::runBot(rq, error, caches);
                    if (!r) {
                        std::fprintf(stderr, "tarnwick sim: %s\n", error.c_str());
                        return 1;
                    }
                    std::printf("%s\n", r->toJsonLine().c_str());
                    // Piped output is usually buffered in blocks; flushing lets a reader see each
                    // result as its match ends, and keeps the finished ones if a later match
                    // crashes.
                    std::fflush(stdout);
                }
                return 0;
            }};
}

}  // namespace tw::app
