// The Game screen opened by the screen flow: the match reads its level from the bag, its loadout
// from the profile, and plays the same level again through the flow.
#include "dialogue/Elementalist.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "match/GameManage.h"
#include "profile/MasterPlayerData.h"
#include "scenes/Screens.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class GameScreenFlowTest : public twtest::EngineFixture {
protected:
    // A key pressed in one frame and let go in the next.
    void press(eng::Key k) {
        eng::Input::get().keyDown(k);
        frames(1);
        eng::Input::get().keyUp(k);
        frames(1);
    }
    void runUntilIdle() {
        for (int i = 0; i < 600; ++i) {
            tw::MasterManager* m = tw::MasterManager::instance();
            if (m && !m->isLoading && m->currentScene == "Game" && tw::GameManage::instance()) return;
            frames(1);
        }
    }
};

TEST_F(GameScreenFlowTest, MatchTakesItsLevelFromTheBagAndItsLoadoutFromTheProfile) {
    tw::scenes::registerScreens(*engine, {"Game", tw::GenericDictionary::forLevel(1, tw::BiomeType::Fire)});
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    tw::MasterPlayerData::instance()->purchaseSkillToActivePaddle(tw::PowerUps::WaterExtraLife1);
    runUntilIdle();
    tw::GameManage* g = tw::GameManage::instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetLevelId(), 1);
    EXPECT_EQ(g->GetBiomeType(), tw::BiomeType::Fire);
    EXPECT_EQ(g->getDestructibleHexes(), 39);
    EXPECT_EQ(g->getPaddleData().runeIds, std::vector<tw::PowerUps>{tw::PowerUps::WaterExtraLife1});
    EXPECT_EQ(g->getLives(), 4);

    // Retry goes through the flow with the same bag: a fresh match of the same level.
    eng::Ref<tw::GameManage> first(g);
    g->OnRetryClicked();
    for (int i = 0; i < 600 && first; ++i) frames(1);
    runUntilIdle();
    tw::GameManage* again = tw::GameManage::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(again->getDestructibleHexes(), 39);
    EXPECT_EQ(again->getNumHexesDestroyed(), 0);
}

// A "Game" request always carries its level; one that does not is a caller's mistake that
// must show in the log, and the match builds nothing rather than guessing.
TEST_F(GameScreenFlowTest, AMatchOpenedWithoutItsLevelSaysSoAndBuildsNothing) {
    tw::scenes::registerScreens(*engine, {"MainMenu", nullptr});
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    tw::MessageBag onlyId = tw::GenericDictionary::make();
    onlyId->Add(tw::BagKeys::levelId, 1);
    const std::pair<const char*, tw::MessageBag> cases[] = {
        {"no bag", nullptr}, {"an empty bag", tw::GenericDictionary::make()}, {"no biome", onlyId}};
    for (const auto& [what, bag] : cases) {
        eng::LogCapture log;
        for (int i = 0; i < 600 && tw::MasterManager::instance()->isLoading; ++i) frames(1);
        tw::MasterManager::instance()->SwitchSceneTo("Game", bag);
        runUntilIdle();
        frames(1);
        ASSERT_NE(tw::GameManage::instance(), nullptr) << what;
        EXPECT_EQ(tw::GameManage::instance()->getHexes().size(), 0u) << what;
        EXPECT_TRUE(log.contains(eng::LogLevel::Error, "there is no level to play")) << what;
    }
}

// The pause menu lets the player leave a match for the level select or the main menu; the game
// runs at normal speed again there and the match is gone.
TEST_F(GameScreenFlowTest, PauseMenuLeavesTheMatchForTheLevelSelectOrTheMainMenu) {
    for (const char* target : {"Levels", "Main Menu"}) {
        SCOPED_TRACE(target);
        tw::scenes::registerScreens(*engine, {"Game", tw::GenericDictionary::forLevel(1, tw::BiomeType::Fire)});
        ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
        runUntilIdle();
        tw::GameManage* g = tw::GameManage::instance();
        ASSERT_NE(g, nullptr);
        g->OnPauseClicked();
        ASSERT_EQ(eng::time().timeScale(), 0.f);
        eng::Transform* button = g->scene.pauseMenu->transform().find("Card")->find(target);
        ASSERT_NE(button, nullptr);
        button->gameObject().getComponent<eng::ui::Button>()->press();
        tw::MasterManager* m = tw::MasterManager::instance();
        const std::string want = std::string(target) == "Levels" ? "LevelSelect" : "MainMenu";
        for (int i = 0; i < 600 && (m->isLoading || m->currentScene != want); ++i) frames(1);
        EXPECT_EQ(m->currentScene, want);
        EXPECT_EQ(tw::GameManage::instance(), nullptr);
        EXPECT_EQ(eng::time().timeScale(), 1.f);
        engine.reset();
        engine = std::make_unique<eng::Engine>();
    }
}

// Escape over a match: while the guide speaks it goes on with her (and does not pause); then it
// pauses, and from the pause menu it resumes.
TEST_F(GameScreenFlowTest, EscapeGoesOnWithTheGuideThenPausesAndResumes) {
    tw::scenes::registerScreens(*engine, {"Game", tw::GenericDictionary::forLevel(1, tw::BiomeType::Fire)});
    ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
    runUntilIdle();
    tw::GameManage* g = tw::GameManage::instance();
    ASSERT_NE(g, nullptr);
    tw::Elementalist* guide = tw::Elementalist::instance();
    ASSERT_NE(guide, nullptr);
    // A new player's first match: she explains the basics.
    for (int i = 0; i < 120 && !guide->getIsShowing(); ++i) frames(1);
    ASSERT_TRUE(guide->getIsShowing());
    for (int i = 0; i < 40 && guide->getIsShowing(); ++i) {
        press(eng::Key::Escape);
        EXPECT_FALSE(g->scene.pauseMenu->activeSelf());
        frames(30);
    }
    ASSERT_FALSE(guide->getIsShowing()) << "Escape did not take her through her lines";
    frames(30);
    press(eng::Key::Escape);
    EXPECT_TRUE(g->scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 0.f);
    press(eng::Key::Escape);
    EXPECT_FALSE(g->scene.pauseMenu->activeSelf());
    EXPECT_EQ(eng::time().timeScale(), 1.f);
    EXPECT_EQ(tw::MasterManager::instance()->currentScene, "Game");
}

}  // namespace
