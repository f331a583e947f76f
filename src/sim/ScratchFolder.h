// A private persistent folder for headless tool runs (sim, replay): what the match writes there
// (analytics lines) stays out of the player's own folder, and goes when the run ends.
#pragma once

#include <string>

namespace tw::sim {

class ScratchFolder {
public:
    // Makes a fresh folder under the system's temporary folder and points the engine's
    // persistent folder at it; does nothing when it cannot be made (the run then uses the usual one).
    ScratchFolder();
    // Removes the folder with what is in it.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tw::sim
