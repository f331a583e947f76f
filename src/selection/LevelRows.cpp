/*
 * Turns a biome's catalogue and the player's profile into plain values: first the ids to list,
 * then the texts and skills of one row at a time. It keeps no state of its own and only reads the
 * profile.
 */
#include "selection/LevelRows.h"

#include "profile/MasterPlayerData.h"

#include <fmt/format.h>

#include <algorithm>

namespace tw::LevelRows {

// With catalogue 1, 2, 3 and levels 1, 2 and 10 open, the result is -1, 1, 2. Level 10 is asked of
// the profile, so it need not be in the catalogue.
std::vector<int> listedLevels(BiomeType biome, const std::vector<int>& catalogue, const MasterPlayerData& profile) {
    std::vector<int> ids;
    if (profile.checkIfLevelUnlocked(biome, 10)) ids.push_back(kGenerated);
    for (int id : catalogue) {
        // A -1 in the catalogue is skipped, so the generated row cannot appear twice.
        if (id == kGenerated || !profile.checkIfLevelUnlocked(biome, id)) continue;
        ids.push_back(id);
    }
    return ids;
}

std::string plainNumber(float value) { return fmt::format("{}", value); }

LevelRow rowFor(BiomeType biome, int levelId, const MasterPlayerData& profile) {
    LevelRow row;
    row.levelId = levelId;
    const bool generated = levelId == kGenerated;
    row.levelNum = generated ? "?" : std::to_string(levelId);
    const std::string score = profile.getHighScore(biome, levelId);
    // An empty score leaves both texts empty; the skills below are still filled in.
    if (!score.empty()) {
        if (generated) {
            row.bestScore = "Average Score: " + score;
            // For the generated level the profile's best-time figure is shown as a count, not as a
            // time.
            row.bestTime = "Levels played: " + plainNumber(profile.getBestTimeSeconds(biome, levelId));
        } else {
            row.bestScore = "Best Score: " + score;
            row.bestTime = "Best Time: " + profile.getBestTime(biome, levelId);
        }
    }
    const std::vector<PowerUps>& best = profile.getBestSkills(biome, levelId);
    // Limited first so the copy cannot run past a shorter list: 8 skills give 6, 2 give 2.
    const size_t n = std::min<size_t>(best.size(), kMaxSkills);
    row.skills.assign(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(n));
    return row;
}

}  // namespace tw::LevelRows
