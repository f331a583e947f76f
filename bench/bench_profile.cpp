// The profile's save and load. The game saves after every change, so one save of a large profile
// (all 60 levels scored with best times and skills, 20 paddles with full loadouts, every hint and
// conversation seen) must stay well under a frame. Prints profile-save-ms (serialise plus the
// atomic write, fsync included), profile-serialise-ms (the text alone) and profile-load-ms (read,
// parse and checks); profile-load-100k-ms reads a hand-edited save holding 100 000 level scores,
// as the game does at start-up (it must stay under half a second).
#include "BenchMain.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "profile/MasterPlayerData.h"
#include "profile/SaveFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace tw;

PlayerData largeProfile() {
    PlayerData p;
    p.coins = 123456;
    int skill = 0;
    auto nextSkill = [&] { return static_cast<PowerUps>(skill++ % 54); };
    for (auto& [biome, level] : p.levels) {
        for (int id = 1; id <= 10; ++id) {
            level.score.set(id, 1000 * id + 37);
            level.time.set(id, 30.f + static_cast<float>(id) * 7.3f);
            std::vector<PowerUps> best;
            for (int k = 0; k < 6; ++k) best.push_back(nextSkill());
            level.bestSkills.set(id, best);
        }
        level.score.set(-1, 4321);
        level.time.set(-1, 17.f);
    }
    for (auto& [biome, amount] : p.essences) amount = 999;
    for (int id = 0; id < 20; ++id) {
        PaddleData paddle;
        for (int k = 0; k < 18; ++k) paddle.skillAvailable.push_back(static_cast<PowerUps>((id + k * 3) % 54));
        paddle.runeIds.assign(paddle.skillAvailable.begin(), paddle.skillAvailable.begin() + 6);
        paddle.branchesPurchased = {static_cast<BiomeType>(id % 6), static_cast<BiomeType>((id + 1) % 6)};
        p.paddles.set(id, paddle);
    }
    p.activePaddle = 7;
    for (int i = 0; i < kHintCount; ++i) p.seenHints.push_back(static_cast<HintIds>(i));
    for (int i = 0; i < kConvoCount; ++i) p.seenConvo.push_back(static_cast<ConvoIds>(i));
    return p;
}

// An engine with the profile singleton on a save folder of its own, holding the large profile.
struct Bench {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnwick-bench-profile";
    std::unique_ptr<eng::Engine> engine;
    MasterPlayerData* profile = nullptr;

    Bench() {
        std::filesystem::remove_all(dir);
        eng::files::setPersistentDataPath(dir.string());
        eng::files::setDataPath(TW_BENCH_DATA_DIR);
        engine = std::make_unique<eng::Engine>();
        profile = &engine->createObject("MasterPlayerData").addComponent<MasterPlayerData>();
        profile->GetPlayerData() = largeProfile();
        profile->savePlayerDataAsync();
    }
    ~Bench() {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_ProfileSave(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.profile->savePlayerDataAsync());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileSerialise(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.profile->saveText());
}
BENCHMARK(BM_ProfileSerialise)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    Bench b;
    for (auto _ : state) benchmark::DoNotOptimize(b.profile->loadPlayerDataAsync());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

template <class F>
double medianMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The load of a save whose Fire results hold 100 000 level scores.
double load100kMs() {
    Bench b;
    PlayerData p;
    OrderedMap<int32_t, int32_t>& score = p.levels.find(BiomeType::Fire)->score;
    for (int32_t id = 2; id <= 100000; ++id) score.set(id, id * 3);
    if (!eng::files::writeAtomic(MasterPlayerData::saveFilePath(), SaveFile::toJson(p))) return -1.0;
    return medianMs(5, [&] {
        if (!b.profile->loadPlayerDataAsync() || b.profile->GetPlayerData().levels.find(BiomeType::Fire)->score.size() != 100000) {
            std::fprintf(stderr, "profile-load-100k: the save did not load whole\n");
        }
    });
}

void headline() {
    const double load100k = load100kMs();
    Bench b;
    const size_t bytes = b.profile->saveText().size();
    const double save = medianMs(200, [&] { b.profile->savePlayerDataAsync(); });
    const double serialise = medianMs(200, [&] { benchmark::DoNotOptimize(b.profile->saveText()); });
    const double load = medianMs(200, [&] { b.profile->loadPlayerDataAsync(); });
    std::printf("profile-save-ms: %.3f ms\n", save);
    std::printf("profile-serialise-ms: %.3f ms\n", serialise);
    std::printf("profile-load-ms: %.3f ms\n", load);
    std::printf("profile-file-bytes: %zu bytes\n", bytes);
    std::printf("profile-load-100k-ms: %.1f ms\n", load100k);
    std::fflush(stdout);
}

}  // namespace

// The load logs the whole file each time, as the game does; the helper keeps it off the console.
int main(int argc, char** argv) {
    return twbench::runAndPrintHeadline(argc, argv, headline);
}
