// The row blenders must give exactly the per-pixel helpers' pixels, at every length and offset
// (the eight- and four-at-a-time bodies and the tail) and for any input, a colour brighter than
// its own alpha included.
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/PixelSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace eng;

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
    std::mt19937 rng(7);
    const uint32_t alphas[] = {0, 1, 128, 254, 255};
    for (int trial = 0; trial < 300; ++trial) {
        const int n = trial % 23;    // empty, tails only, and bodies with every tail length
        const int off = trial % 3;   // unaligned starts
        Rows r = randomRows(rng, n + off);
        const uint32_t color = trial % 5 == 0 ? static_cast<uint32_t>(rng()) : px::pack(200, 150, 20, 199);
        const uint32_t alpha = alphas[trial % 5];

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
                 const uint32_t m = r.mask[static_cast<size_t>(i)];
                 return m == 0 ? d : px::over(d, m == 255 ? c : px::scale(c, m));
             }},
        };
        for (const Case& k : cases) {
            std::vector<uint32_t> got = r.dst;
            k.span(got.data() + off, r, off, n, color, alpha);
            for (int i = 0; i < n + off; ++i) {
                const size_t at = static_cast<size_t>(i);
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
            const int k = (x + y) % 17;
            const uint32_t a = k < 3 ? 90u : k < 9 ? 255u : k < 11 ? 40u : k < 13 ? 0u : 255u;
            const uint32_t c = a == 0 ? 0u : rng() % (a + 1);
            src.row(y)[x] = px::pack(a, c, a - c, c / 2);
        }
    }
    src.buildRuns();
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
                    if (inside && x >= 3 && x < 20 && y >= 2 && y < 5 && (src.at(x - 3, y - 2) >> 24) != 0) {
                        want = px::over(want, px::scale(src.at(x - 3, y - 2), alpha));
                    }
                    ASSERT_EQ(frame.at(x, y), want) << "alpha " << alpha << " clip x " << clip.x << " w " << clip.w << " at " << x << "," << y;
                }
            }
        }
    }
}
