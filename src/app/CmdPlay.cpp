// `tarnwick play`: the game itself. Until the window exists it prints what the binary offers.
#include "app/Commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tw::app {

Command playCommand() {
    return {"play", "Play the game (the default command)", nullptr, [](const CommonOptions& o) {
                applyCommonOptions(o);
                std::printf("Tarnwick %s\n", TW_VERSION);
                std::printf("The game window is not built yet. Commands so far:\n");
                for (auto& c : allCommands()) std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
                return 0;
            }};
}

}  // namespace tw::app
