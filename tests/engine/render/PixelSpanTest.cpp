// The rasteriser's fast paths give exactly the pixels of the plain per-pixel code: the row
// blenders at every length and offset (the eight- and four-at-a-time bodies and the tail) and for
// any input, a colour brighter than its own alpha included; joined runs; unrotated sampling.
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace eng;

// The three arrays run in parallel: index i is the same pixel in each.
struct Rows {
    std::vector<uint32_t> dst, src;
    std::vector<uint8_t> mask;
};

// Random pixels: premultiplied ones, and some with a channel above alpha; coverage bytes with
// runs of 0 and 255, as glyph masks have.
Rows randomRows(std::mt19937& rng, int n) {
    Rows r;
    auto pixel = [&] {
        const uint32_t kind = rng() % 4;
        // A quarter of the pixels are 32 arbitrary bits, so a channel may exceed alpha. The others
        // are opaque, clear or of random alpha, with each channel drawn from 0 to alpha.
        if (kind == 0) return static_cast<uint32_t>(rng());  // anything
        const uint32_t a = kind == 1 ? 255u : kind == 2 ? 0u : rng() % 256u;
        auto ch = [&] { return a == 0 ? 0u : static_cast<uint32_t>(rng() % (a + 1)); };
        return px::pack(a, ch(), ch(), ch());
    };
    for (int i = 0; i < n; ++i) {
        r.dst.push_back(pixel());
        r.src.push_back(pixel());
        const uint32_t m = rng() % 4;
        r.mask.push_back(static_cast<uint8_t>(m == 0 ? 0 : m == 1 ? 255 : rng() % 256));
    }
    return r;
}

TEST(PixelSpan, EveryRowBlenderEqualsThePerPixelHelpers) {
    // A fixed seed gives the same rows on each run, so a failing trial can be repeated.
    std::mt19937 rng(7);
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    for (int trial = 0; trial < 300; ++trial) {
        // Lengths run from 0 to 22 and offsets from 0 to 2. As 23 and 3 share no factor, all 69
        // pairs occur within the first 69 trials. Length 22, for instance, is two steps of eight,
        // one of four and a tail of two.
        const int n = trial % 23;    // empty, tails only, and bodies with every tail length
        const int off = trial % 3;   // unaligned starts
        Rows r = randomRows(rng, n + off);
        const uint32_t color = trial % 5 == 0 ? static_cast<uint32_t>(rng()) : px::pack(200, 150, 20, 199);
        const uint32_t alpha = alphas[trial % 5];

        // One blender in two forms: span writes n pixels from a target already moved on by the
        // offset, while one gives the expected value of the single pixel at index i of the whole
        // row. The lambdas capture nothing, which is what lets them become plain function
        // pointers.
        struct Case {
            const char* name;
            void (*span)(uint32_t*, const Rows&, int, int, uint32_t, uint32_t);
            uint32_t (*one)(uint32_t, const Rows&, int, uint32_t, uint32_t);
        };
        const Case cases[] = {
            {"over", [](uint32_t* d, const Rows& r, int off, int n, uint32_t, uint32_t) { px::overSpan(d, r.src.data() + off, n); },
             [](uint32_t d, const Rows& r, int i, uint32_t, uint32_t) { return px::over(d, r.src[static_cast<size_t>(i)]); }},
            {"overScaled",
             [](uint32_t* d, const Rows& r, int off, int n, uint32_t, uint32_t a) { px::overScaledSpan(d, r.src.data() + off, n, a); },
             [](uint32_t d, const Rows& r, int i, uint32_t, uint32_t a) { return px::over(d, px::scale(r.src[static_cast<size_t>(i)], a)); }},
            {"overColor", [](uint32_t* d, const Rows&, int, int n, uint32_t c, uint32_t) { px::overColorSpan(d, c, n); },
             [](uint32_t d, const Rows&, int, uint32_t c, uint32_t) { return px::over(d, c); }},
            {"overMask",
             [](uint32_t* d, const Rows& r, int off, int n, uint32_t c, uint32_t) { px::overMaskSpan(d, r.mask.data() + off, c, n); },
             [](uint32_t d, const Rows& r, int i, uint32_t c, uint32_t) {
                 // Coverage 0 leaves the target alone and 255 uses the colour unscaled; only the
                 // values between scale it first.
                 const uint32_t m = r.mask[static_cast<size_t>(i)];
                 return m == 0 ? d : px::over(d, m == 255 ? c : px::scale(c, m));
             }},
        };
        for (const Case& k : cases) {
            // Each blender starts from its own copy, so one case's output never becomes the next
            // one's input.
            std::vector<uint32_t> got = r.dst;
            k.span(got.data() + off, r, off, n, color, alpha);
            for (int i = 0; i < n + off; ++i) {
                const size_t at = static_cast<size_t>(i);
                // Pixels before the offset must keep their old value, which catches a blender that
                // writes ahead of its start.
                const uint32_t want = i < off ? r.dst[at] : k.one(r.dst[at], r, i, color, alpha);
                ASSERT_EQ(got[at], want) << k.name << " length " << n << " offset " << off << " pixel " << i;
            }
        }
    }
}

}  // namespace

