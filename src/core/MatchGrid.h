// The hex grid of the match being played, which the block helpers (cell and world conversions,
// rings, the point query's neighbours) all use. The HexGrid behaviour on the match's grid object
// makes its grid current when it wakes and lets go when it is destroyed; anything else that must
// point the helpers at another grid (a tool, a test) calls setCurrent. Each engine has its own.
#pragma once

#include "engine/EngineRef.h"
#include "engine/grid/Grid.h"

namespace tw {

class MatchGrid {
public:
    // The current match's grid, or null when no match grid exists.
    static eng::Grid* current() { return current_.get(); }
    // Makes a grid current (null: none).
    static void setCurrent(eng::Grid* grid) { current_ = grid; }
    // Lets go of grid if it is the current one.
    static void release(const eng::Grid* grid) {
        if (current_.get() == grid) current_.reset();
    }

private:
    static inline eng::EngineRef<eng::Grid> current_;
};

}  // namespace tw
