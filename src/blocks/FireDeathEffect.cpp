// The Fire block's death: a fuse, then one burst that hurts the ring (or two rings) around it.
#include "blocks/EffectFlash.h"
#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"
#include "blocks/Sparks.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/MasterEffectsSound.h"

namespace tw {

namespace {
// The burst's picture (3 world units across at scale 1) grows to cover the cells it hurt: the
// dead block's and every ring's, (2 rings + 1) cell spacings across.
constexpr float kBlastPictureSpan = 3.f;
constexpr float kBlastSeconds = 0.45f;
}  // namespace

void FireDeathEffect::start() { invoke([this] { ExplodeDelayed(); }, kDeathEffectNumbers.fireDelay); }

void FireDeathEffect::ExplodeDelayed() {
    // The cell under the effect's own place: the grid's cell there, wherever the grid stands.
    const eng::Vector3 here = transform().position();
    const eng::Vector3Int cell = Hex::cellPosFromWorld(here);
    const bool bigger = paddleHas(PowerUps::FireExplosionUp);
    HexRingBuffer<eng::Vector3> near, far;
    Hex::getHexRingInWorldPos(cell, 1, near);
    if (bigger) Hex::getHexRingInWorldPos(cell, 2, far);

    const float scale = (bigger ? 5.f : 3.f) * Hex::getGridScaleMag() / kBlastPictureSpan;
    EffectFlash::show({blastSprite, eng::Color::white(), 0.35f * scale, scale, kBlastSeconds, 2}, here);
    MasterEffectsSound::play(explosionSound);
    // Sparks fly and the screen shakes (a chain's blasts add up to the shake's ceiling).
    Sparks::explosion(here, BiomeType::Fire, bigger ? ScreenShake::kExplosion : 0.8f * ScreenShake::kExplosion);

    for (const eng::Vector3& p : near) ExplodeCell(p);
    for (const eng::Vector3& p : far) ExplodeCell(p);
    eng::destroy(&gameObject());
}

void FireDeathEffect::ExplodeCell(eng::Vector3 worldPos) {
    if (Hex* h = Hex::getHexAt(worldPos)) h->removeHealth(kDeathEffectNumbers.fireDamage);
}

}  // namespace tw
