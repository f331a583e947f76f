// The engine's frame loop: 2 000 objects with a trivial behaviour and 200 running routines.
// Prints engine-frame-us (cost of one frame) and engine-frame-allocs (heap allocations per frame
// in steady state).
#include "BenchMain.h"
#include "AllocCounter.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

class Spinner : public eng::Behaviour {
public:
    float angle = 0.f;
    void update() override { angle += eng::time().deltaTime() * 90.f; }
};

eng::Routine pulse(int& ticks, float period) {
    for (;;) {
        ++ticks;
        if (period > 0.f) {
            co_await eng::WaitForSeconds{period};
        } else {
            co_await eng::nextFrame();
        }
    }
}

struct Field {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    int ticks = 0;
    Field() {
        for (int i = 0; i < 2000; ++i) {
            auto& g = engine->createObject("obj");
            auto& s = g.addComponent<Spinner>();
            // Half wait a frame, half wait game time: both kinds of wait are in play.
            if (i < 200) s.startCoroutine(pulse(ticks, i % 2 ? 0.f : 0.05f));
        }
        engine->stepFrames(10);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Field f;
    for (auto _ : state) f.engine->step(1.0 / 60.0);
    benchmark::DoNotOptimize(f.ticks);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void headline() {
    Field f;
    constexpr int kFrames = 2000;
    const long long allocBefore = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f.engine->step(1.0 / 60.0);
    const auto t1 = std::chrono::steady_clock::now();
    const long long allocs = twbench::allocations() - allocBefore;
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / kFrames;
    std::printf("engine-frame-us: %.1f us\n", us);
    std::printf("engine-frame-allocs: %.2f\n", static_cast<double>(allocs) / kFrames);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
