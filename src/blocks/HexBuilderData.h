// The look of one block type: its base sprite, a point value that overrides the level's, and a
// break sound that replaces the block's own. One record per type sits on every block's HexBuilder.
#pragma once

#include "core/DataTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace tw {

struct HexBuilderData {
    eng::Sprite sprite;
    HexType hexType = HexType::Default;
    // Points for destroying such a block; negative keeps the level's points.
    int pointValue = -1;
    // Replaces the block's break sound when set.
    eng::ClipRef onBreak;
};

}  // namespace tw
