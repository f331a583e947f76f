#include "app/Commands.h"

namespace tw::app {

Command playCommand();
Command profileCommand();
Command screenshotCommand();

std::vector<Command> allCommands() {
    return {playCommand(), profileCommand(), screenshotCommand()};
}

}  // namespace tw::app
