// Sorting layers of the playfield, back to front: what a player expects to see over what. Within
// a layer, sortingOrder separates a block's shadow (below), body and ring (above).
#pragma once

namespace tw::DrawLayers {

inline constexpr int Backdrop = 0;
inline constexpr int Blocks = 10;
inline constexpr int Fog = 20;
inline constexpr int Barrier = 30;
inline constexpr int Paddle = 40;
inline constexpr int Balls = 50;
inline constexpr int Drops = 60;
inline constexpr int Effects = 70;
// World-space read-outs (floating texts); the UI canvas draws after the whole world.
inline constexpr int WorldText = 80;

// Orders within the Blocks layer.
inline constexpr int BlockShadowOrder = -1;
inline constexpr int BlockBodyOrder = 0;
inline constexpr int BlockRingOrder = 1;

}  // namespace tw::DrawLayers
