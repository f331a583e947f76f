// The templates of what the field itself brings into a match: the shadow fog, the boss of a boss
// level and the boss's stun shot. The Game screen builder hands them to the match controller.
#pragma once

#include "engine/Template.h"

#include <memory>

namespace eng {
struct Tile;
}

namespace tw::FieldTemplates {

// The lowest world y the fog reaches: it covers every row blocks stand on, even moved down by a
// formation, and leaves the paddle's area clear.
inline constexpr float kFogBottomY = -5.6f;

// The fog tile (a smoky hexagon a little larger than its cell, so neighbours overlap).
std::shared_ptr<const eng::Tile> fogTile();

// The fog ("Shadow Fog"): a Tilemap filled with the tile in every cell of the grid it is made
// under whose centre lies between the walls, from kFogBottomY up to the top wall, drawn on the
// Fog layer (over the blocks, under the balls and their ghost overlays).
eng::Template shadowFogTemplate(std::shared_ptr<const eng::Tile> tile);

// The boss ("BossBattle"): BossBattle with the stun shot below.
eng::Template bossBattleTemplate();

// The stun shot ("StunShot", layer MatchLayers::StunShot): a dynamic Rigidbody2D without gravity
// (mass 1), a trigger CircleCollider2D, the bolt's sprite with its glow and trailing sparks,
// StunShot with its sounds.
eng::Template stunShotTemplate();

}  // namespace tw::FieldTemplates
