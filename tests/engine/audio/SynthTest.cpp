// Synthesis: effect lengths and determinism, score rendering with wrapped, faded and cut ends,
// a wrapped echo that repeats seamlessly.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using namespace eng::synth;

namespace {

TEST(Synth, EffectLastsItsEnvelopeAndIsTheSameEveryTime) {
    Effect e;
    e.wave = Wave::Noise;
    e.attack = 0.01f;
    e.sustain = 0.02f;
    e.decay = 0.07f;
    const auto a = render(e);
    EXPECT_EQ(a.size(), static_cast<size_t>(0.1 * Audio::kFrequency));
    EXPECT_EQ(render(e), a);
    e.seed = 2;
    EXPECT_NE(render(e), a);
    EXPECT_EQ(a.front(), 0.f);
}

TEST(Synth, PitchSlideMovesTheFrequency) {
    // Count zero crossings in the first and last tenth: an octave per second up doubles them.
    Effect e;
    e.wave = Wave::Sine;
    e.frequency = 200.f;
    e.slide = 1.f;
    e.attack = 0.001f;
    e.sustain = 1.f;
    e.decay = 0.001f;
    const auto s = render(e);
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
        return n;
    };
    const size_t tenth = s.size() / 10;
    const float ratio = static_cast<float>(crossings(s.size() - tenth, s.size())) / static_cast<float>(crossings(0, tenth));
    EXPECT_NEAR(ratio, 1.87f, 0.1f);  // 2^0.9 between the two windows' middles
}

Score oneNoteAtTheEnd() {
    Score sc;
    sc.bpm = 120.0;  // half a second a beat
    Track t;
    t.instrument.wave = Wave::Sine;
    t.instrument.attack = 0.001f;
    t.instrument.sustainLevel = 1.f;
    t.instrument.release = 0.2f;
    t.notes.push_back({3.5, 1.0, 69, 1.f});  // rings 0.35 s past the end of 4 beats
    sc.tracks.push_back(t);
    return sc;
}

TEST(Synth, ScoreEndsWrapFadeOrCut) {
    const Score sc = oneNoteAtTheEnd();
    const auto wrap = renderScore(sc, 0.0, 4.0, End::Wrap);
    const auto fade = renderScore(sc, 0.0, 4.0, End::Fade);
    const auto cut = renderScore(sc, 0.0, 4.0, End::Cut);
    ASSERT_EQ(wrap.size(), static_cast<size_t>(2 * Audio::kFrequency));
    float startWrap = 0.f, startCut = 0.f;
    for (size_t i = 0; i < 4410; ++i) {
        startWrap = std::max(startWrap, std::fabs(wrap[i]));
        startCut = std::max(startCut, std::fabs(cut[i]));
    }
    EXPECT_GT(startWrap, 0.1f);  // the tail came round to the start
    EXPECT_EQ(startCut, 0.f);
    EXPECT_LT(std::fabs(fade.back()), 0.01f);
    // Where nothing wraps, the three agree.
    EXPECT_EQ(wrap[wrap.size() - 10000], cut[cut.size() - 10000]);
    // Notes outside the stretch are left out.
    EXPECT_EQ(renderScore(sc, 0.0, 3.0, End::Cut), std::vector<float>(static_cast<size_t>(1.5 * Audio::kFrequency), 0.f));
}

TEST(Synth, WrappedEchoRepeatsWithoutASeam) {
    std::vector<float> b(44100, 0.f);
    for (size_t i = 40000; i < 40100; ++i) b[i] = 0.5f;  // a click near the end
    std::vector<float> twice = b;
    twice.insert(twice.end(), b.begin(), b.end());
    echo(b, 0.1f, 0.5f, 0.5f, true);
    echo(twice, 0.1f, 0.5f, 0.5f, false);
    // The loop's start holds the echo of its own end, as the second pass of a plain run does.
    for (size_t i = 0; i < 10000; i += 97) ASSERT_NEAR(b[i], twice[44100 + i], 1e-3f) << i;
    EXPECT_GT(b[350], 0.1f);  // the first echo of the click, 4410 frames on, wrapped to the start
}

TEST(Synth, NoteFrequencies) {
    EXPECT_FLOAT_EQ(noteHz(69.f), 440.f);
    EXPECT_NEAR(noteHz(60.f), 261.6256f, 1e-3f);
    EXPECT_FLOAT_EQ(noteHz(81.f), 880.f);
}

}  // namespace
