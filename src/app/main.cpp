// Entry point: parses the command line and runs the chosen command (play when none is given).
#include "app/Commands.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/platform/Memory.h"
#include "sim/ScratchFolder.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <utility>

namespace tw::app {

void applyCommonOptions(const CommonOptions& o) {
    if (!o.dataDir.empty()) eng::files::setDataPath(o.dataDir);
    if (!o.saveDir.empty()) eng::files::setPersistentDataPath(o.saveDir);
    eng::log::setConsoleLevel(o.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
}

}  // namespace tw::app

int main(int argc, char** argv) {
    using namespace tw::app;
    eng::memory::configure();
    CLI::App app{"Tarnwick " TW_VERSION ": a brick-breaker on a hex grid"};
    app.set_version_flag("--version", "tarnwick " TW_VERSION);
    app.require_subcommand(0, 1);
    app.fallthrough();

    CommonOptions common;
    CLI::Option* dataDir =
        app.add_option("--data-dir", common.dataDir, "Folder of the packed game data (default: data/ beside the binary)");
    CLI::Option* saveDir =
        app.add_option("--save-dir", common.saveDir, "Folder for the save file and preferences (default: the user data folder)");
    app.add_flag("--verbose", common.verbose, "Show every line of the log on the console, not only warnings and errors");

    std::vector<Command> commands = allCommands();
    std::vector<CLI::App*> subs;
    for (auto& c : commands) {
        CLI::App* sub = app.add_subcommand(c.name, c.summary);
        if (c.setup) c.setup(*sub);
        subs.push_back(sub);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        std::fprintf(stderr, "Run 'tarnwick --help' for the commands and their options.\n");
        return 2;
    }

    // An empty folder would silently mean the default one: the player's own save, for a test
    // that meant a folder of its own.
    const std::pair<const CLI::Option*, const std::string*> folders[] = {{dataDir, &common.dataDir},
                                                                         {saveDir, &common.saveDir}};
    for (const auto& [option, value] : folders) {
        if (option->count() > 0 && value->empty()) {
            std::fprintf(stderr, "tarnwick: %s needs a folder (got an empty name)\n", option->get_name().c_str());
            return 2;
        }
    }

    // What a killed tool run left in the temporary folder (a screenshot's holds a copy of the save).
    tw::sim::ScratchFolder::removeLeftovers();

    for (size_t i = 0; i < commands.size(); ++i) {
        if (subs[i]->parsed()) return commands[i].run(common);
    }
    // No command: play.
    for (auto& c : commands) {
        if (c.name == "play") return c.run(common);
    }
    return 0;
}
