#include "app/Commands.h"

namespace tw::app {

Command playCommand();
Command profileCommand();

std::vector<Command> allCommands() {
    return {playCommand(), profileCommand()};
}

}  // namespace tw::app
