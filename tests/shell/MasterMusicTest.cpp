// The music player: which piece each screen gets, the fade of the old piece, the loop's join.
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "shell/MasterMusic.h"
#include "shell/MasterSettings.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using tw::BiomeType;
using tw::GenericDictionary;
using tw::MessageBag;
using tw::SceneAudio;

namespace {

// A piece of short constant clips: a tenth of a second of intro, a twentieth of loop.
std::unique_ptr<SceneAudio> piece(const std::string& name) {
    return std::make_unique<SceneAudio>(name, [name](eng::ClipRef& intro, eng::ClipRef& loop) {
        intro = eng::makeClip(name + " intro", std::vector<float>(4410, 0.1f));
        loop = eng::makeClip(name + " loop", std::vector<float>(2205, 0.1f));
    });
}

tw::LevelData level(BiomeType biome, int id, bool boss) {
    tw::LevelData l;
    l.biomeType = biome;
    l.levelId = id;
    l.isBossLevel = boss;
    return l;
}

class MasterMusicTest : public twtest::EngineFixture {
protected:
    MasterMusicTest() {
        engine->addSystem<eng::Audio>(eng::Audio::Device::Virtual);
        auto& g = engine->createObject("Master");
        auto& loader = g.addComponent<tw::LevelLoader>();
        loader.gameData = tw::GameData{{level(BiomeType::Fire, 1, false), level(BiomeType::Fire, 2, true),
                                        level(BiomeType::Water, 1, false), level(BiomeType::Water, 4, true)}};
        settings = &g.addComponent<tw::MasterSettings>();
        for (const char* name : {"menu", "fire", "earth", "water", "growth", "poison", "shadow", "boss"}) {
            pieces.push_back(piece(name));
        }
        auto& m = engine->createObject("Music", &g);
        music = &m.addComponent<tw::MasterMusic>();
        music->menuAudio = pieces[0].get();
        music->biomeAudioList = {pieces[1].get(), pieces[2].get(), pieces[3].get(), pieces[4].get(),
                                 pieces[6].get(), pieces[5].get(), pieces[7].get()};
        music->introSource = &engine->createObject("Intro", &m).addComponent<eng::AudioSource>();
        music->loopSource = &engine->createObject("Loop", &m).addComponent<eng::AudioSource>();
    }
    std::string chosen() const { return music->sceneAudio ? music->sceneAudio->name() : "none"; }
    // Switches, then waits (in real time, no frame passing) for the chosen piece, which is made
    // on a worker thread.
    void switchTo(const std::string& scene, const MessageBag& bag) {
        music->switchMusic(scene, bag);
        for (int i = 0; i < 5000 && music->sceneAudio && !music->sceneAudio->ready(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(music->sceneAudio && music->sceneAudio->ready());
    }

    std::vector<std::unique_ptr<SceneAudio>> pieces;
    tw::MasterSettings* settings = nullptr;
    tw::MasterMusic* music = nullptr;
};

TEST_F(MasterMusicTest, EachTargetGetsItsPiece) {
    struct Step {
        const char* scene;
        MessageBag bag;
        const char* piece;
        bool logsMissingBag;
    };
    const Step steps[] = {
        {"MainMenu", nullptr, "menu", false},
        {"LevelSelect", nullptr, "menu", false},
        {"Game", GenericDictionary::forLevel(1, BiomeType::Water), "water", false},
        {"Game", GenericDictionary::forLevel(4, BiomeType::Water), "boss", false},  // a boss level of any biome
        {"Game", GenericDictionary::forLevel(-1, BiomeType::Fire), "fire", false},  // as Fire level 1
        {"Game", GenericDictionary::forLevel(2, BiomeType::Fire), "boss", false},
        {"Game", nullptr, "boss", true},                                             // left as it was
        {"Game", GenericDictionary::forLevel(9, BiomeType::Earth), "boss", false},  // no such level
        {"Game", GenericDictionary::make(), "boss", false},                         // no ids in the bag
        {"Shop", nullptr, "menu", false},
    };
    for (const Step& s : steps) {
        eng::LogCapture log;
        music->switchMusic(s.scene, s.bag);
        EXPECT_EQ(chosen(), s.piece) << s.scene;
        EXPECT_EQ(log.contains(eng::LogLevel::Error, "Message is null and we are supposed to play biome music"),
                  s.logsMissingBag)
            << s.scene;
    }
}

TEST_F(MasterMusicTest, MenuToMenuKeepsThePieceRunning) {
    switchTo("MainMenu", nullptr);
    frames(3);
    ASSERT_TRUE(music->introSource->isPlaying());
    const double started = music->introSource->scheduledStartTime();
    switchTo("Settings", nullptr);
    switchTo("MainMenu", nullptr);
    frames(3);
    EXPECT_EQ(music->introSource->scheduledStartTime(), started);
    EXPECT_FLOAT_EQ(music->introSource->volume(), 1.f);
}

// A piece whose samples are made before the switch asks for it (its worker beat the switch, or
// it was made earlier and not yet released) still starts.
TEST_F(MasterMusicTest, APieceAlreadyMadeWhenItIsChosenStillPlays) {
    music->menuAudio->prepare();
    for (int i = 0; i < 5000 && !music->menuAudio->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(music->menuAudio->ready());
    switchTo("MainMenu", nullptr);
    frames(2);
    ASSERT_TRUE(music->introSource->isPlaying());
    EXPECT_EQ(music->introSource->clip()->name(), "menu intro");
}

TEST_F(MasterMusicTest, OldPieceFadesInTwentyStepsThenTheNewIntroAndItsLoopFollow) {
    switchTo("MainMenu", nullptr);
    frames(2);
    switchTo("Game", GenericDictionary::forLevel(1, BiomeType::Water));
    // The switch takes up the made piece in the next frame.
    frames(1);
    std::vector<float> volumes;
    for (int i = 0; i < 40 && music->introSource->clip()->name() == "menu intro"; ++i) {
        volumes.push_back(music->introSource->volume());
        frames(1);
    }
    // One step a frame (each 0.01 s wait lasts a frame): 1, 0.95, ... 0.05.
    ASSERT_EQ(volumes.size(), 20u);
    float expected = 1.f;
    for (float v : volumes) {
        EXPECT_FLOAT_EQ(v, expected);
        expected -= tw::MasterMusic::kFadeStep;
    }
    EXPECT_EQ(music->introSource->clip()->name(), "water intro");
    EXPECT_TRUE(music->introSource->isPlaying());
    EXPECT_EQ(music->loopSource->clip()->name(), "water loop");
    EXPECT_TRUE(music->loopSource->loop());
    EXPECT_DOUBLE_EQ(music->loopSource->scheduledStartTime(), music->introSource->scheduledEndTime());
}

TEST_F(MasterMusicTest, VolumeChangedDuringTheFadeIsWhatBothSourcesEndWith) {
    switchTo("MainMenu", nullptr);
    frames(2);
    switchTo("Game", GenericDictionary::forLevel(2, BiomeType::Fire));
    frames(5);
    settings->setMusicVolume(0.3f);
    frames(30);
    EXPECT_EQ(music->introSource->clip()->name(), "boss intro");
    EXPECT_FLOAT_EQ(music->introSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(music->loopSource->volume(), 0.3f);
}

}  // namespace
