// Sound synthesis at start-up: small effect presets (a tone with pitch slides, vibrato, an
// envelope and filters, in the manner of old game sound chips) and a tiny score renderer for
// music (notes on tracks of simple instruments, with tails that wrap so a loop joins seamlessly).
// Everything is mono at the mixer's rate and deterministic: randomness comes from the seed given,
// never from the game's random source.
#pragma once

#include "engine/audio/Audio.h"

#include <cstdint>
#include <vector>

namespace eng::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One short sound effect.
struct Effect {
    Wave wave = Wave::Square;
    float frequency = 440.f;      // start pitch, Hz
    float slide = 0.f;            // pitch change, octaves per second
    float slideAccel = 0.f;       // change of slide, octaves per second per second
    float minFrequency = 30.f;    // the pitch never falls below this
    float vibratoDepth = 0.f;     // fraction of the pitch
    float vibratoRate = 0.f;      // Hz
    float duty = 0.5f;            // square wave's high share, 0..1
    float dutySweep = 0.f;        // per second
    float arpeggioRatio = 1.f;    // pitch multiplied by this at arpeggioAt
    float arpeggioAt = 0.f;       // seconds; 0 = never
    float attack = 0.003f;        // seconds
    float sustain = 0.05f;        // seconds held at full level
    float punch = 0.f;            // extra level at the start of the sustain, fading over it
    float decay = 0.1f;           // seconds
    float noiseMix = 0.f;         // share of white noise mixed into the tone
    float lowpassHz = 0.f;        // 0 = open
    float lowpassSweep = 0.f;     // cutoff change, octaves per second
    float highpassHz = 0.f;       // 0 = open
    float volume = 0.5f;
    uint32_t seed = 1;
};

// Renders an effect; its length is attack + sustain + decay.
std::vector<float> render(const Effect& e, int rate = Audio::kFrequency);

// Several effects laid over each other (at start offsets in seconds).
std::vector<float> layer(const std::vector<std::pair<float, std::vector<float>>>& parts, int rate = Audio::kFrequency);

// ---- Music

struct Instrument {
    Wave wave = Wave::Triangle;
    Wave wave2 = Wave::Sine;      // a second oscillator, detuned
    float mix2 = 0.f;             // its share
    float detuneCents = 0.f;
    float attack = 0.01f, decay = 0.1f, sustainLevel = 0.7f, release = 0.15f;
    float lowpassHz = 0.f;        // 0 = open
    float vibratoDepth = 0.f;     // fraction of the pitch
    float vibratoRate = 5.f;
    float pitchDrop = 0.f;        // octaves fallen over pitchDropTime (drums)
    float pitchDropTime = 0.05f;
    float noise = 0.f;            // share of noise (snares, hats)
    float duty = 0.5f;
    float volume = 0.3f;
};

struct Note {
    double beat = 0.0;   // start, in beats from the score's start
    double length = 1.0; // beats held before release
    int pitch = 60;      // MIDI note number (60 = middle C)
    float velocity = 1.f;
};

struct Track {
    Instrument instrument;
    std::vector<Note> notes;
};

struct Score {
    double bpm = 120.0;
    std::vector<Track> tracks;
};

// What becomes of sound still ringing at the end of a rendered stretch.
enum class End {
    Wrap,  // added at the start instead: a loop that repeats seamlessly
    Fade,  // notes still sounding fade out over the last 10 ms
    Cut,   // cut off (what follows carries on from there)
};

// Renders the notes that start in [fromBeat, toBeat).
std::vector<float> renderScore(const Score& score, double fromBeat, double toBeat, End end,
                               int rate = Audio::kFrequency);

// A feedback echo over a buffer; with wrap the echo of the end carries into the start.
void echo(std::vector<float>& buffer, float seconds, float feedback, float wet, bool wrap, int rate = Audio::kFrequency);

// Scales the buffer so its loudest sample is peak.
void normalise(std::vector<float>& buffer, float peak);

// Frequency of a MIDI note.
float noteHz(float midi);

}  // namespace eng::synth
