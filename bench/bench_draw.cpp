// Drawing a full playfield with the headless software renderer at 1080 x 1920: the backdrop, 171
// blocks (shadow, body by health and ring), 10 balls, 200 particles and a text read-out.
// Prints draw-full-field-ms (one whole frame, drawing included) and draw-frame-allocs (heap
// allocations per frame in steady state). draw-match-ms and draw-match-allocs are the same for
// the real Game screen in full swing: the full match of the match benchmarks with its read-outs,
// ten balls with their trails, the points of every hit floating up, and a block's sparks (every
// third one big, with its shake) twice a second; draw-match-feedback-ms is what that feedback
// adds to the frame.
#include "BenchMain.h"
#include "AllocCounter.h"
#include "FullMatch.h"

#include "core/Colors.h"
#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "blocks/Sparks.h"
#include "engine/render/SpriteRenderer.h"
#include "match/BallTrail.h"
#include "match/FloatingPoints.h"
#include "shell/DrawLayers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace tw;

struct Field {
    std::unique_ptr<eng::Engine> engine;
    eng::RenderSystem* rs = nullptr;
    char readout[64] = "Score 0";
    int score = 0;

    Field() {
        eng::files::setDataPath(TW_BENCH_DATA_DIR);
        engine = std::make_unique<eng::Engine>();
        rs = &eng::RenderSystem::addHeadless(*engine, 1080, 1920);
        // The cost of drawing a whole field, not of finding that little of it changed.
        rs->setFullRedraw(true);
        auto& cam = engine->createObject("cam").addComponent<eng::Camera>();
        cam.orthographicSize = 11.14f;
        auto& bg = engine->createObject("backdrop");
        bg.addComponent<eng::SpriteRenderer>(eng::Sprite::load("backdrops/water"), DrawLayers::Backdrop);

        const auto& biomes = kElementBiomes;
        int n = 0;
        for (int y = -5; y <= 13; ++y) {
            for (int x = -4; x <= 4; ++x, ++n) {
                auto& block = engine->createObject("hex");
                block.transform().setPosition({(static_cast<float>(x) + 0.5f * static_cast<float>(y & 1)) * 1.2f, 0.75f * static_cast<float>(y), 0.f});
                const BiomeType b = biomes[static_cast<size_t>(n % 6)];
                auto& shadow = engine->createObject("shadow", &block);
                shadow.transform().setLocalPosition({0.06f, -0.08f, 0.f});
                shadow.addComponent<eng::SpriteRenderer>(eng::Sprite::load("blocks/hex_shadow"), DrawLayers::Blocks, DrawLayers::BlockShadowOrder)
                    .color = eng::Color{0.f, 0.f, 0.f, 0.45f};
                if (n % 7 == 3) {
                    static const char* crystals[] = {"fire", "earth", "water", "growth", "poison", "shadow"};
                    auto& r = block.addComponent<eng::SpriteRenderer>(eng::Sprite::load(std::string("blocks/crystal_") + crystals[n % 6]), DrawLayers::Blocks);
                    r.material = eng::Material::crystal();
                    continue;
                }
                const std::string h = std::to_string(1 + n % 4);
                block.addComponent<eng::SpriteRenderer>(eng::Sprite::load("blocks/outer_" + h), DrawLayers::Blocks, DrawLayers::BlockBodyOrder)
                    .color = DataTypes::GetBackgroundColorFrom(b);
                auto& ring = engine->createObject("ring", &block);
                ring.addComponent<eng::SpriteRenderer>(eng::Sprite::load("blocks/inner_" + h), DrawLayers::Blocks, DrawLayers::BlockRingOrder)
                    .color = DataTypes::GetAccentColorFrom(b);
            }
        }
        for (int i = 0; i < 10; ++i) {
            auto& ball = engine->createObject("ball");
            ball.transform().setPosition({-5.f + static_cast<float>(i) * 1.1f, -6.f + static_cast<float>(i % 3), 0.f});
            ball.addComponent<eng::SpriteRenderer>(eng::Sprite::load("ball/ball"), DrawLayers::Balls);
        }
        for (int i = 0; i < 2; ++i) {
            auto& fx = engine->createObject("sparks");
            fx.transform().setPosition({i ? 3.f : -3.f, 2.f, 0.f});
            auto& ps = fx.addComponent<eng::ParticleSystem>();
            ps.maxParticles = 100;
            ps.rateOverTime = 100.f;
            ps.startLifetime = 1.f;
            ps.jitter = 0.f;
            ps.startSpeed = 2.f;
            ps.startSize = 0.25f;
            ps.startColor = Colors::FireRedAccent;
            ps.sortingLayer = DrawLayers::Effects;
        }
        rs->addScreenLayer(eng::RenderSystem::kUiLayerOrder, [this](eng::DrawContext& dc) {
            eng::TextStyle st;
            st.font = eng::Font::bold(56);
            st.align = eng::TextAlign::Center;
            std::snprintf(readout, sizeof readout, "Score %d   x%.1f   1:%05.2f", score, 1.f + static_cast<float>(score % 30) / 10.f,
                          static_cast<float>(score % 6000) / 100.f);
            dc.drawText(readout, {0.f, 1780.f, 1080.f, 80.f}, st);
        });
        // Warm up: caches built, particle buffers full.
        for (int i = 0; i < 240; ++i) step();
    }
    void step() {
        score += 7;
        engine->step(1.0 / 60.0);
    }
};

