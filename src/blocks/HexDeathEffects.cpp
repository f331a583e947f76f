#include "blocks/HexDeathEffects.h"

#include "blocks/Hex.h"

namespace tw::HexDeathEffects {

bool hasEffect(HexType type) {
    return type == HexType::Earth || type == HexType::Fire || type == HexType::Water || type == HexType::Shadow;
}

eng::GameObject* spawn(Hex& block) {
    // The effect behaviours (EarthDeathEffect with the block's bounce material and sprite,
    // FireDeathEffect, WaterDeathEffect with lastBallToContact and waterSpinSound,
    // ShadowDeathEffect with a 0.5 s delay) are made here; until they exist no object is left.
    (void)block;
    return nullptr;
}

}  // namespace tw::HexDeathEffects
