#include "engine/render/PixelSpan.h"

#include "engine/render/Image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstring>

namespace eng::px {

#if defined(__SSE2__)
namespace {
// Four pixels widen to two registers of 16-bit channels, [b g r a b g r a]. A channel times a
// factor, plus 128, stays below 2^16, so the per-pixel helpers' rounded division by 255,
// (t + (t >> 8)) >> 8, is exact in 16-bit lanes.
inline __m128i mulDiv255(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Each pixel's alpha in all four of its lanes.
inline __m128i alphaLanes(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
inline __m128i load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// over() of four pixels. The final add is a 32-bit one, as in over(), so even a colour whose
// channel exceeds its alpha gives the same pixel.
inline __m128i over4(__m128i d, __m128i s) {
    const __m128i z = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    const __m128i sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
    const __m128i dl = mulDiv255(_mm_unpacklo_epi8(d, z), _mm_sub_epi16(k255, alphaLanes(sl)));
    const __m128i dh = mulDiv255(_mm_unpackhi_epi8(d, z), _mm_sub_epi16(k255, alphaLanes(sh)));
    return _mm_add_epi32(s, _mm_packus_epi16(dl, dh));
}
// scale() of four pixels by per-lane factors fl (first two pixels) and fh (last two).
inline __m128i scale4(__m128i s, __m128i fl, __m128i fh) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(mulDiv255(_mm_unpacklo_epi8(s, z), fl), mulDiv255(_mm_unpackhi_epi8(s, z), fh));
}


// The same on eight pixels with AVX2, where the processor has it. The 256-bit unpacks and packs
// work within each 128-bit half, so pixels come back in their order.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TW_WIDE_SPANS 1
__attribute__((target("avx2"))) inline __m256i mulDiv255x8(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i alphaLanesx8(__m256i p) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
__attribute__((target("avx2"))) inline __m256i over8(__m256i d, __m256i s) {
    const __m256i z = _mm256_setzero_si256(), k255 = _mm256_set1_epi16(255);
    const __m256i sl = _mm256_unpacklo_epi8(s, z), sh = _mm256_unpackhi_epi8(s, z);
    const __m256i dl = mulDiv255x8(_mm256_unpacklo_epi8(d, z), _mm256_sub_epi16(k255, alphaLanesx8(sl)));
    const __m256i dh = mulDiv255x8(_mm256_unpackhi_epi8(d, z), _mm256_sub_epi16(k255, alphaLanesx8(sh)));
    return _mm256_add_epi32(s, _mm256_packus_epi16(dl, dh));
}
__attribute__((target("avx2"))) inline __m256i scale8(__m256i s, __m256i fl, __m256i fh) {
    const __m256i z = _mm256_setzero_si256();
    return _mm256_packus_epi16(mulDiv255x8(_mm256_unpacklo_epi8(s, z), fl), mulDiv255x8(_mm256_unpackhi_epi8(s, z), fh));
}
__attribute__((target("avx2"))) inline __m256i load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void store8(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Each blends a whole span of at least eight pixels. The last eight are blended first, from the
// pixels as they were, and stored last: a span that is no multiple of eight ends in one more
// wide step instead of a pixel at a time, and the pixels both steps touch get the same value.
__attribute__((target("avx2"))) void overWide(uint32_t* d, const uint32_t* s, int n) {
    const __m256i last = over8(load8(d + n - 8), load8(s + n - 8));
    for (int i = 0; i + 8 < n; i += 8) store8(d + i, over8(load8(d + i), load8(s + i)));
    store8(d + n - 8, last);
}
__attribute__((target("avx2"))) void overScaledWide(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
    const __m256i f = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i last = over8(load8(d + n - 8), scale8(load8(s + n - 8), f, f));
    for (int i = 0; i + 8 < n; i += 8) store8(d + i, over8(load8(d + i), scale8(load8(s + i), f, f)));
    store8(d + n - 8, last);
}
__attribute__((target("avx2"))) void overColorWide(uint32_t* d, uint32_t color, int n) {
    const __m256i s = _mm256_set1_epi32(static_cast<int>(color));
    const __m256i last = over8(load8(d + n - 8), s);
    for (int i = 0; i + 8 < n; i += 8) store8(d + i, over8(load8(d + i), s));
    store8(d + n - 8, last);
}
__attribute__((target("avx2"))) inline __m256i maskedColor8(const uint8_t* m, __m256i c) {
    const __m256i z = _mm256_setzero_si256();
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m));
    const __m128i pairs = _mm_unpacklo_epi8(b, b);
    const __m256i cov = _mm256_set_m128i(_mm_unpackhi_epi16(pairs, pairs), _mm_unpacklo_epi16(pairs, pairs));
    return scale8(c, _mm256_unpacklo_epi8(cov, z), _mm256_unpackhi_epi8(cov, z));
}
__attribute__((target("avx2"))) void overMaskWide(uint32_t* d, const uint8_t* m, uint32_t color, int n) {
    const __m256i c = _mm256_set1_epi32(static_cast<int>(color));
    // No coverage blends to the pixel itself, so the last step may cover uncovered pixels too.
    const __m256i last = over8(load8(d + n - 8), maskedColor8(m + n - 8, c));
    for (int i = 0; i + 8 < n; i += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, m + i, 8);
        if (eight == 0) continue;
        store8(d + i, over8(load8(d + i), maskedColor8(m + i, c)));
    }
    store8(d + n - 8, last);
}
// Asked once, at start-up (the processor's feature table is filled first).
const bool kWide = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
#define TW_WIDE_SPANS 0
#endif
}  // namespace

// Four pixels at a time, the last four blended first as the wide code does; fewer than four one by one.
void overSpan(uint32_t* d, const uint32_t* s, int n) {
#if TW_WIDE_SPANS
    if (kWide && n >= 8) return overWide(d, s, n);
#endif
    if (n < 4) {
        for (int i = 0; i < n; ++i) d[i] = over(d[i], s[i]);
        return;
    }
    const __m128i last = over4(load(d + n - 4), load(s + n - 4));
    for (int i = 0; i + 4 < n; i += 4) store(d + i, over4(load(d + i), load(s + i)));
    store(d + n - 4, last);
}

void overScaledSpan(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
#if TW_WIDE_SPANS
    if (kWide && n >= 8) return overScaledWide(d, s, n, alpha);
#endif
    if (n < 4) {
        for (int i = 0; i < n; ++i) d[i] = over(d[i], scale(s[i], alpha));
        return;
    }
    const __m128i f = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i last = over4(load(d + n - 4), scale4(load(s + n - 4), f, f));
    for (int i = 0; i + 4 < n; i += 4) store(d + i, over4(load(d + i), scale4(load(s + i), f, f)));
    store(d + n - 4, last);
}

void overColorSpan(uint32_t* d, uint32_t color, int n) {
#if TW_WIDE_SPANS
    if (kWide && n >= 8) return overColorWide(d, color, n);
#endif
    if (n < 4) {
        for (int i = 0; i < n; ++i) d[i] = over(d[i], color);
        return;
    }
    const __m128i s = _mm_set1_epi32(static_cast<int>(color));
    const __m128i last = over4(load(d + n - 4), s);
    for (int i = 0; i + 4 < n; i += 4) store(d + i, over4(load(d + i), s));
    store(d + n - 4, last);
}

namespace {
// Four coverage bytes spread over their pixels' four channels, times the colour.
inline __m128i maskedColor4(const uint8_t* m, __m128i c) {
    const __m128i z = _mm_setzero_si128();
    uint32_t four = 0;
    std::memcpy(&four, m, 4);
    __m128i cov = _mm_cvtsi32_si128(static_cast<int>(four));
    cov = _mm_unpacklo_epi8(cov, cov);
    cov = _mm_unpacklo_epi16(cov, cov);
    return scale4(c, _mm_unpacklo_epi8(cov, z), _mm_unpackhi_epi8(cov, z));
}
}  // namespace

void overMaskSpan(uint32_t* d, const uint8_t* m, uint32_t color, int n) {
#if TW_WIDE_SPANS
    if (kWide && n >= 8) return overMaskWide(d, m, color, n);
#endif
    if (n < 4) {
        for (int i = 0; i < n; ++i) {
            if (m[i] != 0) d[i] = over(d[i], m[i] == 255 ? color : scale(color, m[i]));
        }
        return;
    }
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    const __m128i last = over4(load(d + n - 4), maskedColor4(m + n - 4, c));
    for (int i = 0; i + 4 < n; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, m + i, 4);
        if (four == 0) continue;  // nothing covered: over() of a transparent pixel keeps d
        store(d + i, over4(load(d + i), maskedColor4(m + i, c)));
    }
    store(d + n - 4, last);
}

#else

void overSpan(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = over(d[i], s[i]);
}
void overScaledSpan(uint32_t* d, const uint32_t* s, int n, uint32_t alpha) {
    for (int i = 0; i < n; ++i) d[i] = over(d[i], scale(s[i], alpha));
}
void overColorSpan(uint32_t* d, uint32_t color, int n) {
    for (int i = 0; i < n; ++i) d[i] = over(d[i], color);
}
void overMaskSpan(uint32_t* d, const uint8_t* m, uint32_t color, int n) {
    for (int i = 0; i < n; ++i) {
        if (m[i] != 0) d[i] = over(d[i], m[i] == 255 ? color : scale(color, m[i]));
    }
}

#endif

}  // namespace eng::px
