/*
 * Turns a game event at a 3D point into one coloured burst, using only the point's x and y. The
 * static calls emit nothing without an instance, but a shake is still requested.
 */
#include "blocks/Sparks.h"

#include "blocks/ElementFeel.h"
#include "engine/render/ParticleSystem.h"
#include "shell/ScreenShake.h"

namespace tw {

void Sparks::burst(eng::Vector2 at, eng::Color color, int count, float speedScale) {
    if (eng::ParticleSystem* p = system.get()) p->emitAt(at, count, color, speedScale);
}

void Sparks::burstAt(eng::Vector3 at, BiomeType element, bool big) {
    // Small is 9 sparks at normal speed, big is 26 at 1.6 times.
    if (Sparks* s = instance()) s->burst(at.xy(), elementFeel(element).sparks, big ? kBigBurst : kSmallBurst, big ? 1.6f : 1.f);
}

void Sparks::blockDeath(eng::Vector3 at, BiomeType element, bool big) {
    burstAt(at, element, big);
    if (big) ScreenShake::shake(ScreenShake::kBigHit);
}

void Sparks::explosion(eng::Vector3 at, BiomeType element, float shake) {
    if (Sparks* s = instance()) s->burst(at.xy(), elementFeel(element).sparks, kBigBurst, 1.8f);
    ScreenShake::shake(shake);
}

}  // namespace tw
