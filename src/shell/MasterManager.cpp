#include "shell/MasterManager.h"
