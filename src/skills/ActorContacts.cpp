/*
 * Resolves a touched object to its block by label first and component second, giving null for a
 * block that is already dying.
 */
#include "skills/ActorContacts.h"

#include "blocks/Hex.h"
#include "engine/GameObject.h"

namespace tw {

Hex* touchedBlock(eng::GameObject& g) {
    if (g.label != "Hex") return nullptr;
    Hex* h = g.getComponent<Hex>();
    return h && !h->isDying() ? h : nullptr;
}

}  // namespace tw
