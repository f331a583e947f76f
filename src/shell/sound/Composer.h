// Writes the notes of the game's music from a style: a key, a scale, a chord per bar and the
// instruments, with bass lines, chords, arpeggios, drum patterns and a seeded melody that repeats
// its first phrase with a variation, as a short game loop does.
#pragma once

#include "engine/audio/Synth.h"

#include <cstdint>
#include <vector>

namespace tw::music {

struct Style {
    double bpm = 120.0;
    int root = 60;                  // MIDI note of the key's tonic
    std::vector<int> scale;         // semitones above the root
    std::vector<int> progression;   // scale degree (0-based) of the chord of each loop bar
    std::vector<int> introChords;   // the same for the intro bars
    int beatsPerBar = 4;
    uint32_t seed = 1;
};

// Beats of the bar numbered bar.
inline double barStart(const Style& s, int bar) { return static_cast<double>(bar) * s.beatsPerBar; }

// MIDI pitch of a scale degree (degrees past the scale wrap into higher octaves).
int degreePitch(const Style& s, int degree, int octave = 0);
// The three notes of the triad on a degree.
std::vector<int> triad(const Style& s, int degree, int octave = 0);

enum class BassPattern { Whole, Halves, RootFifth, Eighths, Sixteenths, Syncopated };
enum class ArpPattern { Up8, UpDown8, Up16, Broken8 };
enum class DrumPattern { None, Heartbeat, Straight, Rock, HalfTime, Shuffle, Drive, Tribal };

// Each writes notes for bars [fromBar, fromBar + chords.size()) with the chord degrees given.
void chords(eng::synth::Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, int octave, double length);
void bass(eng::synth::Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, BassPattern p, int octave);
void arpeggio(eng::synth::Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, ArpPattern p, int octave);
// Drums: kick, snare and hat tracks; fillLastBar adds a roll on the snare in the last bar.
void drums(eng::synth::Track& kick, eng::synth::Track& snare, eng::synth::Track& hat, const Style& s, int fromBar,
           int bars, DrumPattern p, bool fillLastBar);
// A melody over the chords: density 0..1 is how busy it is; the second half repeats the first
// half's rhythm with new pitches ending on the tonic.
void melody(eng::synth::Track& t, const Style& s, int fromBar, const std::vector<int>& degrees, int octave,
            float density, uint32_t seed);

// Ready-made instruments.
namespace instruments {
eng::synth::Instrument pad(float brightness);
eng::synth::Instrument pluck();
eng::synth::Instrument bell();
eng::synth::Instrument marimba();
eng::synth::Instrument flute();
eng::synth::Instrument sawLead();
eng::synth::Instrument squareLead(float wobble);
eng::synth::Instrument subBass();
eng::synth::Instrument squareBass(float cutoff);
eng::synth::Instrument sawBass();
eng::synth::Instrument kick();
eng::synth::Instrument tom();
eng::synth::Instrument snare();
eng::synth::Instrument hat();
eng::synth::Instrument shaker();
}  // namespace instruments

}  // namespace tw::music
