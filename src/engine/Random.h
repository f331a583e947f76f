// The one seedable random source all game code draws from (xoshiro128**, same sequence on every
// platform for a seed, so headless matches are reproducible).
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 0x5eed1234u) { initState(seed); }

    // Restarts the sequence from a seed.
    void initState(uint32_t seed);
    // Uniform float in [0, 1], both ends included.
    float value();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float range(float minInclusive, float maxInclusive);
    // Next raw 32-bit draw.
    uint32_t nextU32();

private:
    uint32_t s_[4]{};
};

}  // namespace eng
