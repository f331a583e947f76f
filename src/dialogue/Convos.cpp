/*
 * Maps conversation ids to their fixed English texts by array index, and biomes to ids through a
 * switch; the biome-to-text lookup chains the two. It keeps no changing state, so the calls need
 * no setup or order.
 */
#include "dialogue/Convos.h"

#include <iterator>

namespace tw {
namespace {

// Indexed by ConvoIds value.
constexpr std::string_view kConvoTexts[] = {
    "Congratulations! You beat a boss!",
    "Congratulations! You have beat all biomes!. \n\nNow try to beat your high scores.",
    "That was an intense battle. Congratulations on your victory.",
    "You didn't let water control you and fought through. Great work.",
    "You certainly avoided danger and smashed your way to success.",
    "It takes determination to succeed in the poisonous caverns. Congratulations.",
    "This might have been your toughest challenge. I am glad you made it.",
    "The forest can get you down but you figured out its secrets.",
    "There are so many places to explore! They have different essence which you can use for more skills.",
    "For that accomplishment you have been rewarded 100 ",
};

// Only the count is checked here: swapping two entries still compiles, and both ids then speak the
// wrong line.
static_assert(std::size(kConvoTexts) == static_cast<size_t>(kConvoCount), "one text for every id, in id order");

}  // namespace

std::string_view Convos::getHintFrom(ConvoIds id) {
    const auto i = static_cast<int32_t>(id);
    // The range check precedes the conversion to size_t, which would turn -1 into a huge index.
    if (!isKnownConvo(i)) return "NO HINT AVAILABLE FOR THIS ID";
    return kConvoTexts[static_cast<size_t>(i)];
}

ConvoIds Convos::getHintIdFromBiome(BiomeType biome) {
    switch (biome) {
        case BiomeType::Earth: return ConvoIds::Earth;
        case BiomeType::Water: return ConvoIds::Water;
        case BiomeType::Growth: return ConvoIds::Growth;
        case BiomeType::Poison: return ConvoIds::Poison;
        case BiomeType::Shadow: return ConvoIds::Shadow;
        default: return ConvoIds::Fire;
    }
}

std::string Convos::getHintStringFromBiome(BiomeType biome) {
    // Default is caught first, since the switch would map it to Fire.
    if (biome == BiomeType::Default) return "No hint for biome: " + enumName(biome);
    return std::string(getHintFrom(getHintIdFromBiome(biome)));
}

}  // namespace tw
