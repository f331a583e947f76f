// The match's sparks: one particle system for every burst on the field, each burst in a colour of
// its own (ParticleSystem::emitAt), so a block breaking costs a few particles and no new object.
// A block's death bursts into sparks of its element; a big death (a big hit, an explosion) bursts
// larger and faster and shakes the screen. The element death effects call explosion() for theirs,
// the skills' actors burstAt() where they strike.
//
//   Sparks::explosion(transform().position(), BiomeType::Fire);
#pragma once

#include "core/DataTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "shell/ScreenShake.h"

namespace eng {
class ParticleSystem;
}

namespace tw {

class Sparks : public eng::Singleton<Sparks> {
public:
    // Scene setting: the particle system the bursts are drawn by.
    eng::Ref<eng::ParticleSystem> system;

    // Sparks per burst.
    static constexpr int kSmallBurst = 9;
    static constexpr int kBigBurst = 26;

    // Sparks of an element at a point (a blast spending itself on a block), larger when big.
    static void burstAt(eng::Vector3 at, BiomeType element, bool big);
    // A block of that element died at a point; big: by a big hit (the screen shakes too).
    static void blockDeath(eng::Vector3 at, BiomeType element, bool big);
    // An explosion at a point: a big burst of the element's sparks and a shake of the given strength.
    static void explosion(eng::Vector3 at, BiomeType element, float shake = ScreenShake::kExplosion);

    // Emits one burst (nothing when the system is missing).
    void burst(eng::Vector2 at, eng::Color color, int count, float speedScale);
};

}  // namespace tw
