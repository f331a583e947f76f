// The mixer and audio sources: a loop scheduled on the exact sample where an intro ends, one-shots
// overlapping, stopping, volume and pan, clips ending on the clock of a device-less mixer.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// A clip whose every sample says where it is: base + index * step.
ClipRef ramp(const char* name, int frames, float base, float step) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = base + static_cast<float>(i) * step;
    return makeClip(name, std::move(s));
}

// A ramp with step zero, so a mixed sample shows the product of the gains directly.
ClipRef constant(const char* name, int frames, float v) { return ramp(name, frames, v, 0.f); }

class AudioTest : public twtest::EngineFixture {
protected:
    // With this device the tests pull the sound themselves through mix(). Members are initialised
    // in declaration order, so the mixer is in the engine before the two sources are created.
    Audio& audio = engine->addSystem<Audio>(Audio::Device::Manual);
    AudioSource& introSource = createObject("intro").addComponent<AudioSource>();
    AudioSource& loopSource = createObject("loop").addComponent<AudioSource>();

    // Mixes n frames in uneven blocks, as a device would; returns the left channel.
    std::vector<float> mixLeft(int n, int block = 333) {
        std::vector<float> left;
        std::vector<float> buf;
        while (n > 0) {
            // The last block is cut to what remains: 1000 frames go out as 333, 333, 333 and 1.
            // Clip ends therefore fall inside blocks, not just on their borders.
            const int k = std::min(block, n);
            // Two floats per frame, left then right, cleared before each mix; the loop below picks
            // the even indices.
            buf.assign(static_cast<size_t>(k) * 2, 0.f);
            audio.mix(buf.data(), k);
            for (int i = 0; i < k; ++i) left.push_back(buf[static_cast<size_t>(2 * i)]);
            n -= k;
        }
        return left;
    }
};

struct JoinCase {
    const char* name;
    bool fromEndTime;  // schedule from the intro's own end time, or from the clock plus its length
    int before;        // frames mixed before the intro starts
};

class ScheduledLoopTest : public AudioTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(ScheduledLoopTest, TheLoopStartsOnTheSampleWhereTheIntroEndsAndRepeatsWithoutGaps) {
    const auto c = GetParam();
    // Moves the clock on before the intro starts, so the join is also tried away from time zero.
    mixLeft(c.before);
    const int introFrames = 1000, loopFrames = 300;
    introSource.setClip(ramp("intro", introFrames, 0.f, 1e-4f));
    loopSource.setClip(ramp("loop", loopFrames, 0.5f, 1e-4f));
    loopSource.setLoop(true);
    introSource.play();
    // The end time is read only after play() has placed the intro on the clock. Nothing is mixed
    // in between, so both ways must name the same sample: with 517 frames before, the loop begins
    // at clock frame 1517, index 1000 of the output.
    const double at = c.fromEndTime ? introSource.scheduledEndTime() : audio.dspTime() + introSource.clip()->lengthSeconds();
    loopSource.playScheduled(at);
    EXPECT_TRUE(loopSource.isPlaying());  // scheduled counts as playing

    // Five whole passes of the loop and 17 frames of a sixth, 2517 frames in all, so the wrap is
    // crossed five times.
    const std::vector<float> out = mixLeft(introFrames + 5 * loopFrames + 17);
    for (int f = 0; f < static_cast<int>(out.size()); ++f) {
        // Frame 999 expects 0.0999 and frame 1000 expects 0.5; frame 1299 expects 0.5299 and frame
        // 1300 is back at 0.5. The tolerance is a hundredth of one step, so a shift by a single
        // sample fails.
        const float want = f < introFrames ? f * 1e-4f : 0.5f + static_cast<float>((f - introFrames) % loopFrames) * 1e-4f;
        ASSERT_NEAR(out[static_cast<size_t>(f)], want, 1e-6f) << "frame " << f;
    }
    EXPECT_FALSE(introSource.isPlaying());
    EXPECT_TRUE(loopSource.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Joins, ScheduledLoopTest,
                         ::testing::Values(JoinCase{"endTime", true, 0}, JoinCase{"endTimeLater", true, 517},
                                           JoinCase{"clockPlusLength", false, 0}, JoinCase{"clockPlusLengthLater", false, 4410}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, OneShotsOverlapAndStopStopsThemAll) {
    AudioSource& fx = introSource;
    fx.setVolume(0.5f);
    fx.playOneShot(constant("hit", 400, 0.2f));
    mixLeft(100);
    fx.playOneShot(constant("hit", 400, 0.2f), 2.f);
    const auto both = mixLeft(100);
    // The source volume scales both: 0.2 * 0.5 = 0.1 for the first hit, and 0.2 * 0.5 * 2 = 0.2
    // for the second with its own volume of 2.
    EXPECT_NEAR(both[0], 0.1f + 0.2f, 1e-6f);
    EXPECT_EQ(audio.activeVoices(), 2);
    EXPECT_FALSE(fx.isPlaying());  // one-shots are not the main clip
    const auto tail = mixLeft(300);
    EXPECT_NEAR(tail[199], 0.3f, 1e-6f);  // frame 400 of the first
    EXPECT_NEAR(tail[200], 0.2f, 1e-6f);  // only the second left
    fx.stop();
    EXPECT_EQ(audio.activeVoices(), 0);
    EXPECT_EQ(mixLeft(10)[0], 0.f);
}

TEST_F(AudioTest, VolumeChangesRampToTheirTargetWithoutAJump) {
    introSource.setClip(constant("tone", 10000, 0.8f));
    introSource.play();
    // Gets the tone sounding at full volume first, so the change hits a running voice.
    mixLeft(50);
    introSource.setVolume(0.25f);
    const auto out = mixLeft(400);
    EXPECT_LT(out[0], 0.8f);
    EXPECT_GT(out[0], 0.7f);  // no jump on the first sample
    // The level may only fall or hold; the tiny slack allows for float rounding. It has to reach
    // 0.8 * 0.25 = 0.2 within the 400 frames.
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i], out[i - 1] + 1e-7f);
    EXPECT_NEAR(out.back(), 0.2f, 1e-6f);
}

