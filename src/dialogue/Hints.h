// The hint catalogue: the guide's text for each HintIds value and the hint of each biome.
#pragma once

#include "core/DataTypes.h"
#include "core/HintIds.h"

#include <string>
#include <string_view>

namespace tw {

class Hints {
public:
    // The hint's text; "NO HINT AVAILABLE FOR THIS ID" for a value outside the enumeration.
    static std::string_view getHintFrom(HintIds id);
    // The biome's hint: its element's hint, the fire hint for Random, Default and unknowns.
    static constexpr HintIds getHintIdFromBiome(BiomeType biome) { return hintIdFromBiome(biome); }
    // The text of the biome's hint; "No hint for biome: Default" for Default.
    static std::string getHintStringFromBiome(BiomeType biome);
};

}  // namespace tw
