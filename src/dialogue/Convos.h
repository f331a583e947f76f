// The conversation catalogue: the guide's text for each ConvoIds value and the conversation said
// after the last level of each biome.
#pragma once

#include "core/DataTypes.h"
#include "core/ConvoIds.h"

#include <string>
#include <string_view>

namespace tw {

class Convos {
public:
    // The conversation's text; "NO HINT AVAILABLE FOR THIS ID" for a value outside the enumeration.
    static std::string_view getHintFrom(ConvoIds id);
    // The biome's conversation: its element's, the fire one for Random, Default and unknowns.
    static ConvoIds getHintIdFromBiome(BiomeType biome);
    // The text of the biome's conversation; "No hint for biome: Default" for Default.
    static std::string getHintStringFromBiome(BiomeType biome);
};

}  // namespace tw
