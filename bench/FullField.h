// The field both match benchmarks play on: 171 blocks in columns -4..4 and rows -5..13, kinds
// taken in turn from a list, each too tough to die so every contact runs the full block rules on
// a living block and the field stays full.
#pragma once

#include "core/LevelData.h"

#include <cstddef>
#include <span>

namespace twbench {

inline tw::LevelData fullField(std::span<const tw::HexType> kinds) {
    tw::LevelData level;
    level.levelId = 1;
    level.gridCellSize = {1.2f, 1.f, 0.f};
    size_t i = 0;
    for (int y = -5; y <= 13; ++y) {
        for (int x = -4; x <= 4; ++x) {
            tw::HexData h;
            h.hexType = kinds[i++ % kinds.size()];
            h.health = 1000000000;
            h.hexScaleFactor = {1.f, 1.f};
            h.cellLocation = {x, y, 0};
            level.hexData.push_back(h);
        }
    }
    return level;
}

}  // namespace twbench
