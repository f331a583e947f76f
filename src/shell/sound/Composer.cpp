/*
 * Writes music as notes on synth tracks and supplies the instrument presets to play them with. The
 * pattern writers take a start bar and, except for the drums, one chord degree per bar; they turn
 * degrees into pitches through the style's scale and append to tracks the caller owns. Nothing is
 * cleared or sorted, so parts can be layered by calling several writers on the same track. The
 * patterns are laid out for bars of four beats. No state lasts between calls, and the melody's
 * random choices come only from its seed, so the same arguments give the same tune.
 */
#include "shell/sound/Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tw::music {

using eng::synth::Instrument;
using eng::synth::Note;
using eng::synth::Track;
using eng::synth::Wave;

namespace {
// A small xorshift generator, used instead of the library's random functions so that a seed gives
// the same sequence on every platform.
struct Rng {
    uint32_t s;
    // Zero would stay zero through all the shifts and xors, so it is replaced by 1. From any other
    // state the generator never reaches zero.
    explicit Rng(uint32_t seed) : s(seed ? seed : 1u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // An n of zero or less returns 0 without drawing a number, which also avoids a remainder by
    // zero.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }
    // Runs from 0 to 0.9999 in steps of 1/10000 and does not reach 1.
    float unit() { return static_cast<float>(next() % 10000u) / 10000.f; }
};

void add(Track& t, double beat, double length, int pitch, float velocity = 1.f) {
    t.notes.push_back({beat, length, pitch, velocity});
}

// Scale steps counted across octaves: step 7 of a seven-note scale is the octave.
int stepPitch(const Style& s, int step) {
    const int n = static_cast<int>(s.scale.size());
    // Without a scale, steps count as plain semitones from the root.
    if (n == 0) return s.root + step;
    // Rounds down for negative steps too, where plain division would round towards zero and leave
    // a negative index. With seven notes, step -1 gives octave -1 and index 6, the scale's last
    // note one octave lower; step 9 gives octave 1 and index 2.
    int oct = step >= 0 ? step / n : -((-step + n - 1) / n);
    const int idx = step - oct * n;
    return s.root + 12 * oct + s.scale[static_cast<size_t>(idx)];
}

using Rhythm = std::vector<std::pair<double, double>>;  // (beat in bar, length)
}  // namespace

int degreePitch(const Style& s, int degree, int octave) {
    // An octave is added as a whole scale's worth of steps, so degrees past the end of the scale
    // simply carry on into the next octave.
    return stepPitch(s, degree + octave * static_cast<int>(std::max<size_t>(1, s.scale.size())));
}

std::vector<int> triad(const Style& s, int degree, int octave) {
    // Takes every other scale step, so the scale decides whether a chord is major or minor. In {0,
    // 2, 4, 5, 7, 9, 11}, degree 0 gives semitones 0, 4, 7, and degree 4 uses steps 4, 6, 8 for 7,
    // 11, 14.
    return {degreePitch(s, degree, octave), degreePitch(s, degree + 2, octave), degreePitch(s, degree + 4, octave)};
}

// Writes one chord per entry in degrees, each in its own bar; an empty list writes nothing. length
// is in beats, and a value above 4 makes chords overlap the next bar.
void chords(Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, int octave, double length) {
    for (size_t b = 0; b < degrees.size(); ++b) {
        const double at = barStart(s, fromBar + static_cast<int>(b));
        for (int p : triad(s, degrees[b], octave)) add(t, at, length, p, 0.9f);
    }
}

void bass(Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, BassPattern p, int octave) {
    for (size_t b = 0; b < degrees.size(); ++b) {
        const double at = barStart(s, fromBar + static_cast<int>(b));
        const int root = degreePitch(s, degrees[b], octave);
        // Four scale steps up, not seven semitones, so the note stays in the scale.
        const int fifth = degreePitch(s, degrees[b] + 4, octave);
        switch (p) {
            // Slightly less than four beats, leaving a gap so the next bar's note is heard as a
            // new one. The other patterns shorten their notes for the same reason.
            case BassPattern::Whole: add(t, at, 3.8, root); break;
            case BassPattern::Halves:
                add(t, at, 1.8, root);
                add(t, at + 2, 1.8, root, 0.85f);
                break;
            case BassPattern::RootFifth:
                for (int q = 0; q < 4; ++q) add(t, at + q, 0.9, q % 2 ? fifth : root, q % 2 ? 0.8f : 1.f);
                break;
            case BassPattern::Eighths:
                for (int q = 0; q < 8; ++q) add(t, at + q * 0.5, 0.42, root, q % 2 ? 0.75f : 1.f);
                break;
            case BassPattern::Sixteenths:
                // The third of each four sixteenths jumps up an octave, and the first is the
                // accented one: for q = 0 to 3 the pitches are root, root, root + 12, root.
                for (int q = 0; q < 16; ++q) add(t, at + q * 0.25, 0.2, q % 4 == 2 ? root + 12 : root, q % 4 ? 0.7f : 1.f);
                break;
            case BassPattern::Syncopated:
                // The first three hits come 0.75 beats apart, across the beat. After the third
                // ends at 2.5 there is half a beat of rest before the two pickup notes.
                add(t, at, 0.7, root);
                add(t, at + 0.75, 0.7, root, 0.8f);
                add(t, at + 1.5, 1.0, root, 0.9f);
                add(t, at + 3, 0.45, fifth, 0.8f);
                add(t, at + 3.5, 0.45, root + 12, 0.75f);
                break;
        }
    }
}

void arpeggio(Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, ArpPattern p, int octave) {
    for (size_t b = 0; b < degrees.size(); ++b) {
        const double at = barStart(s, fromBar + static_cast<int>(b));
        const auto tri = triad(s, degrees[b], octave);
        // The triad with its lowest note repeated an octave higher gives four tones, so the
        // patterns below can index them with q % 4 or an order table. A triad of 60, 64, 67
        // becomes 60, 64, 67, 72.
        const int tones[4] = {tri[0], tri[1], tri[2], tri[0] + 12};
        switch (p) {
            case ArpPattern::Up8:
                for (int q = 0; q < 8; ++q) add(t, at + q * 0.5, 0.45, tones[q % 4], q % 2 ? 0.7f : 0.9f);
                break;
            case ArpPattern::UpDown8: {
                // Climbs and comes back, then ends on the second tone, so the next bar can start
                // on its lowest tone without striking that tone twice in a row.
                static constexpr int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
                for (int q = 0; q < 8; ++q) add(t, at + q * 0.5, 0.45, tones[order[q]], q % 2 ? 0.7f : 0.9f);
                break;
            }
            case ArpPattern::Up16:
                // Four full climbs per bar; the accent falls where q % 4 is zero, so it marks both
                // the beat and the lowest tone.
                for (int q = 0; q < 16; ++q) add(t, at + q * 0.25, 0.22, tones[q % 4], q % 4 ? 0.65f : 0.9f);
                break;
            case ArpPattern::Broken8: {
                // The third tone returns on each offbeat while the notes on the beat move through
                // the first, second, fourth and second.
                static constexpr int order[8] = {0, 2, 1, 2, 3, 2, 1, 2};
                for (int q = 0; q < 8; ++q) add(t, at + q * 0.5, 0.45, tones[order[q]], q % 2 ? 0.7f : 0.9f);
                break;
            }
        }
    }
}

// The three parts go to separate tracks so that each can have its own instrument. bars counts from
// fromBar, and zero or less writes nothing.
void drums(Track& kick, Track& snare, Track& hat, const Style& s, int fromBar, int bars, DrumPattern p, bool fill) {
    constexpr int kKick = 45, kSnare = 62, kHat = 90;
    for (int b = 0; b < bars; ++b) {
        const double at = barStart(s, fromBar + b);
        // True only in the final bar and only when a fill is asked for; with a single bar, that
        // bar carries the fill.
        const bool last = fill && b == bars - 1;
        switch (p) {
            case DrumPattern::None: break;
            case DrumPattern::Heartbeat:
                add(kick, at, 0.1, kKick, 1.f);
                // The softer second beat follows closely, and the rest of the bar stays silent.
                add(kick, at + 0.4, 0.1, kKick, 0.6f);
                break;
            case DrumPattern::Straight:
                add(kick, at, 0.1, kKick);
                add(kick, at + 2, 0.1, kKick);
                if (!last) add(snare, at + 1, 0.1, kSnare, 0.8f);
                add(snare, at + 3, 0.1, kSnare, 0.8f);
                for (int q = 0; q < 8; ++q) add(hat, at + q * 0.5, 0.05, kHat, q % 2 ? 0.5f : 0.8f);
                break;
            case DrumPattern::Rock:
                add(kick, at, 0.1, kKick);
                add(kick, at + 1.5, 0.1, kKick, 0.8f);
                add(kick, at + 2, 0.1, kKick);
                add(snare, at + 1, 0.1, kSnare);
                // The roll written after the switch already strikes beat 3, so this snare is left
                // out in the fill bar to avoid doubling it.
                if (!last) add(snare, at + 3, 0.1, kSnare);
                for (int q = 0; q < 8; ++q) add(hat, at + q * 0.5, 0.05, kHat, q % 2 ? 0.55f : 0.85f);
                break;
            case DrumPattern::HalfTime:
                add(kick, at, 0.1, kKick);
                add(kick, at + 2.5, 0.1, kKick, 0.7f);
                // Here the snare falls on beat 2, which is the roll's first stroke, so it gives
                // way in the fill bar.
                if (!last) add(snare, at + 2, 0.1, kSnare, 0.9f);
                for (int q = 0; q < 4; ++q) add(hat, at + q, 0.05, kHat, 0.6f);
                break;
            case DrumPattern::Shuffle:
                add(kick, at, 0.1, kKick);
                add(kick, at + 2, 0.1, kKick);
                add(snare, at + 1, 0.1, kSnare, 0.8f);
                if (!last) add(snare, at + 3, 0.1, kSnare, 0.8f);
                for (int q = 0; q < 4; ++q) {
                    add(hat, at + q, 0.05, kHat, 0.7f);
                    // Two thirds into the beat, the last note of a triplet, which makes the swing.
                    add(hat, at + q + 2.0 / 3.0, 0.05, kHat, 0.45f);
                }
                break;
            case DrumPattern::Drive:
                for (int q = 0; q < 4; ++q) add(kick, at + q, 0.1, kKick);
                add(kick, at + 3.5, 0.1, kKick, 0.7f);
                add(snare, at + 1, 0.1, kSnare);
                if (!last) add(snare, at + 3, 0.1, kSnare);
                // The louder hats fall halfway between the kicks, at 0.5, 1.5, 2.5 and 3.5.
                for (int q = 0; q < 16; ++q) add(hat, at + q * 0.25, 0.04, kHat, q % 4 == 2 ? 0.8f : 0.4f);
                break;
            case DrumPattern::Tribal:
                // The downbeat is the lowest drum; the other strokes sound seven semitones higher.
                // Comparing with 0.0 is exact because the values are the literals in this list.
                for (double k : {0.0, 0.75, 1.5, 2.0, 3.0, 3.5}) add(kick, at + k, 0.1, k == 0.0 ? kKick : kKick + 7, 0.85f);
                add(snare, at + 2.5, 0.1, kSnare, 0.5f);
                for (int q = 0; q < 4; ++q) add(hat, at + q + 0.5, 0.05, kHat, 0.45f);
                break;
        }
        if (last) {
            // Eight sixteenths from beat 2 to 3.75, growing from 0.4 to 0.89 in velocity to lead
            // into the next section. As this follows the switch, the roll is written even for the
            // None pattern.
            for (int q = 0; q < 8; ++q) add(snare, at + 2 + q * 0.25, 0.05, kSnare, 0.4f + 0.07f * static_cast<float>(q));
        }
    }
}

void melody(Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, int octave, float density, uint32_t seed) {
    // In these tables a bar starts at 0, its lengths add up to four beats, and its notes are in
    // time order. The search for strong beats and the test for the last note depend on that.
    static const std::vector<Rhythm> sparse = {
        {{0, 2}, {2, 2}}, {{0, 3}, {3, 1}}, {{0, 1.5}, {1.5, 0.5}, {2, 2}}, {{0, 4}}};
    static const std::vector<Rhythm> medium = {
        {{0, 1}, {1, 1}, {2, 2}}, {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 1}}, {{0, 1.5}, {1.5, 1}, {2.5, 1.5}},
        {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}}};
    static const std::vector<Rhythm> busy = {
        {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
        {{0, 0.75}, {0.75, 0.25}, {1, 0.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
        {{0, 0.5}, {0.5, 0.25}, {0.75, 0.25}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 0.5}, {3.5, 0.5}}};
    // The draws below happen in a fixed order, so adding, removing or moving one changes the tune
    // that existing seeds produce.
    Rng rng(seed);
    const int n = static_cast<int>(degrees.size());
    // Rhythms are chosen for the first half and reused, so the second half answers the first:
    // eight bars use four rhythms, and bars 4 to 7 repeat those of 0 to 3. The minimum of 1 keeps
    // the remainder below from dividing by zero for a single bar.
    const int half = std::max(1, n / 2);
    const int steps = static_cast<int>(std::max<size_t>(1, s.scale.size()));
    std::vector<const Rhythm*> rhythms;
    for (int b = 0; b < half; ++b) {
        const float r = rng.unit();
        // Density moves the odds towards shorter notes. At 0.5 the limits are 0.3 and 0.65, so
        // about 30% of bars are busy, 35% medium and 35% sparse; at 0 none are busy.
        const auto& pool = r < density * 0.6f ? busy : (r < 0.35f + density * 0.6f ? medium : sparse);
        rhythms.push_back(&pool[static_cast<size_t>(rng.below(static_cast<int>(pool.size())))]);
    }
    const int base = octave * steps;
    // Starts two scale steps above the first chord's root, that is, on the chord's third. Pitches
    // are held as scale steps until the note is added.
    int cur = base + (degrees.empty() ? 0 : degrees[0]) + 2;
    for (int b = 0; b < n; ++b) {
        const Rhythm& rh = *rhythms[static_cast<size_t>(b % half)];
        const int chord = degrees[static_cast<size_t>(b)];
        const double at = barStart(s, fromBar + b);
        for (size_t k = 0; k < rh.size(); ++k) {
            const auto [beat, len] = rh[k];
            // Beats 0 and 2 are the strong ones. The positions are multiples of a quarter, which a
            // double holds exactly, so the comparison is reliable.
            const bool strong = std::fmod(beat, 2.0) == 0.0;
            if (strong) {
                // Land on the nearest tone of the bar's chord.
                int best = cur, bestDist = 1000;
                for (int o = -2; o <= 2; ++o) {
                    for (int c : {0, 2, 4}) {
                        // Tries the three chord tones over five octaves. With seven steps, base 0,
                        // chord 4 and cur 2, the nearest are 1 (4 + 4 - 7) and 4, so 1 wins.
                        const int cand = chord + c + o * steps + base;
                        const int d = std::abs(cand - cur);
                        // A strict comparison means that on a tie the first candidate found stays,
                        // which is the one from the lower octave.
                        if (d < bestDist) {
                            bestDist = d;
                            best = cand;
                        }
                    }
                }
                cur = best;
            } else {
                // Between strong beats the line wanders by scale steps: four chances in seven to
                // move by one, two to move by two, and one to repeat the note.
                static constexpr int moves[7] = {-2, -1, -1, 1, 1, 2, 0};
                cur += moves[rng.below(7)];
            }
            // Keeps the random walk within a singable range: with seven steps, from two below the
            // base to ten above it.
            cur = std::clamp(cur, base - 2, base + steps + 3);
            const bool final = b == n - 1 && k == rh.size() - 1;
            int step = cur;
            // Picks the nearer tonic by comparing with half a scale: with seven steps, a line at 5
            // ends on 7, and one at 2 ends on 0. This applies whatever the last bar's chord is.
            if (final) step = base + ((cur - base) >= steps / 2 ? steps : 0);  // end on the tonic
            // Sounding for 92% of the length leaves a short gap between notes, and strong beats
            // are played louder.
            add(t, at + beat, len * 0.92, stepPitch(s, step), strong ? 1.f : 0.8f);
        }
    }
}

namespace instruments {

Instrument pad(float brightness) {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.5f;
    // Two saws slightly out of tune beat against each other, which gives the pad its width.
    i.detuneCents = 12.f;
    i.attack = 0.4f;
    i.decay = 0.5f;
    i.sustainLevel = 0.8f;
    i.release = 0.7f;
    // Brightness 0 gives 500 Hz, 0.5 gives 1500 and 1 gives 2500; the value is not clamped here.
    i.lowpassHz = 500.f + 2000.f * brightness;
    i.volume = 0.06f;
    return i;
}

Instrument pluck() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.wave2 = Wave::Square;
    i.mix2 = 0.15f;
    i.attack = 0.003f;
    i.decay = 0.3f;
    // With no sustain level the sound dies away by itself, even when the note is held. The bell,
    // marimba and percussion presets work the same way.
    i.sustainLevel = 0.f;
    i.release = 0.1f;
    i.lowpassHz = 3000.f;
    i.volume = 0.15f;
    return i;
}

Instrument bell() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.3f;
    i.detuneCents = 1200.f * 1.5f;  // an octave and a fifth above: a bell's bright partial
    i.attack = 0.002f;
    i.decay = 0.9f;
    i.sustainLevel = 0.f;
    i.release = 0.4f;
    i.volume = 0.13f;
    return i;
}

