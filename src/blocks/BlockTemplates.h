// The templates of the playfield's blocks and what they leave behind, as the Game screen's builder
// hands them to the match controller. Each function returns a fresh Template; instantiate() makes
// the object tree described here.
#pragma once

#include "engine/Template.h"

namespace tw::BlockTemplates {

// One block ("Hex", label "Hex", unit-size collider: the controller scales it to its cell):
//  - root: SpriteRenderer (the body: outer ring or crystal), kinematic Rigidbody2D (the boss moves
//    blocks), PolygonCollider2D (pointy hexagon, full bounce), Hex (with the explosion and essence-drop templates below and its shadow),
//    HexBuilder (a look record for every block type but Test and Default, the ring sprites, the
//    default sprite, the ring renderer);
//  - child 0 "Shadow": SpriteRenderer of the soft drop shadow, offset down and right;
//  - child 1 "Health": SpriteRenderer of the inner health ring.
// Sorting: layer Blocks, shadow below body below ring.
eng::Template hexTemplate();

// One essence drop ("Essence", on layer kEssenceLayer): dynamic Rigidbody2D (no gravity, no
// spin), trigger CircleCollider2D, SpriteRenderer of the drop, Drop; child "Glow" (soft glow with a
// HexPulseColor), child "Sparkles" (ParticleSystem trailing motes), child "Rim" (a light rim with a
// dark edge over the drop). Drop colours all of them.
eng::Template essenceDropTemplate();

// The death burst ("Hex Explosion"): SpriteRenderer and Animator playing the six burst frames in
// 0.4 s, AutoDeleteAnimation; child 0 "Core" (the same frames, smaller, over the burst: the block
// colours the burst and this core); child 1 "Crystal" (HexDeathAnimation, its record a biome
// block's, so it stays off and the burst plays).
eng::Template hexExplosionTemplate();

// The glints every element block carries ("Element Glints"): a small looping ParticleSystem.
eng::Template elementParticleTemplate();

// The match's sparks ("Sparks"): one ParticleSystem that every burst on the field is emitted
// from, each in its own colour, with the Sparks behaviour that blocks and effects reach it by.
eng::Template sparksTemplate();

// The backdrop ("Background"): SpriteRenderer on the Backdrop layer, large enough to fill the
// view, and Background with the six shipped biome backdrops (Fire's shown until setBiome).
eng::Template backgroundTemplate();

// The physics layer of essence drops: a drop only needs to meet "Paddle" and "DeathBase", so a
// match may switch it off against balls and blocks.
inline constexpr int kEssenceLayer = 13;
// Length of the death burst in seconds.
inline constexpr float kExplosionSeconds = 0.4f;
// Points of a high-point Growth block, whatever the level gives.
inline constexpr int kHighPointGrowthPoints = 500;

}  // namespace tw::BlockTemplates
