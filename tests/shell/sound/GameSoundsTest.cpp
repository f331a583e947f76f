// The game's synthesised sound: every effect present and clean at its edges; every piece with an
// intro and a loop of whole bars that join without a click and repeat without a seam.
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "shell/sound/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace tw;

namespace {

float peak(const std::vector<float>& s) {
    float m = 0.f;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}

float rms(const std::vector<float>& s) {
    double a = 0.0;
    for (float v : s) a += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(a / std::max<size_t>(1, s.size())));
}

// The largest jump between neighbouring samples inside a clip: what a seam must not exceed.
float largestStep(const std::vector<float>& s) {
    float m = 0.f;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

// The library lives in an engine's cache store: each test has an engine of its own.
class GameSoundsEffects : public ::testing::Test {
protected:
    eng::Engine engine;
};
class GameSoundsMusic : public GameSoundsEffects {};

TEST_F(GameSoundsEffects, EveryEffectIsAudibleShortAndStartsAndEndsQuietly) {
    const auto& fx = GameSounds::instance().effects();
    ASSERT_EQ(fx.size(), 21u);
    for (auto& [name, clip] : fx) {
        ASSERT_TRUE(clip) << name;
        const auto& s = clip->samples();
        EXPECT_EQ(clip->frequency(), eng::Audio::kFrequency) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 1.f) << name;
        EXPECT_GT(peak(s), 0.05f) << name;
        EXPECT_LE(peak(s), 1.f) << name;
        EXPECT_LT(std::fabs(s.front()), 0.05f) << name;
        EXPECT_LT(std::fabs(s.back()), 0.02f) << name;
    }
    // The ball hits differ from each other.
    const auto& lib = GameSounds::instance();
    EXPECT_NE(lib.ballHit(0)->samples(), lib.ballHit(1)->samples());
    EXPECT_EQ(lib.ballHit(5), lib.ballHit(1));
    EXPECT_EQ(lib.ballHit(-1), lib.ballHit(3));
}

class GameSoundsPieceTest : public ::testing::TestWithParam<int> {
protected:
    eng::Engine engine;
};

TEST_P(GameSoundsPieceTest, IntroAndLoopAreWholeBarsThatJoinAndRepeatSeamlessly) {
    const auto theme = static_cast<MusicTheme>(GetParam());
    const SceneAudio& piece = GameSounds::instance().piece(theme);
    const auto shape = music::shapeOf(theme);
    const double bar = 4 * 60.0 / shape.bpm * eng::Audio::kFrequency;
    const auto& intro = piece.intro()->samples();
    const auto& loop = piece.loop()->samples();
    EXPECT_EQ(static_cast<double>(intro.size()), std::round(shape.introBars * bar));
    EXPECT_EQ(static_cast<double>(loop.size()), std::round(shape.loopBars * bar));
    EXPECT_LE(std::max(peak(intro), peak(loop)), 0.5f + 1e-5f);
    EXPECT_GT(rms(loop), 0.02f);
    EXPECT_GT(rms(intro), 0.01f);
    const float inner = largestStep(loop);
    EXPECT_LE(std::fabs(loop.front() - loop.back()), inner) << "loop seam";
    EXPECT_LE(std::fabs(loop.front() - intro.back()), inner) << "intro to loop";
    // The last bar of the intro is the loop's last bar, so the two end alike.
    const size_t n = static_cast<size_t>(bar / 8);
    double diff = 0.0, level = 0.0;
    for (size_t i = 1; i <= n; ++i) {
        diff += std::fabs(intro[intro.size() - i] - loop[loop.size() - i]);
        level += std::fabs(loop[loop.size() - i]);
    }
    EXPECT_LT(diff, 0.35 * level + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Themes, GameSoundsPieceTest, ::testing::Range(0, kMusicThemes),
                         [](const auto& info) { return std::string(GameSounds::themeName(static_cast<MusicTheme>(info.param))); });

TEST_F(GameSoundsMusic, EachBiomeHasItsOwnPieceAndOtherValuesNone) {
    const auto& lib = GameSounds::instance();
    const BiomeAudioList& list = lib.biomeAudioList();
    using B = DataTypes::BiomeType;
    EXPECT_EQ(list.GetAudioForBiome(B::Fire), &lib.piece(MusicTheme::Fire));
    EXPECT_EQ(list.GetAudioForBiome(B::Earth), &lib.piece(MusicTheme::Earth));
    EXPECT_EQ(list.GetAudioForBiome(B::Water), &lib.piece(MusicTheme::Water));
    EXPECT_EQ(list.GetAudioForBiome(B::Growth), &lib.piece(MusicTheme::Growth));
    EXPECT_EQ(list.GetAudioForBiome(B::Poison), &lib.piece(MusicTheme::Poison));
    EXPECT_EQ(list.GetAudioForBiome(B::Shadow), &lib.piece(MusicTheme::Shadow));
    EXPECT_EQ(list.GetAudioForBiome(B::Random), nullptr);
    EXPECT_EQ(list.GetAudioForBiome(B::Default), nullptr);
    EXPECT_EQ(list.GetAudioForBiome(static_cast<B>(42)), nullptr);
    EXPECT_EQ(list.bossAudio, &lib.piece(MusicTheme::Boss));
    EXPECT_EQ(&lib.menuAudio(), &lib.piece(MusicTheme::Menu));
}

}  // namespace

namespace {

TEST_F(GameSoundsMusic, PiecesMadeInTheBackgroundAreTheSameAsPiecesMadeOnDemand) {
    auto& lib = GameSounds::instance();
    lib.prepareInBackground();
    // Asked for at once: the caller waits for the worker making it instead of making it twice.
    const eng::ClipRef first = lib.piece(MusicTheme::Shadow).loop();
    eng::ClipRef intro, loop;
    music::renderPiece(MusicTheme::Shadow, intro, loop);
    EXPECT_EQ(first->samples(), loop->samples());
    for (int t = 0; t < kMusicThemes; ++t) EXPECT_GT(lib.piece(static_cast<MusicTheme>(t)).intro()->frames(), 0);
}

}  // namespace