Instrument marimba() {
    Instrument i;
    i.wave = Wave::Triangle;
    i.wave2 = Wave::Sine;
    i.mix2 = 0.4f;
    // 2400 cents puts the second wave two octaves above the first, for a hard, wooden overtone.
    i.detuneCents = 2400.f;
    i.attack = 0.001f;
    i.decay = 0.28f;
    i.sustainLevel = 0.f;
    i.release = 0.08f;
    i.lowpassHz = 2500.f;
    i.volume = 0.2f;
    return i;
}

Instrument flute() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.25f;
    i.attack = 0.07f;
    i.decay = 0.1f;
    i.sustainLevel = 0.85f;
    i.release = 0.2f;
    i.vibratoDepth = 0.006f;
    i.vibratoRate = 5.f;
    // A trace of noise adds breath, while the slower attack keeps notes from starting with a
    // click.
    i.noise = 0.02f;
    i.volume = 0.16f;
    return i;
}

Instrument sawLead() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Saw;
    i.mix2 = 0.5f;
    i.detuneCents = 9.f;
    i.attack = 0.01f;
    i.decay = 0.2f;
    i.sustainLevel = 0.7f;
    i.release = 0.15f;
    i.lowpassHz = 3500.f;
    i.vibratoDepth = 0.004f;
    i.volume = 0.1f;
    return i;
}

