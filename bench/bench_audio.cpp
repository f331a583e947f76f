// The mixer and the synthesised sound. Prints audio-mix-us (one 1024-frame block with 16 voices
// playing, the work of one audio callback), audio-effects-ms (making every effect) and
// audio-piece-ms (making one music piece, intro and loop, the slowest of the eight).
#include "BenchMain.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "shell/sound/GameSounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Mixer {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::Audio& audio = engine->addSystem<eng::Audio>(eng::Audio::Device::Manual);
    std::vector<float> out = std::vector<float>(2048);
    Mixer() {
        std::vector<float> tone(eng::Audio::kFrequency * 10);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(i % 100) / 400.f;
        auto clip = eng::makeClip("tone", tone);
        for (int i = 0; i < 16; ++i) audio.startVoice(clip, 0, 0.5f, 0.f, true, 1);
    }
};

void BM_Mix1024(benchmark::State& state) {
    Mixer m;
    for (auto _ : state) {
        m.audio.mix(m.out.data(), 1024);
        benchmark::DoNotOptimize(m.out.data());
    }
}
BENCHMARK(BM_Mix1024)->Unit(benchmark::kMicrosecond);

double ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void headline() {
    {
        Mixer m;
        constexpr int kBlocks = 2000;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocks; ++i) m.audio.mix(m.out.data(), 1024);
        const auto t1 = std::chrono::steady_clock::now();
        std::printf("audio-mix-us: %.1f us\n", ms(t0, t1) * 1000.0 / kBlocks);
    }
    // The library lives in an engine's cache store; this engine's is new, so it is made here.
    eng::Engine engine;
    const auto t0 = std::chrono::steady_clock::now();
    const auto& lib = tw::GameSounds::instance();
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("audio-effects-ms: %.1f ms\n", ms(t0, t1));
    double slowest = 0.0, total = 0.0;
    for (int t = 0; t < tw::kMusicThemes; ++t) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(lib.piece(static_cast<tw::MusicTheme>(t)).loop());
        const auto b = std::chrono::steady_clock::now();
        slowest = std::max(slowest, ms(a, b));
        total += ms(a, b);
    }
    std::printf("audio-piece-ms: %.1f ms\n", slowest);
    std::printf("audio-all-pieces-ms: %.1f ms\n", total);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
