// What a match holds in memory, headless at the default window's 540 x 960: the Fire level 5
// match opened through the master scene (its music, its fonts), five seconds in. Prints
// art-decoded-mb (decoded sprites, their drawn copies and the fonts' glyphs), audio-decoded-mb
// (effects and music made), frame-buffers-mb and the process's peak RSS (match-headless-rss-mb).
// A small table times building the whole match screen.
#include "BenchMain.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "scenes/Screens.h"
#include "shell/GenericDictionary.h"
#include "shell/MasterManager.h"
#include "shell/sound/GameSounds.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

double mb(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

double peakRssMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

struct Figures {
    double art = 0, audio = 0, frames = 0;
};

// Opens the match as the game does and plays five seconds of it.
Figures openMatch() {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "tarnwick-bench-memory";
    std::filesystem::remove_all(save);
    eng::files::setDataPath(TW_BENCH_DATA_DIR);
    eng::files::setPersistentDataPath(save.string());
    Figures f;
    {
        auto engine = std::make_unique<eng::Engine>();
        eng::RenderSystem& rs = eng::RenderSystem::addHeadless(*engine, 540, 960);
        tw::scenes::registerScreens(*engine, {"Game", tw::GenericDictionary::forLevel(5, tw::BiomeType::Fire)});
        if (engine->loadSceneNow(tw::scenes::kMasterScene)) {
            for (int i = 0; i < 300; ++i) {
                engine->step(1.0 / 60.0);
                // The music is made on a worker thread while the frames go on.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        f.art = mb(eng::SpriteLibrary::instance().decodedBytes() + rs.variantCache().bytes() + eng::Font::glyphBytes());
        f.audio = mb(tw::GameSounds::instance().musicBytes() + tw::GameSounds::instance().effectBytes());
        f.frames = mb(rs.frameBufferBytes());
    }
    std::filesystem::remove_all(save);
    return f;
}

void BM_OpenMatch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(openMatch());
}
BENCHMARK(BM_OpenMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, [] {
        const Figures f = openMatch();
        std::printf("art-decoded-mb: %.1f MB\n", f.art);
        std::printf("audio-decoded-mb: %.1f MB\n", f.audio);
        std::printf("frame-buffers-mb: %.1f MB\n", f.frames);
        std::printf("match-headless-rss-mb: %.1f MB\n", peakRssMb());
    });
}
