// Saves that survive being killed: a child process starts as the game does (it loads the profile
// and the stored preferences of the folder) and then writes one new profile and one new set of
// preferences after another, as fast as it can, through the game's own save paths; the parent
// kills it with SIGKILL at a random moment of that loop. After each kill both files must read back
// as exactly the version before the write in flight or the one it was writing, and the folder may
// hold nothing but the two files and at most one temporary file each: no copy kept aside (the
// child's start found nothing wrong), nothing piling up.
//   save_kill TRIALS [--seed S] [--background]
// prints save-kill-trials, save-kill-torn (trials with any of that wrong) and save-kill-mid-write
// (trials whose kill landed while a write was in flight); exit 1 when torn. With --background the
// child saves as the window's loop does, through the save writer's thread: a save is in flight
// from its hand-over until the wait for the writer returns.
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SaveWriter.h"
#include "profile/MasterPlayerData.h"
#include "profile/SaveFile.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tw::BiomeType;
using tw::PlayerData;

namespace {

// What the child has written, in memory both processes share: the version of each file being
// written now, and the last one whose write returned.
struct Progress {
    std::atomic<int64_t> profileInFlight{-1}, profileDone{-1};
    std::atomic<int64_t> prefsInFlight{-1}, prefsDone{-1};
};

// Version k of the profile: its size changes with k, so a torn file cannot pass for a whole one.
PlayerData profileFor(int64_t k) {
    PlayerData p;
    p.coins = static_cast<int32_t>(k);
    p.lastLevelIdPlayed = static_cast<int32_t>(k % 10) + 1;
    tw::LevelScoreData& fire = p.levels[BiomeType::Fire];
    for (int32_t level = 1; level <= static_cast<int32_t>(k % 10) + 1; ++level) {
        fire.score.set(level, static_cast<int32_t>(k * 10 + level));
        fire.time.set(level, 30.f + static_cast<float>(level) + static_cast<float>(k % 7) * 0.25f);
    }
    for (int h = 0; h < static_cast<int>(k % 12); ++h) p.seenHints.push_back(static_cast<tw::HintIds>(h));
    return p;
}

void setPrefsFor(int64_t k) {
    eng::prefs::setInt("version", static_cast<int>(k));
    eng::prefs::setFloat("musicVolume", static_cast<float>(k % 100) / 100.f);
    eng::prefs::setString("padding", std::string(static_cast<size_t>(k % 300), 'x'));
}

// The child: the game's start on the folder, then saves until it is killed.
[[noreturn]] void writeForever(const std::string& folder, Progress& progress, int64_t first, bool background) {
    eng::log::setConsoleEnabled(false);
    eng::files::setPersistentDataPath(folder);
    eng::Engine engine;
    auto& profile = eng::createObject("MasterPlayerData").addComponent<tw::MasterPlayerData>();
    eng::files::setSavesInBackground(background);
    for (int64_t k = first;; ++k) {
        progress.profileInFlight = k;
        profile.GetPlayerData() = profileFor(k);
        profile.savePlayerDataAsync();
        if (!background) progress.profileDone = k;
        progress.prefsInFlight = k;
        setPrefsFor(k);
        eng::prefs::save();
        if (background) {
            // Both handed over: on the disk once the writer is done with them.
            eng::files::finishSaves();
            progress.profileDone = k;
        }
        progress.prefsDone = k;
    }
}

// What is wrong with the folder after a kill, or empty.
std::string checkFolder(const std::string& folder, const Progress& p) {
    const std::string savePath = folder + std::string(tw::MasterPlayerData::kSaveFileName);
    const std::string prefsPath = folder + "/prefs.json";

    // The profile: the version written last or the one in flight, exactly.
    const std::optional<std::string> saveText = eng::files::readText(savePath);
    if (!saveText) return "the save file is missing";
    const tw::SaveFile::ReadResult read = tw::SaveFile::read(*saveText);
    if (!read.data) return "the save file does not read: " + read.error;
    if (!read.problems.empty()) return "the save file needed repairs: " + read.problems.front();
    const int64_t done = p.profileDone, inFlight = p.profileInFlight;
    if (!(*read.data == profileFor(done)) && !(*read.data == profileFor(inFlight))) {
        return "the save file holds coins " + std::to_string(read.data->coins) + ", neither version " + std::to_string(done) +
               " nor " + std::to_string(inFlight);
    }

    // The preferences: likewise (none yet is fine before the first write returned).
    const std::optional<std::string> prefsText = eng::files::readText(prefsPath);
    if (!prefsText) {
        if (p.prefsDone >= 0) return "the preferences file is missing";
    } else {
        try {
            const nlohmann::json j = nlohmann::json::parse(*prefsText);
            const int64_t v = j.at("version").get<int64_t>();
            if (v != p.prefsDone && v != p.prefsInFlight) return "the preferences hold version " + std::to_string(v);
            if (j.at("padding").get<std::string>() != std::string(static_cast<size_t>(v % 300), 'x')) {
                return "the preferences' text of version " + std::to_string(v) + " is not whole";
            }
        } catch (const std::exception& e) {
            return std::string("the preferences do not read: ") + e.what();
        }
    }

    // Nothing else: at most the temporary file of the write in flight beside each.
    int temporaries = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name == "playerData.json" || name == "prefs.json") continue;
        if (name == "playerData.json.tmp" || name == "prefs.json.tmp") {
            ++temporaries;
            continue;
        }
        return "the folder holds " + name;
    }
    if (temporaries > 2) return "temporary files pile up";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    bool background = false, usable = argc >= 2 && std::atoi(argv[1]) >= 1;
    unsigned seed = 1u;
    for (int i = 2; usable && i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--background") {
            background = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else {
            usable = false;
        }
    }
    if (!usable) {
        std::fprintf(stderr, "usage: save_kill TRIALS [--seed S] [--background]\n");
        return 2;
    }
    const int trials = std::atoi(argv[1]);
    std::mt19937 rng(seed);

    const fs::path folder = fs::temp_directory_path() / ("tarnwick-save-kill-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("save_kill: mmap");
        return 1;
    }
    Progress& progress = *new (shared) Progress();

    int torn = 0, midWrite = 0;
    int64_t next = 0;
    for (int t = 0; t < trials; ++t) {
        progress.profileInFlight = progress.profileDone = progress.prefsInFlight = progress.prefsDone = -1;
        const int64_t first = next;
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("save_kill: fork");
            return 1;
        }
        if (child == 0) writeForever(folder.string(), progress, first, background);

        // Once the child is in its loop (its start read the files), a random moment of it.
        const auto started = std::chrono::steady_clock::now();
        while (progress.prefsDone < first && std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        midWrite += progress.profileInFlight != progress.profileDone || progress.prefsInFlight != progress.prefsDone;
        std::string wrong;
        if (progress.prefsDone < first) {
            wrong = "the child never got to its saves";
        } else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            wrong = "the child ended by itself (status " + std::to_string(status) + ")";
        } else {
            wrong = checkFolder(folder.string(), progress);
        }
        if (!wrong.empty()) {
            ++torn;
            if (torn <= 10) std::fprintf(stderr, "save_kill: trial %d: %s\n", t + 1, wrong.c_str());
        }
        next = std::max<int64_t>(progress.profileInFlight, progress.prefsInFlight) + 1;
    }

    std::error_code ec;
    fs::remove_all(folder, ec);
    std::printf("save-kill-trials: %d\nsave-kill-torn: %d\nsave-kill-mid-write: %d\n", trials, torn, midWrite);
    return torn == 0 ? 0 : 1;
}
