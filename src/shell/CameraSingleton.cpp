/*
 * Compares objects before switching off, so the master camera's own object stays on.
 */
#include "shell/CameraSingleton.h"

#include "engine/GameObject.h"
#include "shell/MasterManager.h"

namespace tw {

void CameraSingleton::start() {
    eng::Camera* master = MasterManager::masterCamera.get();
    if (master && &master->gameObject() != &gameObject()) gameObject().setActive(false);
}

}  // namespace tw
