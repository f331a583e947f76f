// The menus as a player goes through them, headless: the main menu's buttons by profile, the level
// select's list and its start of a match, the settings and hints screens and their way back.
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "profile/MasterPlayerData.h"
#include "scenes/Screens.h"
#include "selection/LevelButtonAlt.h"
#include "selection/LevelIconButton.h"
#include "selection/LevelSelectLoader.h"
#include "shell/MasterManager.h"
#include "shell/MasterSettings.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tw::BiomeType;
using tw::MasterManager;

namespace {

// Drives the menus the way a player does: a test loads the master scene, presses widgets found by
// name or type, runs frames until the switch of screens is over, and then reads the current
// screen, the widgets and the profile. MasterManager holds the current screen and the message
// passed on to a match, while MasterPlayerData holds the progress that decides what a menu offers.
// Profile changes must come before the switch to the screen that shows them.
class ScreenFlowTest : public twtest::EngineFixture {
protected:
    // The game as it starts, on the given screen.
    void startGame(const std::string& first = "MainMenu") {
        // Nothing is drawn: the tests read the widgets, not the pixels.
        eng::RenderSystem::addVisibilityOnly(*engine, 540, 960);
        // The master scene is the one loaded directly; it brings up the screen named here as its
        // first.
        tw::scenes::registerScreens(*engine, {first, nullptr});
        // A failed assertion in a helper leaves just the helper, so the test itself would carry on
        // after it.
        ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
        settle();
    }
    // Runs frames until no switch is under way.
    void settle() {
        // The cap of 900 frames ends the wait without reporting anything, and the caller's next
        // check then fails. A switch that has not begun yet is not waited for: with isLoading
        // still false the loop ends at once.
        for (int i = 0; i < 900; ++i) {
            // Fetched anew in each round, as the manager may not exist in the first frames.
            const MasterManager* m = MasterManager::instance();
            if (m && !m->isLoading && !m->currentScene.empty()) break;
            frames(1);
        }
        frames(2);
    }
    eng::ui::Button* button(const std::string& name) {
        // Null when no button has that name, which the tests use to show that a menu leaves one
        // out. With several of the same name the first one found is returned.
        std::vector<eng::ui::Button*> all;
        engine->findObjectsOfType<eng::ui::Button>(all);
        for (eng::ui::Button* b : all) {
            if (b->gameObject().name == name) return b;
        }
        return nullptr;
    }
    std::string screen() const { return MasterManager::instance()->currentScene; }
    std::vector<int> listedRows() {
        std::vector<tw::LevelButtonAlt*> rows;
        engine->findObjectsOfType<tw::LevelButtonAlt>(rows);
        std::vector<int> ids;
        for (auto* r : rows) {
            const std::string n = r->LevelNum->text();
            // A row whose number reads "?" is listed as -1. Other text has to start with a number,
            // or std::stoi throws.
            ids.push_back(n == "?" ? -1 : std::stoi(n));
        }
        return ids;
    }
    tw::MasterPlayerData& profile() { return *tw::MasterPlayerData::instance(); }
    void escape() {
        // Down and up each get a frame of their own, so that a second call counts as a new press
        // and not as a key still held.
        eng::Input::get().keyDown(eng::Key::Escape);
        frames(1);
        eng::Input::get().keyUp(eng::Key::Escape);
        frames(1);
    }
};

// Escape is each screen's back button: it closes an open panel first, and on the main menu it
// does nothing at all.
TEST_F(ScreenFlowTest, EscapeIsBackClosingAnOpenPanelFirstAndNothingOnTheMainMenu) {
    startGame();
    escape();
    settle();
    EXPECT_EQ(screen(), "MainMenu");
    button("Settings")->press();
    settle();
    ASSERT_EQ(screen(), "Settings");
    button("Licences")->press();
    frames(2);
    // Looked up while the panel is open, because find gives null once it is closed. The pointer
    // stays usable, since closing hides the panel and does not destroy it.
    eng::GameObject* licences = engine->find("LicensePanel");
    ASSERT_NE(licences, nullptr);
    escape();
    // Checked before any waiting: the first Escape closes the panel, and the screen must still be
    // Settings after settle. The second Escape is the one that leaves.
    EXPECT_FALSE(licences->activeSelf());
    settle();
    EXPECT_EQ(screen(), "Settings");
    escape();
    settle();
    EXPECT_EQ(screen(), "MainMenu");
    for (const char* via : {"Play", "Settings"}) {
        button(via)->press();
        settle();
        // Makes sure the menu was really left, as the check after Escape would otherwise pass
        // without any switch.
        EXPECT_NE(screen(), "MainMenu") << via;
        escape();
        settle();
        EXPECT_EQ(screen(), "MainMenu") << "back from " << via;
    }
}

TEST_F(ScreenFlowTest, NewPlayerSeesNeitherSkillTreeNorShopNorHints) {
    startGame();
    EXPECT_EQ(screen(), "MainMenu");
    EXPECT_NE(button("Play"), nullptr);
    EXPECT_NE(button("Settings"), nullptr);
    // With no win and no hint seen, these three are absent, while Play and Settings are there from
    // the start.
    EXPECT_EQ(button("Skill Tree"), nullptr);
    EXPECT_EQ(button("Shop"), nullptr);
    EXPECT_EQ(button("Hints"), nullptr);
}

TEST_F(ScreenFlowTest, AfterTheFirstWinBothButtonsShowWithTheShineOnTheFirstVisitOnly) {
    // Starts on Settings so that the win and the hint are in the profile before the main menu is
    // first shown.
    startGame("Settings");
    // A high score on a level is what counts as the win here.
    profile().changeHighScore(BiomeType::Fire, 1, 300);
    profile().seenHint(tw::HintIds::BasicExplanation);
    MasterManager::instance()->SwitchSceneTo("MainMenu");
    settle();
    ASSERT_NE(button("Skill Tree"), nullptr);
    ASSERT_NE(button("Shop"), nullptr);
    EXPECT_NE(button("Hints"), nullptr);
    EXPECT_NE(engine->find("Button shine"), nullptr);
    // The first visit marks the buttons as seen in the profile, which is why the shine is missing
    // when the player comes back from Settings below.
    EXPECT_TRUE(profile().GetPlayerData().seenMainMenuNewButtons);
    button("Settings")->press();
    settle();
    button("Back")->press();
    settle();
    EXPECT_EQ(screen(), "MainMenu");
    EXPECT_NE(button("Shop"), nullptr);
    EXPECT_EQ(engine->find("Button shine"), nullptr);
}

TEST_F(ScreenFlowTest, LevelSelectListsOpenLevelsOfTheMainBiomeAndStartsTheMatch) {
    startGame();
    profile().changeHighScore(BiomeType::Water, 1, 900);
    profile().unlockLevel(BiomeType::Water, 2);
    // Moves the last level played to Water, so that the level select opens on that biome.
    profile().setLastLevelPlayed(BiomeType::Water, 1);
    button("Play")->press();
    settle();
    frames(30);  // the rows come in one by one
    EXPECT_EQ(screen(), "LevelSelect");
    auto* loader = engine->findObjectOfType<tw::LevelSelectLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->curBiome, BiomeType::Water);  // the biome last played is in the middle
    // Level 1 has a score and level 2 is unlocked; a level that is not open gets no row.
    EXPECT_EQ(listedRows(), (std::vector<int>{1, 2}));
    // Having won a level, the guide tells of the other biomes, once.
    EXPECT_TRUE(profile().checkSeenConvo(tw::ConvoIds::Biomes));

