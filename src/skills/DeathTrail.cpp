/*
 * Starts a hide timer each time the trail's object is enabled, and takes 1 health from each living
 * block that enters the trigger area. Showing the trail is therefore just a matter of activating
 * its object.
 */
#include "skills/DeathTrail.h"

#include "blocks/Hex.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "skills/ActorContacts.h"

namespace tw {

void DeathTrail::onEnable() { startCoroutine(hideLater()); }

eng::Routine DeathTrail::hideLater() {
    co_await eng::WaitForSeconds{showSeconds};
    gameObject().setActive(false);
}

void DeathTrail::onTriggerEnter2D(eng::Collider2D& other) {
    if (Hex* block = touchedBlock(other.gameObject())) block->removeHealth(1);
}

}  // namespace tw
