// The player's whole progress, as kept in the save file: results per biome, coins, essence,
// paddles, the last level played and the guide's hints and conversations already shown. A
// default-constructed record is a new profile.
#pragma once

#include "core/DataTypes.h"
#include "core/ConvoIds.h"
#include "core/HintIds.h"
#include "profile/LevelScoreData.h"
#include "profile/OrderedMap.h"
#include "profile/PaddleData.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tw {

struct PlayerData {
    // The six element biomes in the order a new profile's biome maps list them; this is the
    // file's order, which differs from BiomeType's.
    static constexpr std::array<BiomeType, 6> kBiomeOrder = {BiomeType::Fire,   BiomeType::Water,  BiomeType::Earth,
                                                             BiomeType::Growth, BiomeType::Poison, BiomeType::Shadow};

    // Writes the file's JSON indented; only a player editing the file sets it.
    bool prettified = false;
    OrderedMap<BiomeType, LevelScoreData> levels;
    int32_t coins = 0;
    OrderedMap<BiomeType, int32_t> essences;
    OrderedMap<int32_t, PaddleData> paddles;
    // Id of the paddle in use; always a key of paddles.
    int32_t activePaddle = 0;
    BiomeType lastBiomePlayed = BiomeType::Fire;
    int32_t lastLevelIdPlayed = 0;
    bool seenBiomePurchaseArrow = false;
    bool seenSkillPurchaseArrow = false;
    bool seenMainMenuNewButtons = false;
    // Each at most once, in the order first shown.
    std::vector<HintIds> seenHints;
    std::vector<ConvoIds> seenConvo;

    // A new profile: level 1 of every biome open, no essence, one empty paddle with id 0.
    PlayerData();

    // True for the six biomes the profile's maps hold.
    static constexpr bool isElementBiome(BiomeType b) { return tw::isElementBiome(b); }

    // True for the skills a paddle can buy and switch on (every PowerUps value but Placeholder).
    static constexpr bool isStorableSkill(int32_t value) {
        return value >= 0 && value < static_cast<int32_t>(PowerUps::Placeholder);
    }

    bool operator==(const PlayerData&) const = default;
};

}  // namespace tw
