// The UI and value animation in steady play. A match-like read-out canvas (score, combo, clock,
// essence and lives texts, six skill icons with countdowns, pause and skill buttons, 40 elements
// in all) drawn headless at 1080 x 1920 with a finger held down, and 200 tweens and 20 sequences
// running. Prints ui-hud-frame-us (a whole frame: input, events, layout, drawing), ui-hud-only-us
// (the same frame without the canvas, so the UI's own share is the difference),
// ui-hud-frame-allocs (heap allocations per frame, the goal is 0), tween-frame-us (the animation
// step for 200 tweens) and tween-frame-allocs.
#include "BenchMain.h"
#include "AllocCounter.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "shell/UiKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace tw;

struct Hud {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::ui::Text* clock = nullptr;
    explicit Hud(bool withCanvas) {
        eng::RenderSystem::addHeadless(*engine, 1080, 1920);
        eng::Input::get();
        if (withCanvas) build();
        // A finger resting on the field, as while steering the paddle.
        eng::Input::get().pointerDown(0, {540.f, 300.f});
        engine->stepFrames(30);
    }
    void build() {
        auto& c = uikit::canvas("HUD");
        eng::GameObject& root = c.gameObject();
        uikit::panel(root, "Top bar", {0.5f, 1.f}, {0.f, 0.f}, {1080.f, 220.f}, uikit::PanelStyle::Dark);
        uikit::text(root, "Score", "Score: 12345", 52, {0.f, 1.f}, {40.f, -30.f}, {500.f, 70.f}, uikit::kCream, true,
                    eng::ui::TextAnchor::MiddleLeft);
        uikit::text(root, "Combo", "Combo: 2.4", 44, {0.f, 1.f}, {40.f, -110.f}, {400.f, 60.f}, uikit::kGold);
        clock = &uikit::text(root, "Time", "0:00.00", 52, {1.f, 1.f}, {-40.f, -30.f}, {300.f, 70.f}, uikit::kCream, true);
        uikit::text(root, "Essence", "Essence: 17", 44, {1.f, 1.f}, {-40.f, -110.f}, {400.f, 60.f}, uikit::kCream);
        uikit::text(root, "Lives", "x3", 56, {0.5f, 1.f}, {0.f, -60.f}, {160.f, 80.f}, uikit::kCream, true);
        uikit::button(root, "Pause", "II", uikit::ButtonStyle::Round, {1.f, 0.f}, {-30.f, 30.f}, {150.f, 150.f});
        for (int i = 0; i < 6; ++i) {
            auto& f = uikit::panel(root, "Skill", {0.f, 0.f}, {30.f + 150.f * i, 30.f}, {130.f, 130.f}, uikit::PanelStyle::Frame);
            uikit::image(f.gameObject(), "Icon", "ui/checkmark", {0.5f, 0.5f}, {0.f, 0.f}, {90.f, 90.f});
            uikit::text(f.gameObject(), "countDown", std::to_string(9 - i), 40, {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 60.f},
                        uikit::kCream, true);
        }
    }
    void frame(int i) {
        // The clock read-out changes every frame, as in a match (the text reuses its buffer).
        if (clock) clock->setText(i % 2 ? "1:15.50" : "1:15.52");
        engine->step(1.0 / 60.0);
    }
};

struct Animations {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    Animations() {
        for (int i = 0; i < 200; ++i) {
            eng::GameObject& g = engine->createObject("o");
            eng::tween::scale(g, 1.5f, 0.5f + 0.01f * i).setLoops(-1, eng::LoopType::Yoyo);
        }
        for (int i = 0; i < 20; ++i) {
            eng::GameObject& g = engine->createObject("s");
            eng::Sequence s = eng::tween::sequence();
            s.append(eng::tween::localMoveX(g, 10.f, 0.3f)).join(eng::tween::rotate(g, 30.f, 0.3f)).appendInterval(0.1f)
                .append(eng::tween::localMoveX(g, -10.f, 0.3f));
            s.setLoops(-1);
        }
        engine->stepFrames(30);
    }
};

void BM_HudFrame(benchmark::State& state) {
    Hud h(true);
    int i = 0;
    for (auto _ : state) h.frame(i++);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame(benchmark::State& state) {
    Animations a;
    eng::TweenSystem& ts = eng::TweenSystem::get();
    for (auto _ : state) ts.afterUpdate();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

template <class F>
double perFrameUs(int frames, F f, long long& allocs) {
    const long long before = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) f(i);
    const auto t1 = std::chrono::steady_clock::now();
    allocs = twbench::allocations() - before;
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

void headline() {
    constexpr int kFrames = 300;
    long long allocs = 0, ignored = 0;
    double bare = 0.0;
    {
        Hud h(false);
        bare = perFrameUs(kFrames, [&](int i) { h.frame(i); }, ignored);
    }
    {
        Hud h(true);
        const double us = perFrameUs(kFrames, [&](int i) { h.frame(i); }, allocs);
        std::printf("ui-hud-frame-us: %.1f us\n", us);
        std::printf("ui-hud-only-us: %.1f us\n", bare);
        std::printf("ui-hud-frame-allocs: %.2f\n", static_cast<double>(allocs) / kFrames);
    }
    {
        Animations a;
        eng::TweenSystem& ts = eng::TweenSystem::get();
        const double us = perFrameUs(kFrames * 10, [&](int) { ts.afterUpdate(); }, allocs);
        std::printf("tween-frame-us: %.1f us\n", us);
        std::printf("tween-frame-allocs: %.2f\n", static_cast<double>(allocs) / (kFrames * 10));
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    eng::files::setDataPath(TW_BENCH_DATA_DIR);
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
