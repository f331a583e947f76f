// The Shadow block's death: after a moment the shadow fog falls over the field.
#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/MasterEffectsSound.h"

namespace tw {

void ShadowDeathEffect::start() { invoke([this] { shadowDeath(); }, seconds); }

void ShadowDeathEffect::shadowDeath() {
    MatchLink* match = MatchLink::current();
    if (match && !match->hasSkill(PowerUps::ShadowDisableShadow)) {
        match->showShadow();
        MasterEffectsSound::play(fogSound);
    }
    // Its work is done; its cloud goes with it.
    eng::destroy(&gameObject());
}

}  // namespace tw