Instrument squareLead(float wobble) {
    Instrument i;
    i.wave = Wave::Square;
    i.wave2 = Wave::Square;
    i.duty = 0.3f;
    i.mix2 = 0.4f;
    i.detuneCents = 15.f;
    i.attack = 0.01f;
    i.decay = 0.1f;
    i.sustainLevel = 0.7f;
    i.release = 0.15f;
    // More wobble makes the vibrato both deeper and slower: 0 gives depth 0.004 at rate 6, and 1
    // gives 0.024 at rate 4.
    i.vibratoDepth = 0.004f + 0.02f * wobble;
    i.vibratoRate = 6.f - 2.f * wobble;
    i.lowpassHz = 2800.f;
    i.volume = 0.08f;
    return i;
}

Instrument subBass() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.3f;
    i.attack = 0.005f;
    i.decay = 0.2f;
    i.sustainLevel = 0.8f;
    i.release = 0.1f;
    i.volume = 0.3f;
    return i;
}

Instrument squareBass(float cutoff) {
    Instrument i;
    i.wave = Wave::Square;
    // The cutoff is the caller's choice: a lower one removes more of the square wave's overtones
    // and darkens the bass.
    i.lowpassHz = cutoff;
    i.attack = 0.003f;
    i.decay = 0.15f;
    i.sustainLevel = 0.6f;
    i.release = 0.08f;
    i.volume = 0.2f;
    return i;
}

