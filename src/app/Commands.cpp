#include "app/Commands.h"

namespace tw::app {

Command playCommand();

std::vector<Command> allCommands() {
    return {playCommand()};
}

}  // namespace tw::app
