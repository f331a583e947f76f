/*
 * Holds the hint texts in one constant array and finds them by id, or by biome through the
 * header's mapping, which yields an id first. It keeps no changing state, and the returned views
 * point at string literals, so they stay valid for the whole run.
 */
#include "dialogue/Hints.h"

#include <iterator>

namespace tw {
namespace {

// Indexed by HintIds value.
constexpr std::string_view kHintTexts[] = {
    "Double tap to launch the ball. Drag your finger to move the paddle. Collect the floaty essence. Good luck!",
    "Here you can equip new skills but you have to select at least one biome first.",
    "I suggest you start with ",
    "Watch out! Something here is actively working to stop you!",
    "You just purchased an active powerup! To use it, double tap after launching your ball and after the cooldown "
    "wears off.",
    "The red essence blocks on this level seem to have an explosive quality.",
    "Earth essence blocks can slow your paddle down.",
    "Water blocks can control your ball but with skills you can learn to control them.",
    "Destroy tough blocks with a poisoned ball.",
    "Be careful not to lose lives when all becomes dark.",
    "Destroy the plants to destroy their root.",
    "Once you have less than 3 blocks, you'll have 10 seconds to gain more points. A countdown will start when you "
    "have 5 seconds left.",
    "If you don't have enough essence, trade your coins for essence in the shop on the main menu.",
    "You can equip up to 3 skills from this biome to this skill set. You'll unlock higher tier slots after "
    "purchasing a skill.",
    "You can now play in the wilderness where there are randomly generated maps.",
};

// This proves only that the counts match. A new id needs its text at the same position: id 5,
// Fire, reads the sixth entry, the one on red blocks.
static_assert(std::size(kHintTexts) == static_cast<size_t>(kHintCount), "one text for every id, in id order");

}  // namespace

std::string_view Hints::getHintFrom(HintIds id) {
    const auto i = static_cast<int32_t>(id);
    // Checked while still signed, so a negative id gets the fallback text and is never used as an
    // index.
    if (!isKnownHint(i)) return "NO HINT AVAILABLE FOR THIS ID";
    return kHintTexts[static_cast<size_t>(i)];
}

std::string Hints::getHintStringFromBiome(BiomeType biome) {
    if (biome == BiomeType::Default) return "No hint for biome: " + enumName(biome);
    return std::string(getHintFrom(getHintIdFromBiome(biome)));
}

}  // namespace tw