    std::vector<tw::LevelButtonAlt*> rows;
    engine->findObjectsOfType<tw::LevelButtonAlt>(rows);
    ASSERT_EQ(rows.size(), 2u);
    // The second row is level 2, following the order just checked.
    rows[1]->play->press();
    // The press does not start the switch at once, so settle would return too early here. This
    // waits for the switch to begin, 120 frames at most.
    for (int i = 0; i < 120 && !MasterManager::instance()->isLoading; ++i) frames(1);
    MasterManager* m = MasterManager::instance();
    ASSERT_TRUE(m->isLoading);
    EXPECT_TRUE(m->transitionIconObject);
    ASSERT_TRUE(m->getMessage());
    // The message carries the chosen level to the match. Level 2 differs from the level 1 stored
    // as last played, so a stale value would show.
    EXPECT_EQ(m->getMessage()->GetValue<int>("levelId"), 2);
    EXPECT_EQ(m->getMessage()->GetValue<BiomeType>("biome"), BiomeType::Water);
    // Stored when the match starts, without waiting for a win.
    EXPECT_EQ(profile().getLastLevelIdPlayed(), 2);
    settle();
    EXPECT_EQ(screen(), "Game");
    EXPECT_FALSE(m->transitionIconObject);
    // A first match: the guide explains the basics and the biome as one conversation.
    frames(40);
    ASSERT_NE(tw::Elementalist::instance(), nullptr);
    EXPECT_TRUE(tw::Elementalist::instance()->getIsShowing());
    // Both hints are recorded in the order they are told, the basics before the biome.
    EXPECT_EQ(profile().GetPlayerData().seenHints, (std::vector<tw::HintIds>{tw::HintIds::BasicExplanation, tw::HintIds::Water}));
}