// A picture's rows are runs (translucent, opaque, gaps); a faded one blends touching runs as one
// row. Under every clip the result is the per-pixel formula's.
TEST(PainterBlit, EveryRunBlendsAsItsPixelsSay) {
    std::mt19937 rng(11);
    eng::Image src(17, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 17; ++x) {
            // The pattern shifts by one pixel per row, so the runs begin and end at different
            // columns. Row 0 has 3 pixels of alpha 90, 6 opaque, 2 of alpha 40, 2 clear and 4
            // opaque; in row 1 the last pixel has already wrapped round to alpha 90.
            const int k = (x + y) % 17;
            const uint32_t a = k < 3 ? 90u : k < 9 ? 255u : k < 11 ? 40u : k < 13 ? 0u : 255u;
            const uint32_t c = a == 0 ? 0u : rng() % (a + 1);
            src.row(y)[x] = px::pack(a, c, a - c, c / 2);
        }
    }
    src.buildRuns();
    // Drawn at (3, 2), the picture covers x 3 to 19 and y 2 to 4. The clips in turn leave it
    // whole, cut it on both sides, miss it (only row 1 is open), keep its first three columns, and
    // reach past the frame's right edge.
    const IntRect clips[] = {{0, 0, 40, 10}, {5, 0, 7, 10}, {9, 1, 3, 1}, {0, 0, 6, 10}, {14, 0, 40, 10}};
    for (const uint32_t alpha : {255u, 100u, 1u}) {
        for (const IntRect& clip : clips) {
            eng::Image frame(40, 10);
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 40; ++x) frame.row(y)[x] = px::pack(255, static_cast<uint32_t>(x * 6), static_cast<uint32_t>(y * 20), 77);
            }
            const eng::Image before = frame;
            eng::Painter p(frame);
            p.setClip(clip);
            p.blit(src, 3, 2, alpha);
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 40; ++x) {
                    uint32_t want = before.at(x, y);
                    const bool inside = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
                    // A clear source pixel must leave the frame as it was, just like a pixel
                    // outside the clip or the picture.
                    if (inside && x >= 3 && x < 20 && y >= 2 && y < 5 && (src.at(x - 3, y - 2) >> 24) != 0) {
                        want = px::over(want, px::scale(src.at(x - 3, y - 2), alpha));
                    }
                    ASSERT_EQ(frame.at(x, y), want) << "alpha " << alpha << " clip x " << clip.x << " w " << clip.w << " at " << x << "," << y;
                }
            }
        }
    }
}

