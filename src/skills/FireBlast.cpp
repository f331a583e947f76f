#include "skills/FireBlast.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "skills/ActorContacts.h"

namespace tw {

void FireBlast::start() { eng::destroy(&gameObject(), lifetime); }

void FireBlast::onTriggerEnter2D(eng::Collider2D& other) {
    if (spent_) return;
    Hex* block = touchedBlock(other.gameObject());
    if (!block) return;
    block->removeHealth(1);
    if (hasPassthrough) return;
    spent_ = true;
    eng::destroy(&gameObject());
}

}  // namespace tw