void BM_DrawFullField(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.step();
    benchmark::DoNotOptimize(f.rs->frame().pixels());
}
BENCHMARK(BM_DrawFullField)->Unit(benchmark::kMillisecond);

// The full match drawn: a frame, and every 30th frame a block's death as the field shows it.
struct DrawnMatch {
    twbench::FullMatch m{{tw::PowerUps::FireBallSpeedUp1, tw::PowerUps::FireBallSpeedUp2}, 1080, 1920};
    int frame = 0;
    void step() {
        if (++frame % 30 == 0) {
            const eng::Vector3 at{-4.f + static_cast<float>(frame % 270) / 30.f, 4.f, 0.f};
            const bool big = frame % 90 == 0;
            tw::Sparks::blockDeath(at, tw::kElementBiomes[static_cast<size_t>(frame / 30) % 6], big);
            if (tw::FloatingPoints* p = m.gm->scene.floatingPoints.get()) p->show(at, 150, m.gm->getCurrentCombo(), true);
        }
        m.engine->step(1.0 / 60.0);
    }
    // Draws the feedback (trails, floating points, sparks) or leaves it out; the play is the same.
    void showFeedback(bool on) {
        for (auto& b : m.gm->getBallInstances()) {
            if (auto* t = b ? b->gameObject().getComponent<tw::BallTrail>() : nullptr) t->setEnabled(on);
        }
        if (tw::FloatingPoints* p = m.gm->scene.floatingPoints.get()) p->setEnabled(on);
        if (tw::Sparks* s = tw::Sparks::instance(); s && s->system) s->system->setEnabled(on);
    }
};
void BM_DrawMatch(benchmark::State& state) {
    DrawnMatch d;
    for (auto _ : state) d.step();
    benchmark::DoNotOptimize(d.m.rs->frame().pixels());
}
BENCHMARK(BM_DrawMatch)->Unit(benchmark::kMillisecond);

// Frames each headline figure is the mean of.
constexpr int kHeadlineFrames = 300;

// Milliseconds per frame over the headline's frames, and the heap allocations they made.
template <class Step>
double perFrameMs(long long& allocs, Step&& step) {
    const long long before = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kHeadlineFrames; ++i) step();
    const auto t1 = std::chrono::steady_clock::now();
    allocs = twbench::allocations() - before;
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / kHeadlineFrames;
}

void headline() {
    // The field first, as it was measured before the match joined: none of the match's copies cached.
    {
        Field f;
        long long allocs = 0;
        const double ms = perFrameMs(allocs, [&] { f.step(); });
        std::printf("draw-full-field-ms: %.2f ms\n", ms);
        std::printf("draw-frame-allocs: %.2f\n", static_cast<double>(allocs) / kHeadlineFrames);
        std::printf("draw-renderers: %d\n", f.rs->lastDrawnRenderers());
    }
    DrawnMatch d;
    // Two rounds of every burst (six elements, small and big, all over the row) so every copy
    // the sparks draw from has been made once.
    for (int i = 0; i < 1080; ++i) d.step();
    long long allocs = 0;
    const double ms = perFrameMs(allocs, [&] { d.step(); });
    // The feedback's share: rounds with and without it alternate, so both see the same load.
    double with = 0.0, without = 0.0;
    for (int round = 0; round < 20; ++round) {
        for (bool on : {true, false}) {
            d.showFeedback(on);
            const auto a = std::chrono::steady_clock::now();
            for (int i = 0; i < 15; ++i) d.step();
            (on ? with : without) += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
        }
    }
    d.showFeedback(true);
    std::printf("draw-match-ms: %.2f ms\n", ms);
    std::printf("draw-match-allocs: %.2f\n", static_cast<double>(allocs) / kHeadlineFrames);
    std::printf("draw-match-feedback-ms: %.2f ms (trails, floating points, sparks)\n", (with - without) / (20 * 15));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
