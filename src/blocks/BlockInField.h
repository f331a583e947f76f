// Whether a block stands inside the playfield: its shape between the side walls and below the top
// wall, its centre above the death line, its position a finite number. Anything that puts or
// moves blocks (the level, the spawning skills, a boss formation) must keep every block inside;
// `sim --check` asks it after every physics step, and tests of block movement can ask it too.
#pragma once

namespace tw {

class Hex;

// Null when the block stands inside the field; otherwise the edge it is past ("the left wall",
// "the right wall", "the top wall", "the death line") or "a position that is not a number".
// Allocation-free, so it can run every step.
const char* blockOutsideField(const Hex& hex);

}  // namespace tw
