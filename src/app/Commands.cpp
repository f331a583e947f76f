#include "app/Commands.h"

namespace tw::app {

Command playCommand();
Command validateCommand();
Command profileCommand();
Command screenshotCommand();

std::vector<Command> allCommands() {
    return {playCommand(), validateCommand(), profileCommand(), screenshotCommand()};
}

}  // namespace tw::app
