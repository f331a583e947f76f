/*
 * Gathers the program's commands into one list and gives them two shared helpers, one reading a
 * level argument and one choosing the exit code for an unusable file.
 */
#include "app/Commands.h"

#include "engine/Files.h"

#include <cstdio>

namespace tw::app {

bool parseLevelArg(const std::string& text, int& levelId, BiomeType& biome) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::optional<BiomeType> b = enumFromName<BiomeType>(text.substr(0, colon));
    const std::string idText = text.substr(colon + 1);
    int id = 0;
    // Printing the number back refuses what sscanf lets through: "3x" and "03" both read as 3, yet
    // neither equals "3". The outputs are untouched on failure.
    if (!b || idText.empty() || std::sscanf(idText.c_str(), "%d", &id) != 1 || std::to_string(id) != idText) return false;
    levelId = id;
    biome = *b;
    return true;
}

int fileExitCode(const std::string& path) { return eng::files::present(path) ? 1 : 2; }

Command playCommand();
Command validateCommand();
Command profileCommand();
Command screenshotCommand();
Command simCommand();
Command replayCommand();

std::vector<Command> allCommands() {
    return {playCommand(), simCommand(), validateCommand(), profileCommand(), screenshotCommand(), replayCommand()};
}

}  // namespace tw::app
