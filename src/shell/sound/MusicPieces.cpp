// The eight pieces' scores: each theme's key, tempo, chords, instruments and groove. The loop is
// eight bars whose tails and echoes run on into its own start, so it repeats without a seam. The
// intro is a bar of lead-in followed by a copy of the loop's last bar: what rings on from that bar
// into the loop is then what the loop's start already carries, and intro and loop join smoothly.
#include "shell/sound/Composer.h"
#include "shell/sound/GameSounds.h"

#include <algorithm>
#include <cmath>

namespace tw::music {

namespace in = instruments;
using eng::synth::Score;
using eng::synth::Track;

namespace {

constexpr int kIntroBars = 2;
constexpr int kLoopBars = 8;

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kNaturalMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

struct Echo {
    float seconds, feedback, wet;
};

struct Plan {
    Style style;
    Echo echo;
};

Track make(const eng::synth::Instrument& i) {
    Track t;
    t.instrument = i;
    return t;
}

// The tracks of one theme: the lead-in in bar 0, the loop in bars [2, 10).
void compose(MusicTheme theme, Plan& plan, Score& score) {
    Style& s = plan.style;
    const int L = kIntroBars;
    Track kick = make(in::kick()), snare = make(in::snare()), hat = make(in::hat());
    auto push = [&](Track t) {
        if (!t.notes.empty()) score.tracks.push_back(std::move(t));
    };
    switch (theme) {
        case MusicTheme::Menu: {
            // Calm and warm: soft chords, a plucked arpeggio, a bell tune over a light beat.
            s = {92.0, 60, kMajor, {0, 5, 3, 4, 0, 5, 1, 4}, {3}, 4, 101};
            plan.echo = {0.33f, 0.35f, 0.3f};
            Track pad = make(in::pad(0.3f)), arp = make(in::pluck()), bs = make(in::subBass()), tune = make(in::bell());
            chords(pad, s, 0, s.introChords, 0, 3.9);
            chords(pad, s, L, s.progression, 0, 3.9);
            arpeggio(arp, s, 0, s.introChords, ArpPattern::Up8, 1);
            arpeggio(arp, s, L, s.progression, ArpPattern::Up8, 1);
            bass(bs, s, L, s.progression, BassPattern::Halves, -2);
            melody(tune, s, L, s.progression, 1, 0.3f, s.seed);
            hat.instrument = in::shaker();
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::HalfTime, false);
            for (auto* t : {&pad, &arp, &bs, &tune}) push(std::move(*t));
            break;
        }
        case MusicTheme::Fire: {
            // Driving and hot: harmonic minor, rock beat, eighth-note saw bass, a biting lead.
            s = {138.0, 57, kHarmonicMinor, {0, 5, 6, 4, 0, 5, 3, 4}, {0}, 4, 202};
            plan.echo = {0.22f, 0.25f, 0.2f};
            Track pad = make(in::pad(0.6f)), bs = make(in::sawBass()), lead = make(in::sawLead()), arp = make(in::pluck());
            arp.instrument.volume = 0.09f;
            chords(pad, s, 0, s.introChords, 0, 3.9);
            bass(bs, s, 0, s.introChords, BassPattern::Eighths, -1);
            drums(kick, snare, hat, s, 0, 1, DrumPattern::Rock, true);
            chords(pad, s, L, s.progression, 0, 3.9);
            bass(bs, s, L, s.progression, BassPattern::Eighths, -1);
            arpeggio(arp, s, L, s.progression, ArpPattern::Broken8, 0);
            melody(lead, s, L, s.progression, 1, 0.7f, s.seed);
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Rock, true);
            for (auto* t : {&pad, &bs, &lead, &arp}) push(std::move(*t));
            break;
        }
        case MusicTheme::Earth: {
            // Heavy and grounded: dorian, slow toms, a wooden ostinato, a low square bass.
            s = {86.0, 50, kDorian, {0, 3, 0, 6, 0, 3, 4, 6}, {0}, 4, 303};
            plan.echo = {0.35f, 0.3f, 0.2f};
            Track mar = make(in::marimba()), bs = make(in::squareBass(600.f)), pad = make(in::pad(0.2f)), tune = make(in::flute());
            kick.instrument = in::tom();
            arpeggio(mar, s, 0, s.introChords, ArpPattern::Broken8, 1);
            drums(kick, snare, hat, s, 0, 1, DrumPattern::Tribal, false);
            arpeggio(mar, s, L, s.progression, ArpPattern::Broken8, 1);
            bass(bs, s, L, s.progression, BassPattern::Syncopated, -1);
            chords(pad, s, L, s.progression, 0, 3.9);
            melody(tune, s, L, s.progression, 1, 0.35f, s.seed);
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Tribal, false);
            for (auto* t : {&mar, &bs, &pad, &tune}) push(std::move(*t));
            break;
        }
        case MusicTheme::Water: {
            // Flowing: lydian bells in sixteenths through a long echo, a soft flute, a lilting shuffle.
            s = {108.0, 64, kLydian, {0, 1, 5, 3, 0, 1, 3, 4}, {0}, 4, 404};
            plan.echo = {0.42f, 0.45f, 0.35f};
            Track bells = make(in::bell()), bs = make(in::subBass()), pad = make(in::pad(0.4f)), tune = make(in::flute());
            bells.instrument.volume = 0.08f;
            arpeggio(bells, s, 0, s.introChords, ArpPattern::Up16, 0);
            chords(pad, s, 0, s.introChords, 0, 3.9);
            arpeggio(bells, s, L, s.progression, ArpPattern::Up16, 0);
            bass(bs, s, L, s.progression, BassPattern::Whole, -2);
            chords(pad, s, L, s.progression, 0, 3.9);
            melody(tune, s, L, s.progression, 1, 0.4f, s.seed);
            hat.instrument = in::shaker();
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Shuffle, false);
            kick.instrument.volume = 0.3f;
            for (auto* t : {&bells, &bs, &pad, &tune}) push(std::move(*t));
            break;
        }
        case MusicTheme::Growth: {
            // Bright and bouncy: major key, plucks going up and down, a whistled tune, shakers.
            s = {122.0, 55, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, {0}, 4, 505};
            plan.echo = {0.25f, 0.3f, 0.2f};
            Track arp = make(in::pluck()), bs = make(in::squareBass(1200.f)), tune = make(in::flute()), pad = make(in::pad(0.5f));
            pad.instrument.volume = 0.035f;
            arpeggio(arp, s, 0, s.introChords, ArpPattern::UpDown8, 1);
            bass(bs, s, 0, s.introChords, BassPattern::RootFifth, -1);
            arpeggio(arp, s, L, s.progression, ArpPattern::UpDown8, 1);
            bass(bs, s, L, s.progression, BassPattern::RootFifth, -1);
            melody(tune, s, L, s.progression, 2, 0.55f, s.seed);
            chords(pad, s, L, s.progression, 1, 3.9);
            hat.instrument = in::shaker();
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Straight, true);
            for (auto* t : {&arp, &bs, &tune, &pad}) push(std::move(*t));
            break;
        }
        case MusicTheme::Poison: {
            // Queasy: phrygian, a wobbling detuned lead, off-kilter bell figures, a half-time beat.
            s = {100.0, 59, kPhrygian, {0, 1, 0, 6, 0, 1, 5, 6}, {0}, 4, 606};
            plan.echo = {0.3f, 0.4f, 0.3f};
            Track lead = make(in::squareLead(1.f)), bs = make(in::squareBass(700.f)), bells = make(in::bell()),
                  pad = make(in::pad(0.3f));
            bells.instrument.volume = 0.07f;
            chords(pad, s, 0, s.introChords, 0, 3.9);
            arpeggio(bells, s, 0, s.introChords, ArpPattern::Broken8, 1);
            bass(bs, s, L, s.progression, BassPattern::Eighths, -1);
            arpeggio(bells, s, L, s.progression, ArpPattern::Broken8, 1);
            chords(pad, s, L, s.progression, 0, 3.9);
            melody(lead, s, L, s.progression, 1, 0.5f, s.seed);
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::HalfTime, false);
            for (auto* t : {&lead, &bs, &bells, &pad}) push(std::move(*t));
            break;
        }
        case MusicTheme::Shadow: {
            // Dark and slow: minor drones, a heartbeat, a few distant bells lost in a long echo.
            s = {76.0, 48, kNaturalMinor, {0, 5, 3, 4, 0, 5, 6, 4}, {0}, 4, 707};
            plan.echo = {0.5f, 0.5f, 0.4f};
            Track pad = make(in::pad(0.1f)), bs = make(in::subBass()), tune = make(in::bell());
            pad.instrument.volume = 0.08f;
            chords(pad, s, 0, s.introChords, 1, 3.9);
            bass(bs, s, 0, s.introChords, BassPattern::Whole, -1);
            chords(pad, s, L, s.progression, 1, 3.9);
            bass(bs, s, L, s.progression, BassPattern::Whole, -1);
            melody(tune, s, L, s.progression, 2, 0.15f, s.seed);
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Heartbeat, false);
            for (auto* t : {&pad, &bs, &tune}) push(std::move(*t));
            break;
        }
        case MusicTheme::Boss: {
            // Urgent: fast harmonic minor, a sixteenth-note saw bass, four-on-the-floor drums.
            s = {150.0, 54, kHarmonicMinor, {0, 0, 5, 4, 0, 0, 3, 4}, {0}, 4, 808};
            plan.echo = {0.2f, 0.2f, 0.15f};
            Track bs = make(in::sawBass()), lead = make(in::squareLead(0.2f)), pad = make(in::pad(0.7f));
            bass(bs, s, 0, s.introChords, BassPattern::Sixteenths, -1);
            drums(kick, snare, hat, s, 0, 1, DrumPattern::Drive, true);
            bass(bs, s, L, s.progression, BassPattern::Sixteenths, -1);
            melody(lead, s, L, s.progression, 1, 0.8f, s.seed);
            chords(pad, s, L, s.progression, 0, 3.9);
            drums(kick, snare, hat, s, L, kLoopBars, DrumPattern::Drive, true);
            for (auto* t : {&bs, &lead, &pad}) push(std::move(*t));
            break;
        }
    }
    push(std::move(kick));
    push(std::move(snare));
    push(std::move(hat));
    score.bpm = s.bpm;
    // The intro's second bar is the loop's last bar.
    const double bar = s.beatsPerBar;
    const double lastFrom = (kIntroBars + kLoopBars - 1) * bar, lastTo = lastFrom + bar;
    for (Track& t : score.tracks) {
        const size_t n = t.notes.size();
        for (size_t i = 0; i < n; ++i) {
            eng::synth::Note copy = t.notes[i];
            if (copy.beat < lastFrom || copy.beat >= lastTo) continue;
            copy.beat -= kLoopBars * bar;
            t.notes.push_back(copy);
        }
    }
}

}  // namespace

