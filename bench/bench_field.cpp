// The field fighting back, headless: the real Game screen with the full field of 171 blocks (too
// tough to die, so the field stays full) and ten balls bouncing off them.
// Prints match-frame-boss-us and match-frame-boss-allocs (one 1/60 s frame while the whole
// field breathes in formation, every block in a group of its own, and its heap allocations per
// frame in steady state), the same per formation (match-frame-boss-PATTERN-us), the frame with
// element blocks firing stun shots (match-frame-boss-shots-us, -allocs: each shot is an object
// made and gone), and match-frame-fog-us and match-frame-fog-allocs (the frame while the shadow
// fog lies over the whole field and the balls clear it).
#include "BenchMain.h"
#include "AllocCounter.h"
#include "FullField.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/grid/Tilemap.h"
#include "match/GameManage.h"
#include "match/Paddle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <span>

namespace {

using tw::BossMovement;
using tw::HexType;

// Plain blocks only: the formation's own cost, without shots.
constexpr HexType kPlain[] = {HexType::FireBiome, HexType::EarthBiome, HexType::WaterBiome,
                              HexType::GrowthBiome, HexType::PoisonBiome, HexType::ShadowBiome};
// One block in three an element block: about nine shots a second.
constexpr HexType kFiring[] = {HexType::FireBiome, HexType::Water, HexType::EarthBiome,
                               HexType::Growth, HexType::PoisonBiome, HexType::Fire};
constexpr int kBalls = 10;

struct Field {
    std::unique_ptr<eng::Engine> engine;
    tw::GameManage* gm = nullptr;

    Field(std::span<const HexType> kinds, bool boss, BossMovement movement) {
        eng::files::setDataPath(TW_BENCH_DATA_DIR);
        engine = std::make_unique<eng::Engine>();
        tw::LevelData level = twbench::fullField(kinds);
        level.isBossLevel = boss;
        level.movementType = movement;
        gm = twbench::startMatch(*engine, level, {tw::PowerUps::FireBallSpeedUp1, tw::PowerUps::FireBallSpeedUp2});
        // Widened across the field, so no ball is lost and the play stays the same.
        gm->scene.paddles[0]->getComponent<tw::Paddle>()->changeSize(6.2f);
        for (int b = 1; b < kBalls; ++b) gm->spawnBall(false, true);
        gm->launchBall();
        // Past the first round of every pooled effect and every buffer's growth.
        engine->stepFrames(1800);
    }
    void frame() { engine->step(1.0 / 60.0); }
};

template <class F>
double perFrameUs(int n, double& allocsPerFrame, F&& fn) {
    const long long before = twbench::allocations();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) fn();
    const auto t1 = std::chrono::steady_clock::now();
    allocsPerFrame = static_cast<double>(twbench::allocations() - before) / n;
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
}

void BM_BossFrame(benchmark::State& state) {
    Field f(kPlain, true, BossMovement::BreatheFromCenter);
    for (auto _ : state) f.frame();
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

void BM_FogFrame(benchmark::State& state) {
    Field f(kPlain, false, BossMovement::None);
    f.gm->showShadow();
    int n = 0;
    for (auto _ : state) {
        // A fresh fog every few seconds, so there is always some left to clear.
        if (++n % 300 == 0) f.gm->showShadow();
        f.frame();
    }
}
BENCHMARK(BM_FogFrame)->Unit(benchmark::kMicrosecond);

void bossHeadline() {
    constexpr int kFrames = 3000;
    double allocs = 0.0;
    {
        Field f(kPlain, true, BossMovement::BreatheFromCenter);
        const double us = perFrameUs(kFrames, allocs, [&] { f.frame(); });
        std::printf("match-frame-boss-us: %.1f us\n", us);
        std::printf("match-frame-boss-allocs: %.3f\n", allocs);
    }
    struct Named {
        BossMovement movement;
        const char* name;
    };
    constexpr Named kEach[] = {{BossMovement::AllRightLeft, "all-right-left"},   {BossMovement::AllUpDown, "all-up-down"},
                               {BossMovement::ColumnsRightLeft, "columns"},      {BossMovement::RandomUpDown, "random-up-down"},
                               {BossMovement::VerticalWave, "vertical-wave"},    {BossMovement::HorizontalWave, "horizontal-wave"},
                               {BossMovement::RotateAroundElements, "rotate"},   {BossMovement::None, "still"}};
    for (const Named& n : kEach) {
        // Turning needs element blocks to turn about; the others move plain blocks.
        const bool turning = n.movement == BossMovement::RotateAroundElements;
        Field f(turning ? std::span<const HexType>(kFiring) : std::span<const HexType>(kPlain), true, n.movement);
        const double us = perFrameUs(1000, allocs, [&] { f.frame(); });
        std::printf("match-frame-boss-%s-us: %.1f us (%.3f allocs)\n", n.name, us, allocs);
    }
    {
        Field f(kFiring, true, BossMovement::BreatheFromCenter);
        const double us = perFrameUs(kFrames, allocs, [&] { f.frame(); });
        std::printf("match-frame-boss-shots-us: %.1f us\n", us);
        std::printf("match-frame-boss-shots-allocs: %.3f\n", allocs);
    }
    std::fflush(stdout);
}

void fogHeadline() {
    Field f(kPlain, false, BossMovement::None);
    // Each window starts from a full fog; the fog is laid outside the timing (a Shadow death
    // lays it once, not every frame).
    constexpr int kWindows = 10, kWindow = 300;
    double us = 0.0, allocs = 0.0, windowAllocs = 0.0;
    int cleared = 0;
    for (int w = 0; w < kWindows; ++w) {
        f.gm->turnOffShadow();
        f.frame();
        f.gm->showShadow();
        const int full = f.gm->getShadowFogLayer()->tileCount();
        us += perFrameUs(kWindow, windowAllocs, [&] { f.frame(); });
        allocs += windowAllocs;
        cleared += full - f.gm->getShadowFogLayer()->tileCount();
    }
    std::printf("match-frame-fog-us: %.1f us\n", us / kWindows);
    std::printf("match-frame-fog-allocs: %.3f\n", allocs / kWindows);
    std::printf("match-fog-tiles-cleared: %.1f per second\n", static_cast<double>(cleared) / (kWindows * kWindow / 60.0));
    std::fflush(stdout);
}

void headline() {
    bossHeadline();
    fogHeadline();
}

}  // namespace

int main(int argc, char** argv) { return twbench::runAndPrintHeadline(argc, argv, headline); }
