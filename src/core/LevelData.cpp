/*
 * Builds a one-line summary of a level, leaving out the block count for a boss level.
 */
#include "core/LevelData.h"

namespace tw {

std::string LevelData::ToString() const {
    std::string s = "Level: " + enumName(biomeType) + ", " + std::to_string(levelId) + ", ";
    if (isBossLevel) return s + "Boss Level ";
    return s + "Not Boss Level HexCount: " + std::to_string(hexData.size());
}

}  // namespace tw
