// One headless match's request and its outcome, and the outcome's one-line JSON form that
// `tarnwick sim` and `tarnwick replay` print:
//   {"biome":"Fire","level":3,"seed":1,"loadout":[],"result":"won","score":1234,"time":81.5,...}
#pragma once

#include "core/DataTypes.h"
#include "core/LevelData.h"
#include "sim/InvariantWatch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class GameManage;
}

namespace tw::sim {

// Which autoplay bot plays: as precisely as it can, or with a person's reaction and errors.
enum class BotKind { Perfect, Human };

struct SimRequest {
    BiomeType biome = BiomeType::Fire;
    // -1 is a generated level of the biome.
    int levelId = 1;
    std::vector<PowerUps> loadout;
    uint32_t seed = 1;
    BotKind bot = BotKind::Perfect;
    // Game seconds after which an unfinished match counts as a timeout.
    double maxSeconds = 900.0;
    // When set, played instead of the catalogue's level (tests).
    std::optional<LevelData> level;
    // Watches the invariants every physics step (sim --check).
    bool check = false;
};

struct SimResult {
    BiomeType biome = BiomeType::Fire;
    int levelId = 0;
    uint32_t seed = 0;
    std::vector<PowerUps> loadout;
    // "won", "lost" or "timeout".
    std::string result = "timeout";
    int32_t score = 0;
    // The match clock.
    float time = 0.f;
    int32_t lives = 0;
    int32_t ballHits = 0;
    int32_t blocksDestroyed = 0;
    int32_t destructibleHexes = 0;
    // Essence collected, by element (all six, in element order).
    std::map<BiomeType, int32_t> essence;
    // Coins the win pays (score / 16); none for a loss or a timeout.
    int32_t coins = 0;
    double gameSeconds = 0.0;
    int64_t frames = 0;
    // Active skills fired, as the match counted them.
    int32_t skillsFired = 0;
    // The invariants broken, when the match was watched (sim --check); the line has the field
    // only then.
    std::optional<std::vector<Violation>> violations;
    double wallSeconds = 0.0;

    // The match's figures as they stand.
    static SimResult of(const GameManage& gm, const SimRequest& request, std::string result);
    // One line of JSON, no newline.
    std::string toJsonLine() const;
    // The same without wallSeconds: what two runs of one seed must agree on.
    std::string deterministicPart() const;
};

// "won" or "lost" once the match has ended that way (the win's leftover essence banked); empty
// while it runs.
std::string matchOutcome(const GameManage& gm);

}  // namespace tw::sim

namespace tw::sim {

// A biome of the command line: one of the six element biomes, by name, in any letter case.
std::optional<BiomeType> parseBiome(std::string_view name);
// "perfect" or "human", in any letter case.
std::optional<BotKind> parseBot(std::string_view name);
// Skill names separated by commas (blanks around them ignored, empty for no skill); false, with
// the offending name in unknown, when one is not a skill.
bool parseLoadout(std::string_view text, std::vector<PowerUps>& out, std::string& unknown);
// Whether a named level can be played: an empty problem when the shipped level file has that
// level and it follows the level rules (or the id is -1, a generated level); otherwise what is
// wrong, in a sentence, with the exit code it calls for: 2 for a level the file does not have (a
// bad argument), 1 for a level file that cannot be used or a level it refuses.
struct LevelCheck {
    std::string problem;
    int exitCode = 0;
};
LevelCheck checkLevel(BiomeType biome, int levelId);

}  // namespace tw::sim
