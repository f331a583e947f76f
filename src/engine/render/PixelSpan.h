// Whole-row versions of the rasteriser's pixel helpers: most of a frame's drawing time goes to
// blending rows of sprite edges and faded pictures. They give exactly the per-pixel helpers'
// results (px::over, px::scale) for every input, eight or four pixels at a time where the processor can.
#pragma once

#include <cstdint>

namespace eng::px {

// d[i] = over(d[i], s[i])
void overSpan(uint32_t* d, const uint32_t* s, int n);
// d[i] = over(d[i], scale(s[i], alpha))
void overScaledSpan(uint32_t* d, const uint32_t* s, int n, uint32_t alpha);
// d[i] = over(d[i], color)
void overColorSpan(uint32_t* d, uint32_t color, int n);
// d[i] = over(d[i], m[i] == 255 ? color : scale(color, m[i])), skipping m[i] == 0
void overMaskSpan(uint32_t* d, const uint8_t* m, uint32_t color, int n);

}  // namespace eng::px
