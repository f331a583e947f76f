// Whole bot matches of generated levels, headless, as `tarnwick sim --level -1` plays them: the
// real Game screen, the bot's synthesised touches, fixed 1/60 s frames, nothing drawn.
// Prints sim-speedup (game seconds simulated per wall second, one core) and sim-frame-us.
#include "BenchMain.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "sim/MatchSession.h"
#include "sim/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using tw::BiomeType;

tw::sim::SimRequest generated(BiomeType biome, uint32_t seed) {
    tw::sim::SimRequest rq;
    rq.biome = biome;
    rq.levelId = -1;
    rq.seed = seed;
    rq.maxSeconds = 900.0;
    return rq;
}

// As sim --runs does, every match of this program shares one cache store: the art is loaded once.
const std::shared_ptr<eng::ContextStore>& caches() {
    static const auto store = std::make_shared<eng::ContextStore>();
    return store;
}

void BM_GeneratedMatch(benchmark::State& state) {
    eng::files::setDataPath(TW_BENCH_DATA_DIR);
    uint32_t seed = 1;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        std::string error;
        auto r = tw::sim::MatchSession::runBot(generated(BiomeType::Fire, seed++), error, caches());
        if (r) gameSeconds += r->gameSeconds;
        benchmark::DoNotOptimize(r);
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GeneratedMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// One generated level of each biome and a few seeds: the figure the issue asks for.
void headline() {
    eng::files::setDataPath(TW_BENCH_DATA_DIR);
    double game = 0.0, wall = 0.0;
    int64_t frames = 0;
    int won = 0, runs = 0;
    for (BiomeType b : tw::kElementBiomes) {
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            std::string error;
            const auto t0 = std::chrono::steady_clock::now();
            const auto r = tw::sim::MatchSession::runBot(generated(b, seed), error, caches());
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (!r) continue;
            game += r->gameSeconds;
            frames += r->frames;
            won += r->result == "won";
            ++runs;
        }
    }
    std::printf("sim-speedup: %.0f x\n", wall > 0.0 ? game / wall : 0.0);
    std::printf("sim-frame-us: %.1f us\n", frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0.0);
    std::printf("sim-generated-won: %d of %d (%.0f game seconds)\n", won, runs, game);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    eng::log::setConsoleEnabled(false);
    const tw::sim::ScratchFolder scratch;
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