Instrument sawBass() {
    Instrument i;
    i.wave = Wave::Saw;
    i.wave2 = Wave::Square;
    i.mix2 = 0.3f;
    // A low cutoff tames the saw and square overtones so the bass does not crowd the parts above
    // it.
    i.lowpassHz = 900.f;
    i.attack = 0.003f;
    i.decay = 0.1f;
    i.sustainLevel = 0.7f;
    i.release = 0.05f;
    i.volume = 0.17f;
    return i;
}

Instrument kick() {
    Instrument i;
    i.wave = Wave::Sine;
    // The falling pitch makes the thump; a plain sine at a fixed pitch would sound like a short
    // tone.
    i.pitchDrop = 2.f;
    i.pitchDropTime = 0.09f;
    i.attack = 0.001f;
    i.decay = 0.28f;
    i.sustainLevel = 0.f;
    i.release = 0.05f;
    i.volume = 0.55f;
    return i;
}

Instrument tom() {
    Instrument i;
    i.wave = Wave::Sine;
    i.wave2 = Wave::Triangle;
    i.mix2 = 0.3f;
    // A shallower and slower fall than the kick's, so the drum's own pitch can still be heard.
    i.pitchDrop = 0.8f;
    i.pitchDropTime = 0.15f;
    i.attack = 0.001f;
    i.decay = 0.32f;
    i.sustainLevel = 0.f;
    i.release = 0.05f;
    i.volume = 0.4f;
    return i;
}

Instrument snare() {
    Instrument i;
    i.wave = Wave::Triangle;
    // The noise supplies the rattle of the wires over the triangle's short drum tone.
    i.noise = 0.7f;
    i.pitchDrop = 1.f;
    i.pitchDropTime = 0.05f;
    i.attack = 0.001f;
    i.decay = 0.16f;
    i.sustainLevel = 0.f;
    i.release = 0.05f;
    i.lowpassHz = 7000.f;
    i.volume = 0.22f;
    return i;
}

Instrument hat() {
    Instrument i;
    i.wave = Wave::Noise;
    i.attack = 0.001f;
    i.decay = 0.04f;
    i.sustainLevel = 0.f;
    i.release = 0.02f;
    i.volume = 0.06f;
    return i;
}

Instrument shaker() {
    Instrument i;
    i.wave = Wave::Noise;
    // The attack is twelve times the hat's, which softens the start into a swish instead of a
    // tick.
    i.attack = 0.012f;
    i.decay = 0.05f;
    i.sustainLevel = 0.f;
    i.release = 0.02f;
    i.lowpassHz = 9000.f;
    i.volume = 0.05f;
    return i;
}

}  // namespace instruments
}  // namespace tw::music
