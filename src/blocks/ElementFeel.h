// How each element shows in the match's feedback, in one table: the sparks its blocks burst into
// and the rim its essence drops wear. The palette's own colours are made for the blocks and the
// backdrops (Fire's plain blocks are nearly black, Earth's accent a dark brown): the sparks and
// rims are light shades that read on all six backdrops, the rim's dark edge on the light ones.
#pragma once

#include "core/DataTypes.h"
#include "engine/Math.h"

namespace tw {

struct ElementFeel {
    eng::Color sparks;
    eng::Color dropRim;
};

// The element's feedback colours; white ones for Random, Default and unknown values.
const ElementFeel& elementFeel(BiomeType element);
// The element a block's feedback shows: its biome, Growth for the high-point Growth block.
BiomeType feelElementOf(HexType type);

}  // namespace tw