// A row pressed while the level select is still uncovering (no icon to grow, so the list is
// cleared at once) starts its match as soon as that switch is over.
TEST_F(ScreenFlowTest, LevelStartedWhileTheLevelSelectIsStillComingInStillStartsTheMatch) {
    startGame();
    profile().changeHighScore(BiomeType::Fire, 1, 500);
    MasterManager* m = MasterManager::instance();
    button("Play")->press();
    std::vector<tw::LevelButtonAlt*> rows;
    // No settle after pressing Play: the rows have to be caught while the switch to the level
    // select is still running, which the assertion on isLoading confirms.
    for (int i = 0; i < 120 && rows.empty(); ++i) {
        frames(1);
        engine->findObjectsOfType<tw::LevelButtonAlt>(rows);
    }
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(m->isLoading);
    // Takes away the icons, so nothing is left to grow and the list goes at once, the quickest way
    // from press to match.
    engine->findObjectOfType<tw::LevelSelectLoader>()->BiomeIconsContent.reset();
    rows[0]->play->press();
    // Waits for the screen by name, since settle could stop between the end of the first switch
    // and the start of the second.
    for (int i = 0; i < 300 && screen() != "Game"; ++i) frames(1);
    EXPECT_EQ(screen(), "Game");
    ASSERT_TRUE(m->getMessage());
    EXPECT_EQ(m->getMessage()->GetValue<int>("levelId"), 1);
}

// The row is dragged to another biome while the pressed level starts: the match is still the
// level that was pressed, of the biome it was listed under.
TEST_F(ScreenFlowTest, ABiomeChosenWhileALevelStartsChangesNeitherTheListNorTheMatch) {
    startGame();
    profile().changeHighScore(BiomeType::Fire, 1, 500);
    // Two levels are open so that the pressed one, level 2, is not simply the first in the list.
    profile().unlockLevel(BiomeType::Fire, 2);
    button("Play")->press();
    settle();
    frames(30);
    std::vector<tw::LevelButtonAlt*> rows;
    engine->findObjectsOfType<tw::LevelButtonAlt>(rows);
    ASSERT_EQ(rows.size(), 2u);
    auto* loader = engine->findObjectOfType<tw::LevelSelectLoader>();
    rows[1]->play->press();
    // Long enough for the start to be under way, but before the switch itself, which is the gap in
    // which a change of biome could do harm.
    frames(2);
    loader->switchBiome(BiomeType::Water);
    // The call is ignored while a level starts, so both the list and the message below stay with
    // Fire.
    EXPECT_EQ(loader->curBiome, BiomeType::Fire);
    MasterManager* m = MasterManager::instance();
    for (int i = 0; i < 300 && !m->isLoading; ++i) frames(1);
    ASSERT_TRUE(m->getMessage());
    EXPECT_EQ(m->getMessage()->GetValue<BiomeType>("biome"), BiomeType::Fire);
    EXPECT_EQ(m->getMessage()->GetValue<int>("levelId"), 2);
}

