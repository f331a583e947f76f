// MasterPlayerData: coins, essence, level unlocks and results.
#include "core/LevelLoader.h"
#include "engine/Log.h"
#include "profile/MasterPlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {
namespace {

// unlockLevel refuses ids above this, and getNumLevelsLeft multiplies it by six for its total of
// 60.
constexpr int kLevelsPerBiome = 10;
// This key shares the score and time maps with the real levels, so code that walks or counts
// entries has to decide whether to include it.
constexpr int kGeneratedLevel = -1;

// Coin and essence balances stay between 0 and the int range: a wrapped sum would turn a fortune
// negative, and a negative balance could never pay for anything again.
int32_t balanceAfter(int32_t a, int64_t change) {
    // The sum is made in 64 bits so it cannot wrap before the limits are tested: 2147483600 + 100
    // gives 2147483700, which the next line cuts to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + change;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < 0) return 0;
    return static_cast<int32_t>(sum);
}

// Converting an out-of-range float to an integer is undefined behaviour, so both ends are tested
// first. The negated comparison also catches NaN, which fails every comparison and so yields the
// minimum.
int32_t clampToInt(float v) {
    if (!(v > static_cast<float>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    // As a float the int maximum rounds up to 2147483648, so anything reaching that is caught
    // here; the next lower float, 2147483520, still fits the cast.
    if (!(v < static_cast<float>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

}  // namespace

// For operations that change a record: a missing biome is logged under the operation's name and
// the caller must stop on null. The plain getters below call find themselves and so stay silent.
// The pointer refers into the live profile, so it must not be kept across a load.
LevelScoreData* MasterPlayerData::levelRecord(BiomeType biome, std::string_view operation) {
    LevelScoreData* r = playerData.levels.find(biome);
    if (!r) eng::log::warning("MasterPlayerData.{}: {} is not an element biome; ignored", operation, enumName(biome));
    return r;
}

const LevelScoreData* MasterPlayerData::levelRecord(BiomeType biome, std::string_view operation) const {
    const LevelScoreData* r = playerData.levels.find(biome);
    if (!r) eng::log::warning("MasterPlayerData.{}: {} is not an element biome; ignored", operation, enumName(biome));
    return r;
}

// ---- Coins and essence

int MasterPlayerData::getCoins() const { return playerData.coins; }

void MasterPlayerData::addCoins(int coins) {
    // This test only decides whether to warn; balanceAfter does the limiting. With 30 coins and
    // -50 it logs and the count becomes 0, while a cut at the upper limit is not logged.
    if (static_cast<int64_t>(playerData.coins) + coins < 0) {
        eng::log::warning("MasterPlayerData.addCoins: {} would leave fewer than 0 of {} coins; the count stops at 0", coins,
                          playerData.coins);
    }
    playerData.coins = balanceAfter(playerData.coins, coins);
    savePlayerDataAsync();
}

// All or nothing: both refusals come before any change, so a caller may hand over the goods on
// true alone. An amount of 0 succeeds and still saves.
bool MasterPlayerData::subtractCoins(int amount) {
    if (amount < 0) {
        // A negative price would pay the player; that is addCoins's job, so it is a caller's mistake.
        eng::log::warning("MasterPlayerData.subtractCoins: {} is no price; refused", amount);
        return false;
    }
    if (playerData.coins < amount) return false;
    playerData.coins = balanceAfter(playerData.coins, -static_cast<int64_t>(amount));
    // Inside a SaveBatch this only marks the change, so the price and what it buys reach the file
    // in one write.
    savePlayerDataAsync();
    return true;
}

const OrderedMap<BiomeType, int32_t>& MasterPlayerData::getEssence() const { return playerData.essences; }

int MasterPlayerData::getEssence(BiomeType type) const {
    const int32_t* e = playerData.essences.find(type);
    return e ? *e : 0;
}

void MasterPlayerData::addEssence(BiomeType type, int amount) {
    // The pointer leads to the live balance, so writing through it below changes the profile
    // directly.
    int32_t* e = playerData.essences.find(type);
    if (!e) {
        eng::log::warning("MasterPlayerData.addEssence: {} is not an element biome; ignored", enumName(type));
        return;
    }
    if (static_cast<int64_t>(*e) + amount < 0) {
        eng::log::warning("MasterPlayerData.addEssence: {} would leave fewer than 0 of {} {} essence; it stops at 0", amount,
                          *e, enumName(type));
    }
    *e = balanceAfter(*e, amount);
    savePlayerDataAsync();
}

bool MasterPlayerData::subtractEssence(BiomeType type, int amount) {
    int32_t* e = playerData.essences.find(type);
    if (!e) {
        eng::log::warning("MasterPlayerData.subtractEssence: {} is not an element biome; ignored", enumName(type));
        return false;
    }
    if (amount < 0) {
        eng::log::warning("MasterPlayerData.subtractEssence: {} is no price; refused", amount);
        return false;
    }
    // Past this line the balance covers the price, so the subtraction cannot go below 0.
    if (*e < amount) return false;
    *e = balanceAfter(*e, -static_cast<int64_t>(amount));
    savePlayerDataAsync();
    return true;
}

// A biome without an essence entry counts as owning 0, so it passes only for amounts of 0 or less.
bool MasterPlayerData::checkEssence(BiomeType type, int amount) const { return getEssence(type) >= amount; }

// ---- Levels

void MasterPlayerData::unlockLevel(BiomeType type, int levelId) {
    if (levelId > kLevelsPerBiome) return;
    LevelScoreData* r = levelRecord(type, "unlockLevel");
    if (!r) return;
    const int32_t* s = r->score.find(levelId);
    // A level already won keeps its best score; without this test, opening it again would reset
    // the score to 0.
    if (s && *s > 0) return;
    r->score.set(levelId, 0);
    savePlayerDataAsync();
}

void MasterPlayerData::unlockNextLevel(BiomeType type) {
    if (LevelScoreData* r = levelRecord(type, "unlockNextLevel")) {
        // Starting at 0 keeps the generated-level key -1 from counting as the highest level.
        int highest = 0;
        for (const auto& [id, s] : r->score) highest = std::max(highest, id);
        LevelLoader* loader = LevelLoader::instance();
        if (!loader) {
            eng::log::warning("MasterPlayerData.unlockNextLevel: no level catalogue is loaded; nothing unlocked");
        } else {
            // Takes the first id in catalogue order above the highest: with entries -1, 1 and 2
            // and a list of 1 to 10, level 3 opens. When no listed id is higher, nothing is added.
            for (int id : loader->getLevelList(type)) {
                if (id > highest) {
                    r->score.set(id, 0);
                    break;
                }
            }
        }
    }
    savePlayerDataAsync();
}

bool MasterPlayerData::checkIfLevelUnlocked(BiomeType type, int levelId) const {
    const LevelScoreData* r = playerData.levels.find(type);
    const int32_t* s = r ? r->score.find(levelId) : nullptr;
    // A score of 0 still means open; only a missing entry or a negative value reads as locked.
    return s && *s >= 0;
}

int MasterPlayerData::getLevelsUnlockedIn(BiomeType biome) const {
    const LevelScoreData* r = playerData.levels.find(biome);
    if (!r) return 0;
    int n = 0;
    // Counts levels won, not levels open: an entry with score 0 adds nothing.
    for (const auto& [id, s] : r->score) n += (id != kGeneratedLevel && s > 0) ? 1 : 0;
    return n;
}

int MasterPlayerData::getNumLevelsBeat(BiomeType biome) const {
    const LevelScoreData* r = playerData.levels.find(biome);
    if (!r) return 0;
    int n = 0;
    for (const auto& [id, s] : r->score) n += s > 0 ? 1 : 0;
    return n;
}

int MasterPlayerData::getNumLevelsBeat() const {
    int n = 0;
    for (BiomeType b : PlayerData::kBiomeOrder) n += getNumLevelsBeat(b);
    return n;
}

int MasterPlayerData::getNumLevelsLeft() const {
    int entries = 0;
    for (BiomeType b : PlayerData::kBiomeOrder) {
        if (const LevelScoreData* r = playerData.levels.find(b)) entries += static_cast<int>(r->score.size());
    }
    // Open levels count as entries even before they are won: one entry in each of six biomes
    // leaves 60 - 6 = 54.
    return 6 * kLevelsPerBiome - entries;
}

// ---- Results

bool MasterPlayerData::changeHighScore(BiomeType type, int levelId, int score) {
    LevelScoreData* r = levelRecord(type, "changeHighScore");
    if (!r) return false;
    if (levelId == kGeneratedLevel) {
        // time[-1] counts the generated levels finished; score[-1] is a running figure of their
        // scores, worked in floats as it always has been.
        float& count = r->time[kGeneratedLevel];
        int32_t& running = r->score[kGeneratedLevel];
        count += 1.f;
        const float n = count;
        running = clampToInt(std::floor((n * static_cast<float>(running) + static_cast<float>(score)) / n));
        // No save is made here; the flag lets the next save, or the one at pause or quit, carry
        // the change.
        unsaved_ = true;
        return true;
    }
    const int32_t* best = r->score.find(levelId);
    // An equal score is no record, so the skills of the earlier run stay.
    if (best && *best >= score) return false;
    // Runs before the save below, so the score and the skills that earned it go out in the same
    // write.
    changeBestSkills(type, levelId);
    r->score.set(levelId, score);
    savePlayerDataAsync();
    return true;
}

bool MasterPlayerData::changeBestTime(BiomeType type, int levelId, float time) {
    if (levelId == kGeneratedLevel) return false;
    // Infinity and NaN are refused along with negative times; 0 is accepted.
    if (!std::isfinite(time) || time < 0.f) {
        eng::log::warning("MasterPlayerData.changeBestTime: {} is not a finishing time; ignored", time);
        return false;
    }
    LevelScoreData* r = levelRecord(type, "changeBestTime");
    if (!r) return false;
    const float* best = r->time.find(levelId);
    // An equal time leaves the record alone and does not save.
    if (best && !(time < *best)) return false;
    r->time.set(levelId, time);
    savePlayerDataAsync();
    return true;
}

bool MasterPlayerData::changeBestSkills(BiomeType type, int levelId) {
    if (LevelScoreData* r = levelRecord(type, "changeBestSkills")) {
        // The level gets its own list, so later skill switches on the paddle do not alter it.
        r->bestSkills.set(levelId, activePaddle().runeIds);
        unsaved_ = true;
    }
    return true;
}

std::string MasterPlayerData::getHighScore(BiomeType type, int levelId) const {
    const LevelScoreData* r = playerData.levels.find(type);
    const int32_t* s = r ? r->score.find(levelId) : nullptr;
    // An open level not yet won gives the same empty text as a locked one.
    if (!s || *s == 0) return {};
    return std::to_string(*s);
}

float MasterPlayerData::getBestTimeSeconds(BiomeType type, int levelId) const {
    const LevelScoreData* r = playerData.levels.find(type);
    const float* t = r ? r->time.find(levelId) : nullptr;
    // changeBestTime stores no negative time, so -1 cannot be mistaken for a result it recorded.
    // For level -1 the value is the count of generated levels, not seconds.
    return t ? *t : -1.f;
}

std::string MasterPlayerData::getBestTime(BiomeType type, int levelId) const {
    const LevelScoreData* r = playerData.levels.find(type);
    const float* t = r ? r->time.find(levelId) : nullptr;
    if (!t) return {};
    // Rounded to the hundredths shown before it is split, so 59.996 s reads 1:00.00, not 0:60.00.
    const double shown = std::round(static_cast<double>(*t) * 100.0) / 100.0;
    // Whole minutes modulo an hour, without the overflow an integer cast of a huge time would give.
    const auto minutes = static_cast<int>(std::fmod(std::floor(shown / 60.0), 60.0));
    // Seconds are padded to five characters: 75.5 gives 1:15.50 and 65.25 gives 1:05.25. Hours
    // drop out, so 3661 s reads 1:01.00.
    return fmt::format("{}:{:05.2f}", minutes, std::fmod(shown, 60.0));
}

const std::vector<PowerUps>& MasterPlayerData::getBestSkills(BiomeType type, int levelId) const {
    // Static, so the reference returned for a level without skills stays valid after the call.
    static const std::vector<PowerUps> kNone;
    const LevelScoreData* r = playerData.levels.find(type);
    const std::vector<PowerUps>* s = r ? r->bestSkills.find(levelId) : nullptr;
    return s ? *s : kNone;
}

void MasterPlayerData::setLastLevelPlayed(BiomeType biome, int levelId) {
    // Checked before either field is written, so biome and level id always change as a pair.
    if (!PlayerData::isElementBiome(biome)) {
        eng::log::warning("MasterPlayerData.setLastLevelPlayed: {} is not an element biome; ignored", enumName(biome));
        return;
    }
    playerData.lastBiomePlayed = biome;
    playerData.lastLevelIdPlayed = levelId;
    unsaved_ = true;
}

BiomeType MasterPlayerData::getLastBiomePlayed() const { return playerData.lastBiomePlayed; }

int MasterPlayerData::getLastLevelIdPlayed() const { return playerData.lastLevelIdPlayed; }

}  // namespace tw
