// The player's settings: defaults on a first start, values kept across runs, clamping.
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "shell/MasterEffectsSound.h"
#include "shell/MasterSettings.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Audio is added up front, but the settings component is left to each test, so a test can write or
// read preferences before the settings load them.
class MasterSettingsTest : public twtest::EngineFixture {
protected:
    MasterSettingsTest() { engine->addSystem<eng::Audio>(eng::Audio::Device::Manual); }
    tw::MasterSettings& makeSettings() {
        auto& g = engine->createObject("Master");
        auto& s = g.addComponent<tw::MasterSettings>();
        // The pointer belongs to the current engine. After restart() it dangles until
        // makeSettings() runs again and points it at the new component.
        effects = &engine->createObject("Effects", &g).addComponent<tw::MasterEffectsSound>();
        return s;
    }
    // A new run: the preferences are read back from their file.
    void restart() {
        // The order matters: the values are written to disk, the engine goes away with its
        // components, and only then are the preferences reloaded, so later reads come from the
        // file and not from memory.
        ASSERT_TRUE(eng::prefs::save());
        engine.reset();
        eng::prefs::reload();
        engine = std::make_unique<eng::Engine>();
        engine->addSystem<eng::Audio>(eng::Audio::Device::Manual);
    }
    tw::MasterEffectsSound* effects = nullptr;
};

TEST_F(MasterSettingsTest, FirstStartHasFullVolumesIconsAtTheBottomAndTheShakeOn) {
    EXPECT_TRUE(tw::MasterSettings::screenShakeOn()) << "before the settings exist: the stored choice, on by default";
    auto& s = makeSettings();
    frames(1);
    EXPECT_FLOAT_EQ(s.musicVolume, 1.f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 1.f);
    EXPECT_TRUE(s.skillIconsOnBot);
    EXPECT_TRUE(s.screenShake);
    EXPECT_FLOAT_EQ(effects->source->volume(), 1.f);
}

TEST_F(MasterSettingsTest, ValuesSurviveARestartAndReachTheEffectsSource) {
    auto& s = makeSettings();
    s.setMusicVolume(0.3f);
    s.setEffectsVolume(0.6f);
    s.setSkillIconsBot(false);
    s.setScreenShake(false);
    // The fallback of -1 tells a missing key apart from a stored false, which is kept as 0.
    EXPECT_EQ(eng::prefs::getInt("skillIconsOnBot", -1), 0);
    EXPECT_EQ(eng::prefs::getInt("screenShake", -1), 0);
    restart();
    EXPECT_FALSE(tw::MasterSettings::screenShakeOn()) << "a screen opened without the master scene reads the stored choice";
    auto& again = makeSettings();
    frames(1);
    EXPECT_FALSE(again.screenShake);
    EXPECT_FALSE(tw::MasterSettings::screenShakeOn());
    EXPECT_FLOAT_EQ(again.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(again.effectsVolume, 0.6f);
    EXPECT_FALSE(again.skillIconsOnBot);
    EXPECT_FLOAT_EQ(effects->source->volume(), 0.6f);
}

TEST_F(MasterSettingsTest, VolumesAreClampedBeforeTheyAreAppliedAndStored) {
    // NaN has to be handled on its own, because every ordered comparison with it is false. It
    // comes right after a case that leaves the volume at 0, so the 1 expected for it cannot be a
    // leftover from the step before.
    const std::pair<float, float> cases[] = {
        {1.7f, 1.f}, {1.f, 1.f}, {0.25f, 0.25f}, {0.f, 0.f}, {-0.4f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 1.f},
    };
    auto& s = makeSettings();
    for (auto [given, kept] : cases) {
        s.setMusicVolume(given);
        s.setEffectsVolume(given);
        EXPECT_FLOAT_EQ(s.musicVolume, kept) << given;
        EXPECT_FLOAT_EQ(eng::prefs::getFloat("musicVolume"), kept) << given;
        EXPECT_FLOAT_EQ(eng::prefs::getFloat("effectsVolume"), kept) << given;
        EXPECT_FLOAT_EQ(effects->source->volume(), kept) << given;
    }
}

TEST_F(MasterSettingsTest, HandEditedPreferencesAreReadSafely) {
    // The preferences are set before the component exists and no frame is run afterwards, so the
    // checks see what was loaded as the component was added. 7 comes down to 1, -2 comes up to 0,
    // and the non-zero 5 counts as true.
    eng::prefs::setFloat("musicVolume", 7.f);
    eng::prefs::setFloat("effectsVolume", -2.f);
    eng::prefs::setInt("skillIconsOnBot", 5);
    auto& s = makeSettings();
    EXPECT_FLOAT_EQ(s.musicVolume, 1.f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0.f);
    EXPECT_TRUE(s.skillIconsOnBot);
}

}  // namespace
