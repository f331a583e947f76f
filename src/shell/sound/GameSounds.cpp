/*
 * Builds the game's sound library and hands out its clips. The constructor renders the effects at
 * once: sets of Effect parameters become samples, are layered where needed, pass through
 * effectClip for the peak limit and are listed in all_. It then creates one SceneAudio per theme,
 * each holding a callback that renders its music later, and points the biome table at those
 * objects. The order matters: clips must exist before they are listed by name, and pieces_ must be
 * filled in enum order before anything looks a theme up by index.
 */
#include "shell/sound/GameSounds.h"

#include "engine/Engine.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tw {

using eng::synth::Effect;
using eng::synth::Wave;

namespace {

// Shorthand for this file; going through effectClip instead of makeClip is what gives the clips
// built here the peak limit.
eng::ClipRef clip(const char* name, std::vector<float> s) { return GameSounds::effectClip(name, std::move(s)); }

// Renders a plain tone as raw samples, not as a clip, so it can be used as one layer of a larger
// effect. Attack, duty, filters, vibrato and noise stay at the defaults of Effect.
std::vector<float> tone(Wave w, float hz, float slide, float sustain, float decay, float volume) {
    Effect e;
    e.wave = w;
    e.frequency = hz;
    e.slide = slide;
    e.sustain = sustain;
    e.decay = decay;
    e.volume = volume;
    return eng::synth::render(e);
}

}  // namespace

// Takes the samples by value, so it can scale them in place and move them into the clip without
// touching the caller's data. It is static because it needs no library object, which lets the
// constructor's helpers use it while the library is still being built. Empty input has a peak of 0
// and is passed on unscaled.
eng::ClipRef GameSounds::effectClip(const char* name, std::vector<float> samples) {
    // Layered effects can add up past full scale; keep every effect a little below it.
    float peak = 0.f;
    // The absolute value is needed because a negative swing can be the largest one.
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    // Scaling happens only above the limit: a peak of 1.2 comes down to 0.9, a gain of 0.75, while
    // a peak of 0.3 stays as it is. Normalising without the test would raise quiet ticks to the
    // level of explosions and undo the volumes chosen below.
    if (peak > 0.9f) eng::synth::normalise(samples, 0.9f);
    return eng::makeClip(name, std::move(samples));
}

// The first call for a cache store runs the constructor and so pays for rendering the effects; the
// music is left for later. The store owns the object, so callers must not delete it.
GameSounds& GameSounds::instance() { return eng::Engine::current().cache<GameSounds>(); }

