// The art names of blocks, drops, the death burst and the backdrops, and the block art at the size
// of one grid cell.
#pragma once

#include "core/DataTypes.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace tw::BlockArt {

// Block art is drawn for a 1.2 x 1 cell. A block is scaled to its level's cell size (1.2 x 1 in
// generated levels), so its sprites must measure one world unit per cell at scale 1: this is the
// named art resampled to that size once per run (the picture is kept, only its width changes).
eng::Sprite cellSprite(std::string_view name);
// Makes the next cell picture a match's blocks will need, if one is left (false once all are
// made): while a screen change covers the screen, a frame at a time, so the first match's start
// need not decode and resample them all in one frame.
bool prepareCellSprite();

// The lower-case art name of a biome ("fire"... "shadow"); Fire for Random, Default and unknowns.
std::string_view biomeName(BiomeType biome);
// The crystal of an element block type (cell-sized); the Growth crystal for any other type.
eng::Sprite crystalFor(HexType element);

inline constexpr int kRingSteps = 4;
inline constexpr int kExplosionFrames = 6;

}  // namespace tw::BlockArt
