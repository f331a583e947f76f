// The command line: each tool command lives in a file of its own and registers itself here.
#pragma once

#include "core/DataTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tw::app {

// Options every command accepts.
struct CommonOptions {
    std::string dataDir;
    std::string saveDir;
    // Shows the log's information lines on the console too.
    bool verbose = false;
};

// A registered command: its CLI11 subcommand is set up by `setup`, and `run` is called when the
// user chose it. run returns the process exit code (0 ok, 1 runtime failure, 2 bad input).
struct Command {
    std::string name;
    std::string summary;
    std::function<void(CLI::App& sub)> setup;
    std::function<int(const CommonOptions&)> run;
};

// Every command of the program, in the order the help lists them.
std::vector<Command> allCommands();

// Reads a level argument "Fire:3" (biome name, colon, level id; -1 is a generated level); false
// when either part does not parse.
bool parseLevelArg(const std::string& text, int& levelId, DataTypes::BiomeType& biome);

// Applies --data-dir and --save-dir to the engine's folders and --verbose to the console.
void applyCommonOptions(const CommonOptions& o);

// The exit code for a file named on the command line that could not be used: 2 when nothing is
// at the path (a wrong name is a bad argument), 1 when something there cannot be used (a broken
// file, a folder, a FIFO, one too large).
int fileExitCode(const std::string& path);

}  // namespace tw::app