TEST_F(AudioTest, PanAndMasterVolume) {
    introSource.setClip(constant("tone", 100, 0.5f));
    introSource.setPan(-1.f);
    audio.setMasterVolume(0.5f);
    introSource.play();
    std::vector<float> buf(20, 0.f);
    audio.mix(buf.data(), 10);
    // Full left keeps the whole signal on that side, 0.5 * 0.5 master = 0.25, and leaves the right
    // silent.
    EXPECT_NEAR(buf[0], 0.25f, 1e-6f);
    EXPECT_EQ(buf[1], 0.f);
}

TEST_F(AudioTest, LoudMixesAreClippedNotWrapped) {
    for (int i = 0; i < 5; ++i) introSource.playOneShot(constant("loud", 50, 0.9f));
    const auto out = mixLeft(10);
    // Five voices at 0.9 add up to 4.5, which must be held at 1.
    EXPECT_EQ(out[0], 1.f);
}

TEST_F(AudioTest, DestroyingOrSwitchingOffASourceSilencesIt) {
    introSource.setClip(constant("a", 5000, 0.1f));
    introSource.setLoop(true);
    introSource.play();
    loopSource.playOneShot(constant("b", 5000, 0.1f));
    EXPECT_EQ(audio.activeVoices(), 2);
    // Switching off silences the source at once, with no frame in between, while destroy() below
    // takes effect only after a frame has run.
    introSource.gameObject().setActive(false);
    EXPECT_EQ(audio.activeVoices(), 1);
    destroy(loopSource.gameObject());
    frames(1);
    EXPECT_EQ(audio.activeVoices(), 0);
}

TEST_F(AudioTest, PlayRestartsTheMainClipAndStopEndsALoop) {
    introSource.setClip(ramp("r", 100, 0.f, 0.001f));
    introSource.setLoop(true);
    introSource.play();
    mixLeft(150);
    // 150 frames into a 100-frame loop is position 50; time() gives the place within the clip, not
    // the total played.
    EXPECT_NEAR(introSource.time(), 50.f / Audio::kFrequency, 1e-7f);
    introSource.play();
    EXPECT_NEAR(mixLeft(1)[0], 0.f, 1e-7f);
    // The second play() replaces the running voice instead of adding one, so the clip is heard
    // from its first sample and only one voice is left.
    EXPECT_EQ(audio.activeVoices(), 1);
    introSource.stop();
    EXPECT_FALSE(introSource.isPlaying());
}

TEST_F(AudioTest, ClipsAtAnotherRateAreRefused) {
    LogCapture log;
    // Built directly, to give it a rate other than the mixer's. Playing it must leave the source
    // idle and name the rate in a warning.
    introSource.setClip(std::make_shared<const AudioClip>("odd", 1, 22050, std::vector<float>(100, 0.5f)));
    introSource.play();
    EXPECT_FALSE(introSource.isPlaying());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "22050"));
}

class VirtualAudioTest : public twtest::EngineFixture {
protected:
    Audio& audio = engine->addSystem<Audio>(Audio::Device::Virtual);
};

TEST_F(VirtualAudioTest, WithoutADeviceClipsStillEndOnTime) {
    AudioSource& src = createObject("s").addComponent<AudioSource>();
    src.setClip(constant("half second", Audio::kFrequency / 2, 0.1f));
    src.play();
    // Half a second is 30 frames at 60 per second: after 29 the clip still plays, after 31 it has
    // ended. Nobody calls mix() here, so the clock moves with the engine's frames.
    frames(29);
    EXPECT_TRUE(src.isPlaying());
    frames(2);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_NEAR(audio.dspTime(), 31.0 / 60.0, 1e-9);
}

TEST_F(VirtualAudioTest, PlayClipAtPointMakesAnObjectThatGoesWhenTheClipEnds) {
    // Pan follows from the x position over this width: 3 / 6 = 0.5.
    audio.setPanWidth(6.f);
    AudioSource::playClipAtPoint(constant("pop", Audio::kFrequency / 10, 0.1f), {3.f, 0.f, 0.f});
    frames(1);
    GameObject* g = engine->find("One shot audio");
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->getComponent<AudioSource>()->pan(), 0.5f, 1e-6f);
    // The clip lasts a tenth of a second, 6 frames, so it is over after these 10. The object is
    // given 5 more frames to disappear.
    frames(9);
    EXPECT_EQ(audio.activeVoices(), 0);
    frames(5);
    EXPECT_EQ(engine->find("One shot audio"), nullptr);
}

}  // namespace