PieceShape shapeOf(MusicTheme theme) {
    Plan plan;
    Score score;
    compose(theme, plan, score);
    return {plan.style.bpm, kIntroBars, kLoopBars};
}

void renderPiece(MusicTheme theme, eng::ClipRef& intro, eng::ClipRef& loop) {
    Plan plan;
    Score score;
    compose(theme, plan, score);
    const double bar = plan.style.beatsPerBar;
    const double introBeats = kIntroBars * bar, loopBeats = kLoopBars * bar;
    std::vector<float> a = eng::synth::renderScore(score, 0.0, introBeats, eng::synth::End::Cut);
    std::vector<float> b = eng::synth::renderScore(score, introBeats, introBeats + loopBeats, eng::synth::End::Wrap);
    eng::synth::echo(a, plan.echo.seconds, plan.echo.feedback, plan.echo.wet, false);
    eng::synth::echo(b, plan.echo.seconds, plan.echo.feedback, plan.echo.wet, true);
    // One gain for both halves, or the loop would jump in level where it joins the intro.
    float peak = 1e-6f;
    for (float v : a) peak = std::max(peak, std::fabs(v));
    for (float v : b) peak = std::max(peak, std::fabs(v));
    const float k = 0.5f / peak;
    for (float& v : a) v *= k;
    for (float& v : b) v *= k;
    const std::string name = GameSounds::themeName(theme);
    intro = eng::makeClip(name + " intro", std::move(a));
    loop = eng::makeClip(name + " loop", std::move(b));
}

}  // namespace tw::music
