// A private folder under the system's temporary folder for a tool run (sim, replay, screenshot):
// what the run writes there (analytics lines, a screenshot's copy of the save) stays out of the
// player's own folder and goes when the run ends. A run that is killed cannot remove its folder,
// so every start of the program removes the folders of runs that are gone (removeLeftovers):
// each run holds a lock on a file in its folder for as long as it lives, and the lock dies with it.
#pragma once

#include <string>
#include <string_view>

namespace tw::sim {

class ScratchFolder {
public:
    static constexpr std::string_view kSimPrefix = "tarnwick-sim-";
    static constexpr std::string_view kScreenshotPrefix = "tarnwick-screenshot-";

    // Makes a fresh folder <prefix>XXXXXX and points the engine's persistent folder at it; does
    // nothing when it cannot be made (the run then uses the usual one).
    explicit ScratchFolder(std::string_view prefix = kSimPrefix);
    // Removes the folder with what is in it.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

    // Removes every scratch folder (of both kinds) under the temporary folder whose run has
    // ended; a live run's folder is left alone. How many went.
    static int removeLeftovers();

private:
    std::string path_;
    int lockFd_ = -1;
};

}  // namespace tw::sim