TEST_F(ScreenFlowTest, SettingsShowTheStoredValuesAndTheLicencesPanelStartsClosed) {
    startGame();
    // Both values differ from what the other slider and a switched-on toggle show, and are set
    // before the screen opens, so the widgets must have read them.
    tw::MasterSettings::instance()->setMusicVolume(0.3f);
    tw::MasterSettings::instance()->setScreenShake(false);
    button("Settings")->press();
    settle();
    EXPECT_EQ(screen(), "Settings");
    EXPECT_EQ(engine->find("LicensePanel"), nullptr);
    std::vector<eng::ui::Slider*> sliders;
    engine->findObjectsOfType<eng::ui::Slider>(sliders);
    // The order matters below: the first slider is the music volume just set, the second was left
    // at 1.
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_FLOAT_EQ(sliders[0]->value(), 0.3f);
    EXPECT_FLOAT_EQ(sliders[1]->value(), 1.f);
    eng::GameObject* shakeRow = engine->find("screenShake");
    ASSERT_NE(shakeRow, nullptr);
    auto* shake = shakeRow->getComponent<eng::ui::Toggle>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->isOn());
    // Changing the toggle has to reach the live setting and the stored preference alike. The
    // fallback of -1 is neither on nor off, so a key that was never written fails the check.
    shake->setIsOn(true);
    EXPECT_TRUE(tw::MasterSettings::instance()->screenShake);
    EXPECT_EQ(eng::prefs::getInt("screenShake", -1), 1);
    button("Licences")->press();
    frames(1);
    EXPECT_NE(engine->find("LicensePanel"), nullptr);
    button("Close")->press();
    frames(1);
    EXPECT_EQ(engine->find("LicensePanel"), nullptr);
}

TEST_F(ScreenFlowTest, HintsScreenListsTheSeenHintsInTheOrderSeen) {
    startGame();
    profile().seenHint(tw::HintIds::BasicExplanation);
    profile().seenHint(tw::HintIds::Water);
    // Seeing a hint again adds no second entry and does not move the first, so two entries in the
    // order basics, Water are expected.
    profile().seenHint(tw::HintIds::BasicExplanation);
    MasterManager::instance()->SwitchSceneTo("Hints");
    settle();
    std::vector<eng::ui::Text*> texts;
    engine->findObjectsOfType<eng::ui::Text>(texts);
    std::vector<std::string> hints;
    for (auto* t : texts) {
        // The screen has other texts too, such as its button's label, so only those directly under
        // a hint entry are collected.
        const eng::Transform* parent = t->transform().parent();
        if (parent && parent->gameObject().name == "Hint entry") hints.push_back(t->text());
    }
    ASSERT_EQ(hints.size(), 2u);
    // rfind with position 0 looks at the very start alone, so this checks how the hint begins and
    // leaves the rest of its wording free.
    EXPECT_EQ(hints[0].rfind("Double tap to launch the ball.", 0), 0u);
    EXPECT_EQ(hints[1].rfind("Water blocks can control your ball", 0), 0u);
    button("Back")->press();
    settle();
    EXPECT_EQ(screen(), "MainMenu");
}

}  // namespace
