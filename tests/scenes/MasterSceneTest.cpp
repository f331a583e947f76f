// The master scene: its singletons come up once, and it opens the first screen it is given.
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "profile/MasterPlayerData.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class MasterSceneTest : public twtest::EngineFixture {
protected:
    void runUntilIdle(tw::MasterManager& m) {
        // An empty currentScene counts as busy too, because no screen is open yet even if
        // isLoading is still false. The limit of 600 frames turns a hang into a failed check.
        for (int i = 0; i < 600 && (m.isLoading || m.currentScene.empty()); ++i) frames(1);
    }
};

TEST_F(MasterSceneTest, OpensTheMainMenuWithTheProfileAndCameraInPlace) {
    tw::scenes::registerScreens(*engine);
    // Registered after registerScreens, so that this builder takes the place of the real menu's.
    engine->registerScene("MainMenu", [](eng::Scene&) { eng::createObject("Menu root"); });
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    tw::MasterManager* m = tw::MasterManager::instance();
    ASSERT_NE(m, nullptr);
    runUntilIdle(*m);
    EXPECT_EQ(m->currentScene, "MainMenu");
    EXPECT_NE(tw::MasterPlayerData::instance(), nullptr);
    EXPECT_TRUE(eng::files::exists(tw::MasterPlayerData::saveFilePath()));
    ASSERT_TRUE(tw::MasterManager::masterCamera);
    EXPECT_EQ(eng::Camera::main(), tw::MasterManager::masterCamera.get());
}

TEST_F(MasterSceneTest, StartsStraightInAMatchWithItsBag) {
    tw::MessageBag bag = tw::GenericDictionary::forLevel(3, tw::BiomeType::Fire);
    tw::scenes::registerScreens(*engine, {"Game", bag});
    engine->registerScene("Game", [](eng::Scene&) { eng::createObject("Match root"); });
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    tw::MasterManager* m = tw::MasterManager::instance();
    runUntilIdle(*m);
    EXPECT_EQ(m->currentScene, "Game");
    EXPECT_EQ(m->getMessage(), bag);
}

TEST_F(MasterSceneTest, DecodesTheNextScreensPicturesWhileTheCoverComesDown) {
    tw::scenes::registerScreens(*engine);
    // Stand-ins that draw nothing: whatever is decoded was decoded ahead.
    engine->registerScene("MainMenu", [](eng::Scene&) { eng::createObject("Menu root"); });
    engine->registerScene("LevelSelect", [](eng::Scene&) { eng::createObject("Select root"); });
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    tw::MasterManager* m = tw::MasterManager::instance();
    runUntilIdle(*m);
    // Looking a sprite up must not decode it, or the check on menu/background below could not
    // hold.
    const auto decoded = [](const char* name) { return eng::Sprite::load(name).asset()->decoded; };
    ASSERT_FALSE(decoded("essence/Fire")) << "not a main menu picture";
    m->SwitchSceneTo("LevelSelect");
    // currentScene still names the main menu here, so this waits only if SwitchSceneTo has already
    // raised isLoading.
    runUntilIdle(*m);
    EXPECT_EQ(m->currentScene, "LevelSelect");
    EXPECT_TRUE(decoded("essence/Fire"));
    EXPECT_TRUE(decoded("menu/badge"));
    EXPECT_FALSE(decoded("menu/background")) << "a large picture waits for the worker, when it is first drawn";
}

}  // namespace
