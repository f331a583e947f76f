// Start-up: from the start of the program to the first frame in which the main menu shows,
// headless at 1080 x 1920, with a fresh save folder (so the profile is created, as on a first
// launch). Each run is a fresh process, since the art, the fonts and the synthesised sound are
// loaded once per process. Prints startup-ms (the median of the runs) and startup-max-ms.
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "shell/TransitionOverlay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;

// One start-up in this process; the milliseconds it took, or -1.
double startOnce(clock_type::time_point t0) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::log::setConsoleEnabled(false);
    const std::filesystem::path save = std::filesystem::temp_directory_path() / ("tarnwick-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(save);
    eng::files::setDataPath(TW_BENCH_DATA_DIR);
    eng::files::setPersistentDataPath(save.string());
    double ms = -1.0;
    {
        auto engine = std::make_unique<eng::Engine>();
        eng::RenderSystem::addHeadless(*engine, 1080, 1920);
        tw::scenes::registerScreens(*engine);
        if (engine->loadSceneNow(tw::scenes::kMasterScene)) {
            for (int frame = 0; frame < 600; ++frame) {
                engine->step(1.0 / 60.0);
                tw::MasterManager* m = tw::MasterManager::instance();
                const tw::TransitionOverlay* cover = m ? m->transitionAnim.get() : nullptr;
                // The menu is built and the cover has begun to lift: the menu is on screen.
                if (engine->getSceneByName("MainMenu") && (!cover || cover->coverage() < 1.f)) {
                    ms = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
                    break;
                }
            }
        }
    }
    std::filesystem::remove_all(save);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const auto t0 = clock_type::now();
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        const double ms = startOnce(t0);
        std::printf("%.3f\n", ms);
        return ms < 0 ? 1 : 0;
    }
    constexpr int kRuns = 5;
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            execl("/proc/self/exe", argv[0], "--child", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[64] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "bench_startup: run %d did not reach the main menu\n", i + 1);
            return 1;
        }
        runs.push_back(std::atof(buf));
    }
    std::sort(runs.begin(), runs.end());
    std::printf("startup-ms: %.0f ms\n", runs[runs.size() / 2]);
    std::printf("startup-max-ms: %.0f ms\n", runs.back());
    return 0;
}
