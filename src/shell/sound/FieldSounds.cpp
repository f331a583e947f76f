// The playfield's effects: what the element blocks' deaths and the boss's shots sound like.
#include "shell/sound/GameSounds.h"

#include "engine/audio/Synth.h"

namespace tw {

using eng::synth::Effect;
using eng::synth::Wave;

// The constructor calls this once, after it has listed its own effects, so these six come last in
// effects(). Each clip is built in its own scope from fresh Effects, and fields left unset keep
// the defaults of Effect. A second call would replace the clips but append their names to all_
// again.
void GameSounds::makeFieldEffects() {
    namespace sy = eng::synth;
    {
        // A deep boom under a crackling blast: one explosion, however many blocks it hurts.
        Effect blast;
        blast.wave = Wave::Noise;
        blast.lowpassHz = 5000.f;
        blast.lowpassSweep = -3.5f;
        blast.attack = 0.002f;
        blast.sustain = 0.06f;
        blast.punch = 0.6f;
        blast.decay = 0.45f;
        blast.volume = 0.5f;
        // The blast and the crackle are both noise, so each has its own seed and the two layers of
        // this clip do not run through the same random sequence.
        blast.seed = 31;
        Effect boom;
        boom.wave = Wave::Sine;
        boom.frequency = 120.f;
        boom.slide = -2.5f;
        boom.attack = 0.002f;
        boom.sustain = 0.08f;
        boom.decay = 0.4f;
        boom.volume = 0.8f;
        Effect crackle;
        crackle.wave = Wave::Noise;
        crackle.highpassHz = 2500.f;
        crackle.attack = 0.001f;
        crackle.sustain = 0.01f;
        crackle.decay = 0.05f;
        crackle.volume = 0.25f;
        crackle.seed = 37;
        // The first number of each pair is where that layer starts. A crackle's attack, sustain
        // and decay add up to 0.061, so the one at 0.09 is over by about 0.151 and the one at 0.17
        // is heard as a second pop, both inside the blast's longer tail. The blast and boom start
        // together at volumes 0.5 and 0.8, which may add up past full scale; effectClip then
        // scales the finished mix, keeping the balance between layers.
        fireExplosion_ = effectClip("Fire explosion", sy::layer({{0.f, sy::render(blast)},
                                                               {0.f, sy::render(boom)},
                                                               {0.09f, sy::render(crackle)},
                                                               {0.17f, sy::render(crackle)}}));
    }
    {
        // Stone grinding loose: a low rumble with a knock at its start.
        Effect rumble;
        rumble.wave = Wave::Noise;
        rumble.lowpassHz = 450.f;
        rumble.lowpassSweep = -1.f;
        rumble.attack = 0.01f;
        rumble.sustain = 0.2f;
        rumble.decay = 0.4f;
        rumble.volume = 0.7f;
        rumble.seed = 41;
        Effect knock;
        knock.wave = Wave::Triangle;
        knock.frequency = 90.f;
        knock.slide = -2.f;
        knock.noiseMix = 0.3f;
        knock.attack = 0.001f;
        knock.sustain = 0.03f;
        knock.decay = 0.25f;
        knock.volume = 0.7f;
        // The rumble starts 0.02 late and has the slower attack, so the knock's sharp start is
        // heard before the noise can cover it.
        earthRumble_ = effectClip("Earth rumble", sy::layer({{0.f, sy::render(knock)}, {0.02f, sy::render(rumble)}}));
    }
    {
        // A splash and a rising bubble as the ball leaves the whirl.
        Effect splash;
        splash.wave = Wave::Noise;
        splash.highpassHz = 900.f;
        splash.lowpassHz = 7000.f;
        splash.lowpassSweep = -2.f;
        splash.attack = 0.003f;
        splash.sustain = 0.03f;
        splash.decay = 0.22f;
        splash.volume = 0.35f;
        splash.seed = 43;
        Effect bubble;
        bubble.wave = Wave::Sine;
        bubble.frequency = 420.f;
        bubble.slide = 3.f;
        bubble.attack = 0.002f;
        bubble.sustain = 0.03f;
        bubble.decay = 0.12f;
        bubble.volume = 0.35f;
        // The bubble's envelope adds up to 0.152 against 0.253 for the splash, so it ends within
        // the splash's tail although it starts 0.01 later.
        waterRelease_ = effectClip("Water release", sy::layer({{0.f, sy::render(splash)}, {0.01f, sy::render(bubble)}}));
    }
    {
        // The fog falling: a long dark whoosh over a sinking, wavering tone.
        Effect whoosh;
        whoosh.wave = Wave::Noise;
        whoosh.lowpassHz = 1800.f;
        whoosh.lowpassSweep = -1.5f;
        whoosh.attack = 0.12f;
        whoosh.sustain = 0.25f;
        whoosh.decay = 0.5f;
        whoosh.volume = 0.45f;
        whoosh.seed = 47;
        Effect low;
        low.wave = Wave::Triangle;
        low.frequency = 220.f;
        low.slide = -1.2f;
        low.vibratoDepth = 0.04f;
        low.vibratoRate = 6.f;
        low.attack = 0.08f;
        low.sustain = 0.3f;
        low.decay = 0.45f;
        low.volume = 0.35f;
        // The tone's delay and attack are matched to the whoosh: it peaks at 0.05 + 0.08 = 0.13,
        // just after the whoosh at 0.12, and they end at about 0.88 and 0.87. Changing one
        // envelope alone pulls the two apart.
        shadowFall_ = effectClip("Shadow fog", sy::layer({{0.f, sy::render(whoosh)}, {0.05f, sy::render(low)}}));
    }
    {
        // The boss's shot leaving: a short falling zap.
        Effect zap;
        zap.wave = Wave::Square;
        zap.duty = 0.3f;
        zap.frequency = 1400.f;
        zap.slide = -4.f;
        zap.vibratoDepth = 0.05f;
        zap.vibratoRate = 45.f;
        zap.lowpassHz = 4500.f;
        zap.attack = 0.001f;
        zap.sustain = 0.02f;
        zap.decay = 0.12f;
        zap.volume = 0.18f;
        stunShot_ = effectClip("Stun shot", sy::render(zap));
        // And striking the paddle: an electric buzz that says the paddle is dazed.
        Effect buzz;
        buzz.wave = Wave::Square;
        buzz.duty = 0.4f;
        buzz.frequency = 150.f;
        buzz.vibratoDepth = 0.3f;
        buzz.vibratoRate = 38.f;
        buzz.lowpassHz = 2500.f;
        buzz.attack = 0.002f;
        buzz.sustain = 0.18f;
        buzz.decay = 0.2f;
        buzz.volume = 0.4f;
        Effect spark;
        spark.wave = Wave::Noise;
        spark.highpassHz = 3500.f;
        spark.attack = 0.001f;
        spark.sustain = 0.02f;
        spark.decay = 0.1f;
        spark.volume = 0.3f;
        spark.seed = 53;
        // The spark lasts about 0.12 and the buzz about 0.38, so the noise marks the moment of the
        // hit and the buzz carries on alone.
        paddleStun_ = effectClip("Paddle stun", sy::layer({{0.f, sy::render(spark)}, {0.f, sy::render(buzz)}}));
    }
    // This must follow the assignments above, because name() is read through each clip. The list
    // holds addresses, so no clip is copied until it goes into all_. A new field effect has to be
    // added here too, or effects() will not show it and effectBytes() will not count it.
    for (auto* c : {&fireExplosion_, &earthRumble_, &waterRelease_, &shadowFall_, &stunShot_, &paddleStun_}) {
        all_.emplace_back((*c)->name(), *c);
    }
}

}  // namespace tw