// An unrotated mapped picture (scaled, mirrored, faded, tinted, clipped) samples each row from one
// source row; every pixel is still the one the general sampler gives: the nearest source pixel of
// its centre, stepped from the op's left edge.
TEST(PainterBlitMapped, AnUnrotatedMapSamplesAsTheGeneralSamplerDoes) {
    eng::Image src(23, 17);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 23; ++x) {
            // Alpha mixes clear, opaque and partial pixels; the partial ones peak at 60 + 22 x 7 =
            // 214, so they stay within a byte. One channel grows with x and another with y, so
            // sampling a wrong column or row tends to show in the colour.
            const uint32_t a = (x + 2 * y) % 5 == 0 ? 0u : (x * y) % 3 == 0 ? 255u : 60u + static_cast<uint32_t>(x * 7);
            src.row(y)[x] = px::pack(a, a * static_cast<uint32_t>(x) / 23u, a / 2u, a * static_cast<uint32_t>(y) / 17u);
        }
    }
    src.buildRuns();
    struct Case {
        const char* what;
        eng::PixelMap map;
        eng::IntRect srcRect;
        uint32_t tint, alpha;
        eng::IntRect clip;
    };
    // A map takes source (x, y) to (a x + c y + tx, b x + d y + ty); b and c are 0 throughout,
    // which is what makes it unrotated. In the mirrored case source x from 3 to 18 lands between
    // 54.4 and 25.9, so its order is reversed.
    const Case cases[] = {
        {"grown", {2.37f, 0.f, 0.f, 1.61f, 4.3f, 2.8f}, {0, 0, 23, 17}, 0xffffffu, 255, {0, 0, 80, 60}},
        {"shrunk", {0.41f, 0.f, 0.f, 0.53f, 10.5f, 7.2f}, {0, 0, 23, 17}, 0xffffffu, 255, {0, 0, 80, 60}},
        {"mirrored both ways, part of the source", {-1.9f, 0.f, 0.f, -2.2f, 60.1f, 50.7f}, {3, 2, 15, 11}, 0xffffffu, 255, {0, 0, 80, 60}},
        {"faded and tinted", {1.3f, 0.f, 0.f, 1.3f, 20.f, 9.9f}, {0, 0, 23, 17}, 0x80ff40u, 111, {0, 0, 80, 60}},
        {"clipped through its middle", {2.f, 0.f, 0.f, 2.f, 5.5f, 3.5f}, {0, 0, 23, 17}, 0xffffffu, 255, {17, 9, 13, 21}},
    };
    for (const Case& c : cases) {
        eng::Image frame(80, 60);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 80; ++x) frame.row(y)[x] = px::pack(255, static_cast<uint32_t>(x * 3), static_cast<uint32_t>(y * 4), 90);
        }
        // Copied before anything is painted, so the painter and the written-out sampler start from
        // the same background.
        eng::Image want = frame;
        eng::Painter p(frame);
        p.setClip(c.clip);
        p.blitMapped(src, c.srcRect, c.map, c.tint, c.alpha);
        // The general sampler, written out.
        const eng::PixelMap& m = c.map;
        // The inverse map, from frame back to source. It needs a determinant other than 0, which
        // every case has; with b and c at 0 it comes down to 1 / a and 1 / d.
        const float det = m.a * m.d - m.b * m.c;
        const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
        // All four corners are tried because a negative scale swaps left with right or top with
        // bottom.
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (const float sx : {static_cast<float>(c.srcRect.x), static_cast<float>(c.srcRect.x + c.srcRect.w)}) {
            for (const float sy : {static_cast<float>(c.srcRect.y), static_cast<float>(c.srcRect.y + c.srcRect.h)}) {
                minX = std::min(minX, m.a * sx + m.c * sy + m.tx);
                maxX = std::max(maxX, m.a * sx + m.c * sy + m.tx);
                minY = std::min(minY, m.b * sx + m.d * sy + m.ty);
                maxY = std::max(maxY, m.b * sx + m.d * sy + m.ty);
            }
        }
        // The box is rounded outwards, then cut to the clip and the frame. It may therefore hold
        // pixels whose centres miss the source.
        const eng::IntRect box = eng::IntRect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                                              static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                                              static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))}
                                     .intersect(c.clip)
                                     .intersect({0, 0, 80, 60});
        for (int y = box.y; y < box.y + box.h; ++y) {
            const float py = static_cast<float>(y) + 0.5f - m.ty, fx = static_cast<float>(box.x) + 0.5f - m.tx;
            // The source position is taken at the pixel's centre and then stepped by adding, not
            // worked out anew for each pixel, so that rounding builds up as in the sampler being
            // matched. In the "grown" case x = 4 gives u = (4.5 - 4.3) / 2.37 = 0.08, and the next
            // steps 0.51, 0.93 and 1.35 read columns 0, 0 and 1.
            float u = ia * fx + ic * py, v = ib * fx + id * py;
            for (int x = box.x; x < box.x + box.w; ++x, u += ia, v += ib) {
                // This test has to come before the cast to int, which cuts towards zero. In the
                // "grown" case row 2 gives v = (2.5 - 2.8) / 1.61 = -0.19, which the cast would
                // turn into source row 0.
                if (u < static_cast<float>(c.srcRect.x) || v < static_cast<float>(c.srcRect.y) ||
                    u >= static_cast<float>(c.srcRect.x + c.srcRect.w) || v >= static_cast<float>(c.srcRect.y + c.srcRect.h)) {
                    continue;
                }
                uint32_t s = src.at(static_cast<int>(u), static_cast<int>(v));
                if ((s >> 24) == 0) continue;
                // Tint comes before fading, and both before blending. Each step works in whole
                // channel values, so another order could round differently and break the exact
                // match.
                if (c.tint != 0xffffffu) s = px::tint(s, c.tint);
                if (c.alpha != 255) s = px::scale(s, c.alpha);
                want.row(y)[x] = px::over(want.at(x, y), s);
            }
        }
        // The whole frame is compared, not just the box, so a write outside the clip or the
        // picture fails too.
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 80; ++x) ASSERT_EQ(frame.at(x, y), want.at(x, y)) << c.what << " at " << x << "," << y;
        }
    }
}
