// Neighbour rings on the hex grid, the walk every area effect uses (fire explosions, poison
// spread, vines, quaking hits, block spawning, the boss's rings). Rings exist at distance 1 (six
// cells) and 2 (the twelve cells exactly two steps away); the offsets depend on the row's parity
// (odd rows sit half a cell to the right) and come in a fixed order that callers rely on.
#pragma once

#include "engine/Assert.h"
#include "engine/Math.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace eng {
class Grid;
}

namespace tw {

// The most cells a ring holds: the ring at distance 2.
inline constexpr size_t kMaxRingCells = 12;

// Up to one ring's worth of values (cells, positions, the blocks on them) held in place, so the
// walks that run inside physics contacts never allocate.
template <class T>
class HexRingBuffer {
public:
    // Appends a value; a full buffer keeps what it has (no ring holds more).
    void push_back(const T& v) {
        TW_ASSERT(size_ < kMaxRingCells);
        if (size_ >= kMaxRingCells) return;
        items_[size_++] = v;
    }
    void clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return items_[i]; }
    const T& operator[](size_t i) const { return items_[i]; }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + size_; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, kMaxRingCells> items_{};
    size_t size_ = 0;
};

// The (dx, dy) offsets of a ring, in walk order; empty for distances other than 1 and 2.
std::span<const eng::Vector3Int> hexRingOffsets(int distanceAway, bool oddRow);

// Replaces out with the ring's cells around cellPos (each keeps cellPos's z), in walk order.
void getHexRing(eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3Int>& out);

// Replaces out with the world positions of the centres of the ring's cells on a grid.
void getHexRingInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway, std::vector<eng::Vector3>& out);
void getHexRingInWorldPos(const eng::Grid& grid, eng::Vector3Int cellPos, int distanceAway,
                          HexRingBuffer<eng::Vector3>& out);

}  // namespace tw