GameSounds::GameSounds() {
    namespace sy = eng::synth;
    {
        // A bright tick for blocks, a rounder blip, a high ping, and the low knock of paddle and walls.
        Effect e;
        e.wave = Wave::Square;
        e.duty = 0.25f;
        e.frequency = 900.f;
        e.slide = -2.f;
        e.attack = 0.001f;
        e.sustain = 0.02f;
        e.decay = 0.07f;
        e.lowpassHz = 5000.f;
        e.volume = 0.3f;
        ballHits_[0] = clip("Ball hit 1", sy::render(e));
        Effect b;
        b.wave = Wave::Triangle;
        b.frequency = 660.f;
        // The pitch jumps by a ratio of 1.5 at 0.02, from 660 to about 990 before any slide.
        // Attack and sustain end at 0.016, so the jump falls in the decay and sounds like a small
        // upward flick.
        b.arpeggioRatio = 1.5f;
        b.arpeggioAt = 0.02f;
        b.attack = 0.001f;
        b.sustain = 0.015f;
        b.decay = 0.08f;
        b.volume = 0.45f;
        ballHits_[1] = clip("Ball hit 2", sy::render(b));
        // Starts as a copy of the first hit and keeps its square wave, attack and low-pass, so
        // changing those on e changes this hit as well.
        Effect c = e;
        c.duty = 0.5f;
        c.frequency = 1175.f;
        c.slide = -3.f;
        c.sustain = 0.01f;
        c.decay = 0.06f;
        c.volume = 0.25f;
        ballHits_[2] = clip("Ball hit 3", sy::render(c));
        Effect d;
        d.wave = Wave::Sine;
        d.frequency = 240.f;
        d.slide = -4.f;
        d.noiseMix = 0.12f;
        d.attack = 0.001f;
        d.sustain = 0.02f;
        d.decay = 0.1f;
        d.volume = 0.6f;
        ballHits_[3] = clip("Ball hit 4", sy::render(d));
    }
    {
        Effect crunch;
        crunch.wave = Wave::Square;
        crunch.duty = 0.4f;
        crunch.frequency = 330.f;
        crunch.slide = -5.f;
        crunch.noiseMix = 0.35f;
        crunch.lowpassHz = 3000.f;
        crunch.lowpassSweep = -3.f;
        crunch.attack = 0.001f;
        crunch.sustain = 0.03f;
        crunch.decay = 0.12f;
        crunch.volume = 0.4f;
        crunch.seed = 7;
        blockDamage_ = clip("Block damage", sy::render(crunch));

        Effect burst;
        burst.wave = Wave::Noise;
        burst.lowpassHz = 4000.f;
        burst.lowpassSweep = -4.f;
        burst.attack = 0.001f;
        burst.sustain = 0.05f;
        burst.decay = 0.3f;
        burst.volume = 0.45f;
        burst.seed = 11;
        Effect fall;
        fall.wave = Wave::Square;
        fall.frequency = 520.f;
        fall.slide = -3.f;
        fall.sustain = 0.05f;
        fall.decay = 0.2f;
        fall.lowpassHz = 2500.f;
        fall.volume = 0.22f;
        // The three layers start together: noise for the shatter, a falling square tone for the
        // body and a low sine for weight. Their volumes add up to 1.17, so the mix may reach the
        // limit in effectClip.
        blockBreak_ = clip("Block break", sy::layer({{0.f, sy::render(burst)},
                                                     {0.f, sy::render(fall)},
                                                     {0.f, tone(Wave::Sine, 110.f, -3.f, 0.02f, 0.2f, 0.5f)}}));
    }
    {
        // A rising three-note sparkle.
        auto note = [](float hz) {
            Effect e;
            e.wave = Wave::Sine;
            e.frequency = hz;
            e.vibratoDepth = 0.01f;
            e.vibratoRate = 9.f;
            e.attack = 0.002f;
            e.sustain = 0.02f;
            e.decay = 0.16f;
            e.volume = 0.3f;
            return eng::synth::render(e);
        };
        // The notes start 0.05 apart but each lasts about 0.18, so they overlap and ring as a
        // chord. The quiet triangle at 2637 joins the last note, an octave above its 1319.
        essencePickup_ = clip("Essence pick-up", sy::layer({{0.f, note(784.f)}, {0.05f, note(988.f)}, {0.1f, note(1319.f)},
                                                            {0.1f, tone(Wave::Triangle, 2637.f, 0.f, 0.01f, 0.1f, 0.08f)}}));
    }
    {
        Effect e;
        e.wave = Wave::Sine;
        e.frequency = 300.f;
        e.slide = -3.f;
        e.vibratoDepth = 0.12f;
        e.vibratoRate = 30.f;
        e.lowpassHz = 1500.f;
        e.attack = 0.002f;
        e.sustain = 0.04f;
        e.decay = 0.12f;
        e.volume = 0.55f;
        ballStick_ = clip("Ball stick", sy::render(e));
    }
    {
        Effect e;
        e.wave = Wave::Sine;
        e.frequency = 380.f;
        e.slide = 2.f;
        e.vibratoDepth = 0.15f;
        e.vibratoRate = 12.f;
        e.attack = 0.02f;
        e.sustain = 0.3f;
        e.decay = 0.25f;
        e.volume = 0.3f;
        // The second voice copies the envelope and slide but sits a fifth higher, 380 * 1.5 = 570.
        // Its different vibrato rate and later start keep the two from wobbling in step, which
        // gives the swirl.
        Effect f = e;
        f.frequency = 570.f;
        f.vibratoRate = 17.f;
        f.volume = 0.18f;
        waterSpin_ = clip("Water spin", sy::layer({{0.f, sy::render(e)}, {0.04f, sy::render(f)}}));
    }
    {
        Effect tick;
        tick.wave = Wave::Noise;
        tick.highpassHz = 3000.f;
        tick.attack = 0.0005f;
        tick.sustain = 0.002f;
        tick.decay = 0.012f;
        tick.volume = 0.2f;
        // The falling tone gives the click its pitch, and the tick, under 0.015 long, adds a hard
        // edge at the start.
        buttonClick_ = clip("Button click", sy::layer({{0.f, tone(Wave::Triangle, 1800.f, -6.f, 0.005f, 0.03f, 0.35f)},
                                                       {0.f, sy::render(tick)}}));
    }
    {
        // A coin's two-note ring with a bright shimmer over it: something was bought.
        auto ring = [](float hz, float decay, float volume) {
            // Decay is a parameter because the two notes differ in it: the first is cut short at
            // 0.08 and the second rings on for 0.3.
            Effect e;
            e.wave = Wave::Square;
            e.duty = 0.3f;
            e.frequency = hz;
            e.lowpassHz = 6000.f;
            e.attack = 0.001f;
            e.sustain = 0.03f;
            e.decay = decay;
            e.volume = volume;
            return eng::synth::render(e);
        };
        Effect shimmer;
        shimmer.wave = Wave::Noise;
        shimmer.highpassHz = 5000.f;
        shimmer.attack = 0.002f;
        shimmer.sustain = 0.02f;
        shimmer.decay = 0.18f;
        shimmer.volume = 0.12f;
        shimmer.seed = 23;
        // The second note starts at 0.07, before the first has died away at about 0.11, so there
        // is no gap. The high sine and the shimmer start with it, which puts the brightness on the
        // note that rings.
        purchase_ = clip("Purchase", sy::layer({{0.f, ring(988.f, 0.08f, 0.25f)},
                                                {0.07f, ring(1319.f, 0.3f, 0.28f)},
                                                {0.07f, tone(Wave::Sine, 2637.f, 0.f, 0.02f, 0.25f, 0.12f)},
                                                {0.07f, sy::render(shimmer)}}));
    }
    {
        // The skills' effects. A blast: a short roar of noise closing down over a low thump.
        Effect roar;
        roar.wave = Wave::Noise;
        roar.lowpassHz = 3200.f;
        roar.lowpassSweep = -3.f;
        roar.attack = 0.004f;
        roar.sustain = 0.06f;
        roar.punch = 0.4f;
        roar.decay = 0.3f;
        roar.volume = 0.4f;
        roar.seed = 31;
        fireBlast_ = clip("Fire blast", sy::layer({{0.f, sy::render(roar)}, {0.f, tone(Wave::Sine, 120.f, -2.f, 0.04f, 0.25f, 0.6f)}}));
        // A quake: a long low rumble that shudders.
        Effect rumble;
        rumble.wave = Wave::Noise;
        rumble.lowpassHz = 260.f;
        rumble.attack = 0.02f;
        rumble.sustain = 0.35f;
        rumble.decay = 0.6f;
        rumble.volume = 0.7f;
        rumble.seed = 37;
        Effect shudder;
        shudder.wave = Wave::Sine;
        shudder.frequency = 55.f;
        shudder.slide = -0.5f;
        shudder.vibratoDepth = 0.2f;
        shudder.vibratoRate = 9.f;
        shudder.sustain = 0.4f;
        shudder.decay = 0.5f;
        shudder.volume = 0.6f;
        quake_ = clip("Quake", sy::layer({{0.f, sy::render(rumble)}, {0.f, sy::render(shudder)}}));
        // Slow time: a tone that sinks like a record slowing to a stop.
        Effect sink;
        sink.wave = Wave::Triangle;
        sink.frequency = 880.f;
        sink.slide = -1.5f;
        sink.vibratoDepth = 0.03f;
        sink.vibratoRate = 6.f;
        sink.attack = 0.01f;
        sink.sustain = 0.5f;
        sink.decay = 0.35f;
        sink.volume = 0.35f;
        // Copying sink keeps slide, vibrato and envelope equal, so the two voices sink together an
        // octave apart, 880 over 440. Giving one its own slide would let them drift out of tune.
        Effect low = sink;
        low.frequency = 440.f;
        low.wave = Wave::Sine;
        low.volume = 0.3f;
        slowDown_ = clip("Slow time", sy::layer({{0.f, sy::render(sink)}, {0.f, sy::render(low)}}));
        // A spray: a bright hiss with a wet bubble under it.
        Effect hiss;
        hiss.wave = Wave::Noise;
        hiss.highpassHz = 2500.f;
        hiss.attack = 0.01f;
        hiss.sustain = 0.18f;
        hiss.decay = 0.22f;
        hiss.volume = 0.3f;
        hiss.seed = 41;
        Effect bubble;
        bubble.wave = Wave::Sine;
        bubble.frequency = 300.f;
        bubble.slide = 3.f;
        bubble.sustain = 0.03f;
        bubble.decay = 0.08f;
        bubble.volume = 0.35f;
        // The same bubble is used twice; the second starts at 0.09, just before the first has
        // faded, so they run together under the hiss.
        spray_ = clip("Poison spray", sy::layer({{0.f, sy::render(hiss)}, {0.f, sy::render(bubble)}, {0.09f, sy::render(bubble)}}));
    }
    // The order of these calls is the order of effects(): ball hits, then the named clips, then
    // the field effects. A clip left out still plays through its getter but is missing from that
    // list and from effectBytes().
    for (int i = 0; i < kBallHits; ++i) all_.emplace_back(ballHits_[i]->name(), ballHits_[i]);
    for (auto* c : {&blockDamage_, &blockBreak_, &essencePickup_, &ballStick_, &waterSpin_, &buttonClick_, &purchase_,
                   &fireBlast_, &quake_, &slowDown_, &spray_}) {
        all_.emplace_back((*c)->name(), *c);
    }
    makeFieldEffects();

    // Each piece lands at the index of its enum value, which piece() and the lines below rely on.
    // A new theme therefore needs kMusicThemes raised with it, or piece() would read past the end
    // of pieces_.
    for (int t = 0; t < kMusicThemes; ++t) {
        const auto theme = static_cast<MusicTheme>(t);
        // The theme is captured by value because the callback runs after this loop variable is
        // gone. It captures nothing of the library itself, and renderPiece works on its own
        // locals, so pieces can be rendered on several threads at once.
        pieces_.push_back(std::make_unique<SceneAudio>(
            themeName(theme), [theme](eng::ClipRef& intro, eng::ClipRef& loop) { music::renderPiece(theme, intro, loop); }));
    }
    // These pointers do not own the pieces. They stay valid because pieces_ holds each SceneAudio
    // by unique_ptr, and because the library cannot be copied, which would leave a copy's table
    // pointing into the original. Menu has no entry here; it is reached through menuAudio().
    biomes_.fireBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Fire)].get();
    biomes_.earthBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Earth)].get();
    biomes_.waterBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Water)].get();
    biomes_.growthBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Growth)].get();
    biomes_.shadowBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Shadow)].get();
    biomes_.poisonBiomeAudio = pieces_[static_cast<size_t>(MusicTheme::Poison)].get();
    biomes_.bossAudio = pieces_[static_cast<size_t>(MusicTheme::Boss)].get();
}

