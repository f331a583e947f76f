/*
 * Computes sound sample by sample into plain float vectors. Both renderers advance a phase through
 * 0 to 1, turn it into a wave with oscillate, mix in noise, filter it and apply an envelope;
 * render does so for one effect, renderScore for each note in range, adding the notes into one
 * buffer. The functions layer, echo and normalise work on finished buffers. Nothing here limits a
 * sum, so overlapping parts can pass 1 until normalise scales them. Phase, filter and noise state
 * start afresh for each effect or note, which keeps results repeatable.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A xorshift generator: each call scrambles the 32-bit state and scales it to -1..1. A state of
// zero would stay zero for good, so a zero seed is swapped for a fixed constant.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.f - 1.f;
    }
};

// One cycle of a sine, looked up with linear interpolation: music rendering calls it millions of
// times, and the table is exact to about 1e-6.
struct SineTable {
    static constexpr int kSize = 4096;
    // The extra entry closes the cycle, so at() can read v[i + 1] when i is 4095.
    float v[kSize + 1];
    SineTable() {
        for (int i = 0; i <= kSize; ++i) v[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float at(double phase) const {
        const double x = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(x);
        const float f = static_cast<float>(x - i);
        return v[i] + (v[i + 1] - v[i]) * f;
    }
};
const SineTable& sineTable() {
    static const SineTable t;
    return t;
}

// Softens the jump of square and saw waves at their edges, which would otherwise alias audibly.
float blep(double t, double dt) {
    // Here t is the phase since the edge and dt the phase step per sample. The correction runs
    // from -1 at the edge to 0 one step later, and from 0 to +1 over the step before it, so a jump
    // from -1 to 1 passes through 0.
    if (dt <= 0.0) return 0.f;
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.f;
}

// Expects phase already wrapped into 0..1, since the square, saw and triangle formulas don't wrap
// it themselves.
[[gnu::always_inline]] inline float oscillate(Wave w, double phase, double dt, float duty, Noise& noise) {
    switch (w) {
        case Wave::Sine: return sineTable().at(phase);
        case Wave::Square: {
            const double d = std::clamp(static_cast<double>(duty), 0.05, 0.95);
            float v = phase < d ? 1.f : -1.f;
            v += blep(phase, dt);
            // The falling edge sits at phase d; shifting by 1 - d moves it to 0, where blep looks
            // for edges. With d = 0.25, phase 0.25 maps to 0.
            v -= blep(std::fmod(phase + 1.0 - d, 1.0), dt);
            return v;
        }
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0) - blep(phase, dt);
        case Wave::Triangle: return static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0);
        case Wave::Noise: return noise.next();
    }
    return 0.f;
}

// Share of the gap to the input that the filter closes per sample: 1000 Hz at 44100 gives about
// 0.133. The cutoff is capped at 0.45 of the rate.
float onePoleAlpha(float hz, int rate) {
    return 1.f - std::exp(static_cast<float>(-kTwoPi) * std::min(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate));
}

// A low-pass filter whose output y moves towards the input by alpha each sample. The run method
// works alpha out every time, for cutoffs that sweep; step takes one computed beforehand, for
// fixed cutoffs.
struct OnePole {
    float y = 0.f;
    float run(float x, float hz, int rate) {
        if (hz <= 0.f) return x;
        return step(x, onePoleAlpha(hz, rate));
    }
    float step(float x, float alpha) {
        y += alpha * (x - y);
        return y;
    }
};
}  // namespace

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
float noteHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

std::vector<float> render(const Effect& e, int rate) {
    const double total = std::max(0.0, static_cast<double>(e.attack + e.sustain + e.decay));
    const size_t n = static_cast<size_t>(total * rate);
    std::vector<float> out(n);
    Noise noise(e.seed);
    OnePole lp, hp;
    double phase = 0.0;
    double freq = e.frequency;
    double slide = e.slide;
    double duty = e.duty;
    double cutoff = e.lowpassHz;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Vibrato, arpeggio and the floor act on this copy, so they don't build up in freq, which
        // carries only the slide.
        double f = freq;
        if (e.vibratoDepth > 0.f) f *= 1.0 + e.vibratoDepth * std::sin(kTwoPi * e.vibratoRate * t);
        if (e.arpeggioAt > 0.f && t >= e.arpeggioAt) f *= e.arpeggioRatio;
        f = std::max(f, static_cast<double>(e.minFrequency));
        const double dt = f / rate;
        phase += dt;
        phase -= std::floor(phase);
        float s = oscillate(e.wave, phase, dt, static_cast<float>(duty), noise);
        if (e.noiseMix > 0.f) s = s * (1.f - e.noiseMix) + noise.next() * e.noiseMix;

        float env;
        if (t < e.attack) {
            env = static_cast<float>(t / std::max(1e-4f, e.attack));
        } else if (t < e.attack + e.sustain) {
            const double k = (t - e.attack) / std::max(1e-4f, e.sustain);
            // The level starts the sustain at 1 + punch and falls in a line to 1, where the decay
            // takes over.
            env = 1.f + e.punch * static_cast<float>(1.0 - k);
        } else {
            const double k = 1.0 - (t - e.attack - e.sustain) / std::max(1e-4f, e.decay);
            // Squaring makes the decay fall fast first: halfway through, the level is 0.25.
            env = static_cast<float>(std::max(0.0, k * k));
        }
        if (cutoff > 0.0) s = lp.run(s, static_cast<float>(cutoff), rate);
        // Subtracting the low-passed signal leaves what lies above the cutoff.
        if (e.highpassHz > 0.f) s = s - hp.run(s, e.highpassHz, rate);
        out[i] = s * env * e.volume;

        slide += e.slideAccel / rate;
        // Each sample takes its share of the slide, so a slide of 1 doubles the pitch after one
        // second at any rate.
        freq *= std::pow(2.0, slide / rate);
        duty = std::clamp(duty + e.dutySweep / rate, 0.05, 0.95);
        // A cutoff of 0 means open and must skip the clamp, which would raise it to 20 Hz and
        // switch the filter on.
        if (cutoff > 0.0) cutoff = std::clamp(cutoff * std::pow(2.0, e.lowpassSweep / rate), 20.0, 20000.0);
    }
    return out;
}

std::vector<float> layer(const std::vector<std::pair<float, std::vector<float>>>& parts, int rate) {
    size_t n = 0;
    // The output reaches the end of whichever part finishes last: 1000 samples placed at 0.5 s
    // need 23050 at 44100.
    for (auto& [at, s] : parts) n = std::max(n, static_cast<size_t>(at * rate) + s.size());
    std::vector<float> out(n, 0.f);
    for (auto& [at, s] : parts) {
        const size_t o = static_cast<size_t>(at * rate);
        for (size_t i = 0; i < s.size(); ++i) out[o + i] += s[i];
    }
    return out;
}

std::vector<float> renderScore(const Score& score, double fromBeat, double toBeat, End end, int rate) {
    const bool wrap = end == End::Wrap;
    const double spb = 60.0 / std::max(1.0, score.bpm);
    // Four beats at 120 bpm last 2 s, or 88200 samples at 44100.
    const size_t total = static_cast<size_t>(std::llround(std::max(0.0, toBeat - fromBeat) * spb * rate));
    std::vector<float> out(total, 0.f);
    if (total == 0) return out;
    uint32_t trackNo = 0;
    for (const Track& tr : score.tracks) {
        ++trackNo;
        const Instrument& in = tr.instrument;
        for (const Note& note : tr.notes) {
            // The end is exclusive, so stretches rendered back to back don't play a note on their
            // boundary twice.
            if (note.beat < fromBeat || note.beat >= toBeat) continue;
            const size_t start = static_cast<size_t>(std::llround((note.beat - fromBeat) * spb * rate));
            const double held = note.length * spb;
            const double a = std::max(1e-4f, in.attack), d = std::max(1e-4f, in.decay), r = std::max(1e-3f, in.release);
            // Level when the key is let go, wherever in attack or decay that falls.
            auto adsr = [&](double t) {
                if (t < a) return t / a;
                if (t < a + d) return 1.0 - (1.0 - in.sustainLevel) * (t - a) / d;
                return static_cast<double>(in.sustainLevel);
            };
            // The release falls from this level rather than from sustainLevel, so a note let go
            // mid-attack doesn't jump.
            const double releaseLevel = adsr(held);
            const size_t len = static_cast<size_t>((held + r) * rate);
            // A note still sounding at a hard end fades over its last few milliseconds instead of clicking.
            const size_t fade = static_cast<size_t>(0.01 * rate);
            const bool cut = end == End::Fade && start + len > total;
            const double hz = noteHz(static_cast<float>(note.pitch));
            const double detune = std::pow(2.0, in.detuneCents / 1200.0);
            // Noise is seeded by the note's place in its bar, so a repeated bar sounds the same.
            const uint32_t place = static_cast<uint32_t>(std::llround(std::fmod(note.beat, 4.0) * 48.0));
            // Beats 1.5 and 5.5 both give place 72, so the same pitch on the same track draws the
            // same noise.
            Noise noise(trackNo * 2654435761u ^ static_cast<uint32_t>(note.pitch) * 40503u ^ place * 97u);
            OnePole lp;
            const float alpha = in.lowpassHz > 0.f ? onePoleAlpha(in.lowpassHz, rate) : 1.f;
            const double dropTime = std::max(1e-4f, in.pitchDropTime);
            // Equals the sliding formula at t = dropTime, so the pitch holds without a step and
            // without a pow per sample.
            const double dropped = std::pow(2.0, -static_cast<double>(in.pitchDrop));
            double p1 = 0.0, p2 = 0.0;
            for (size_t i = 0; i < len; ++i) {
                const double t = static_cast<double>(i) / rate;
                double f = hz;
                if (in.pitchDrop > 0.f) f *= t < dropTime ? std::pow(2.0, -in.pitchDrop * t / dropTime) : dropped;
                if (in.vibratoDepth > 0.f) f *= 1.0 + in.vibratoDepth * sineTable().at(in.vibratoRate * t);
                const double dt1 = f / rate, dt2 = f * detune / rate;
                p1 += dt1;
                p1 -= std::floor(p1);
                float s = oscillate(in.wave, p1, dt1, in.duty, noise);
                if (in.mix2 > 0.f) {
                    p2 += dt2;
                    p2 -= std::floor(p2);
                    s = s * (1.f - in.mix2) + oscillate(in.wave2, p2, dt2, in.duty, noise) * in.mix2;
                }
                if (in.noise > 0.f) s = s * (1.f - in.noise) + noise.next() * in.noise;
                if (in.lowpassHz > 0.f) s = lp.step(s, alpha);
                const double env = t < held ? adsr(t) : releaseLevel * (1.0 - (t - held) / r);
                // A note that has died away (plucks and drums hold at zero) has nothing left to add.
                if (env <= 0.0 && t > a + d) break;
                float v = s * static_cast<float>(env) * in.volume * note.velocity;
                size_t at = start + i;
                // At 44100 the fade spans 441 samples, with a factor of 1 at its start and 1/441
                // on the last sample.
                if (cut && at + fade >= total && at < total) v *= static_cast<float>(total - at) / static_cast<float>(fade);
                if (at >= total) {
                    if (!wrap) break;
                    // The remainder lets a tail longer than the whole loop go round more than
                    // once.
                    at %= total;
                }
                out[at] += v;
            }
        }
    }
    return out;
}

void echo(std::vector<float>& buffer, float seconds, float feedback, float wet, bool wrap, int rate) {
    // At least one sample of delay keeps the line from being empty and k's remainder from dividing
    // by zero.
    const size_t d = static_cast<size_t>(std::max(1.f, seconds * static_cast<float>(rate)));
    if (buffer.empty()) return;
    const std::vector<float> dry = buffer;
    std::vector<float> line(d, 0.f);
    size_t k = 0;
    // Around twice for a loop: the first pass fills the echo with the loop's own end.
    for (int pass = wrap ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            // This slot was written d samples ago. A single 1 with feedback 0.5 and wet 0.4
            // returns as 0.4, 0.2 and 0.1 at d, 2d and 3d.
            const float y = line[k];
            line[k] = dry[i] + y * feedback;
            if (pass == 1) buffer[i] = dry[i] + y * wet;
            k = (k + 1) % d;
        }
    }
}

void normalise(std::vector<float>& buffer, float peak) {
    float m = 0.f;
    for (float v : buffer) m = std::max(m, std::fabs(v));
    // A silent buffer is left as it is, since peak / m would be huge or infinite.
    if (m < 1e-9f) return;
    const float k = peak / m;
    for (float& v : buffer) v *= k;
}

}  // namespace eng::synth