GameSounds::~GameSounds() = default;

void GameSounds::prepareInBackground() {
    for (auto& p : pieces_) p->prepare();
}

size_t GameSounds::effectBytes() const {
    size_t n = 0;
    // Counts sample data only, not names or object overhead: a clip of 10000 samples adds 40000
    // bytes. An empty reference adds nothing.
    for (const auto& [name, clip] : all_) n += clip ? clip->samples().size() * sizeof(float) : 0;
    return n;
}

size_t GameSounds::musicBytes() const {
    size_t n = 0;
    for (const auto& p : pieces_) n += p->bytes();
    return n;
}

const eng::ClipRef& GameSounds::ballHit(int variant) const {
    // In C++ the remainder of a negative number is negative, so the count is added and the
    // remainder taken again: -1 gives -1, then 3, and stays 3, while 6 gives 2, then 6, then 2.
    // The index is thus within 0 to 3 for any int.
    const int i = ((variant % kBallHits) + kBallHits) % kBallHits;
    return ballHits_[i];
}

// The text names both the SceneAudio and the clips that renderPiece makes. The results are string
// literals, so callers may keep the pointer.
const char* GameSounds::themeName(MusicTheme theme) {
    switch (theme) {
        case MusicTheme::Menu: return "Menu";
        case MusicTheme::Fire: return "Fire";
        case MusicTheme::Earth: return "Earth";
        case MusicTheme::Water: return "Water";
        case MusicTheme::Growth: return "Growth";
        case MusicTheme::Poison: return "Poison";
        case MusicTheme::Shadow: return "Shadow";
        case MusicTheme::Boss: return "Boss";
    }
    // Reached when an integer outside the enum was cast to a theme; callers get printable text
    // instead of a null pointer.
    return "?";
}

// The result is borrowed from the library and may be null, so callers must test it. The boss piece
// is not chosen by biome and has to be read from bossAudio directly.
const SceneAudio* BiomeAudioList::GetAudioForBiome(DataTypes::BiomeType biome) const {
    using B = DataTypes::BiomeType;
    switch (biome) {
        case B::Fire: return fireBiomeAudio;
        case B::Earth: return earthBiomeAudio;
        case B::Water: return waterBiomeAudio;
        case B::Growth: return growthBiomeAudio;
        case B::Poison: return poisonBiomeAudio;
        case B::Shadow: return shadowBiomeAudio;
        default: return nullptr;
    }
}

}  // namespace tw
