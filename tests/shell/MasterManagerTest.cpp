// Screen switching: the loading guard, the one-level history, the bag handed over, the cover
// timing and the level icon that outlives the level select.
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "shell/MasterManager.h"
#include "shell/SceneManage.h"
#include "shell/TransitionOverlay.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using tw::GenericDictionary;
using tw::MasterManager;
using tw::MessageBag;

namespace {

// Notes, when a screen's object starts, how far the cover was down and what bag it found.
struct ScreenProbe : eng::Behaviour {
    // starts must be set before start() runs, as it is used unchecked. The other two pointers may
    // stay null, and then nothing is noted for them.
    std::map<std::string, int>* starts = nullptr;
    float* coverAtStart = nullptr;
    MessageBag* bagAtStart = nullptr;
    void start() override {
        // Counted under the object's name, which the fixture makes the same as the scene's name. A
        // screen built twice therefore counts two.
        ++(*starts)[gameObject().name];
        MasterManager* m = MasterManager::instance();
        // Without a cover the value is left as it was, so -1 still means that nothing was
        // measured.
        if (coverAtStart && m && m->transitionAnim) *coverAtStart = m->transitionAnim->coverage();
        if (bagAtStart && m) *bagAtStart = m->getMessage();
    }
};

// Gives every registered screen a probe that reports into the fixture's own fields, so a test can
// tell which screens started, how often, and what the latest one found.
class MasterManagerTest : public twtest::EngineFixture {
protected:
    MasterManagerTest() {
        for (const char* name : {"MainMenu", "Settings", "Hints", "LevelSelect", "Game", "SkillTree", "Shop"}) {
            // Capturing name by value is enough, since it points to a string literal. The probe
            // gets its pointers while the scene is being built, ahead of its start(). "Credits" is
            // deliberately not among these names.
            engine->registerScene(name, [this, name](eng::Scene&) {
                auto& probe = eng::createObject(name).addComponent<ScreenProbe>();
                probe.starts = &starts;
                probe.coverAtStart = &coverAtStart;
                probe.bagAtStart = &bagAtStart;
            });
        }
    }

    // A master object; with a cover unless told otherwise. It does not switch by itself.
    MasterManager& makeMaster(bool withCover = true) {
        auto& g = engine->createObject("Master");
        auto& m = g.addComponent<MasterManager>();
        // Cleared before the first frame, because the manager's start() asks for this screen. A
        // test that wants that first switch sets startScene again before running a frame.
        m.startScene.clear();
        if (withCover) m.transitionAnim = &engine->createObject("Cover", &g).addComponent<tw::TransitionOverlay>();
        return m;
    }
    // The limit of 600 frames turns a switch that never ends into a failure instead of a hang.
    // ASSERT_FALSE leaves only this helper, so the calling test carries on after such a failure.
    void finishSwitch(MasterManager& m) {
        for (int i = 0; i < 600 && m.isLoading; ++i) frames(1);
        ASSERT_FALSE(m.isLoading);
    }
    // A switch that never ends returns 600, which the callers' upper bounds then reject.
    int framesUntilDone(MasterManager& m) {
        int n = 0;
        while (m.isLoading && n < 600) {
            frames(1);
            ++n;
        }
        return n;
    }
    bool screenLoaded(const char* name) const { return engine->getSceneByName(name) != nullptr; }

    std::map<std::string, int> starts;
    // Lies outside the range from 0 (uncovered) to 1 (fully covered), so an unset value cannot
    // pass for a measured one.
    float coverAtStart = -1.f;
    MessageBag bagAtStart;
};

TEST_F(MasterManagerTest, FirstSwitchUnloadsNothingAndLeavesNoPrevious) {
    auto& m = makeMaster();
    m.startScene = "MainMenu";
    frames(1);  // start() asks for the first screen
    EXPECT_TRUE(m.isLoading);
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "MainMenu");
    EXPECT_EQ(m.previousScene, "");
    EXPECT_EQ(starts["MainMenu"], 1);
    // The new screen started while the cover was fully down.
    EXPECT_FLOAT_EQ(coverAtStart, 1.f);
    EXPECT_FLOAT_EQ(m.transitionAnim->coverage(), 0.f);
}

TEST_F(MasterManagerTest, SecondRequestWhileLoadingIsDroppedWithItsBag) {
    auto& m = makeMaster();
    m.SwitchSceneTo("MainMenu");
    finishSwitch(m);
    // The bags differ in level and biome, and are compared as shared objects: the match must
    // receive the very bag passed with the accepted request.
    MessageBag first = GenericDictionary::forLevel(3, tw::BiomeType::Water);
    MessageBag second = GenericDictionary::forLevel(4, tw::BiomeType::Fire);
    m.SwitchSceneTo("Game", first);
    // One request follows in the same frame and another two frames later, so the guard is tried
    // both at the very start of a switch and while it is under way.
    m.SwitchSceneTo("Settings", second);
    frames(2);
    m.SwitchSceneTo("Hints");
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "Game");
    EXPECT_EQ(m.getMessage(), first);
    EXPECT_EQ(bagAtStart, first);
    EXPECT_EQ(starts["Settings"], 0);
    EXPECT_EQ(starts["Hints"], 0);
}

TEST_F(MasterManagerTest, BackKeepsOneLevelOfHistory) {
    auto& m = makeMaster(false);
    m.SwitchSceneTo("MainMenu");
    finishSwitch(m);
    // A bag is passed here so that the null found after Back shows it was cleared, not that there
    // never was one.
    m.SwitchSceneTo("Settings", GenericDictionary::make());
    finishSwitch(m);
    m.Back();
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "MainMenu");
    EXPECT_EQ(m.previousScene, "Settings");
    EXPECT_EQ(m.getMessage(), nullptr);  // Back hands over no bag
    EXPECT_FALSE(screenLoaded("Settings"));
    // The first Back made Settings the previous screen, so a second one returns there. Repeated
    // Back moves between two screens and does not walk further into the past.
    m.Back();
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "Settings");
    EXPECT_EQ(m.previousScene, "MainMenu");
}

TEST_F(MasterManagerTest, BackWithoutHistoryWarnsAndStays) {
    auto& m = makeMaster(false);
    eng::LogCapture log;
    m.Back();
    EXPECT_FALSE(m.isLoading);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "No previous scene to return to"));
}

TEST_F(MasterManagerTest, RetryRebuildsTheMatchAndRecordsGameAsPrevious) {
    auto& m = makeMaster();
    MessageBag bag = GenericDictionary::forLevel(2, tw::BiomeType::Earth);
    m.SwitchSceneTo("Game", bag);
    finishSwitch(m);
    // Set to zero so that the next request has something to restore. The scale is checked before
    // another frame runs, so the request itself must set it back to 1.
    eng::time().setTimeScale(0.f);  // a paused match
    m.SwitchSceneTo("Game", m.getMessage());
    EXPECT_FLOAT_EQ(eng::time().timeScale(), 1.f);
    finishSwitch(m);
    // Asking for the screen already shown still rebuilds it: its object starts a second time, and
    // the old match is unloaded rather than kept beside the new one.
    EXPECT_EQ(starts["Game"], 2);
    EXPECT_EQ(m.previousScene, "Game");
    EXPECT_EQ(m.currentScene, "Game");
    EXPECT_EQ(m.getMessage(), bag);
    EXPECT_EQ(engine->sceneCount(), 2);  // the default scene of the test and one match
}

TEST_F(MasterManagerTest, CoverTakesHalfASecondEachWayAndTheIconOneMore) {
    auto& m = makeMaster();
    m.SwitchSceneTo("MainMenu");
    // Measured on a switch without an icon first, as the base for the longer one below.
    const int plain = framesUntilDone(m);
    // 30 frames down, a frame or two to unload and load, two under the whole cover, 30 frames up.
    EXPECT_GE(plain, 62);
    EXPECT_LE(plain, 66);

    // On the master canvas, as the level select leaves it.
    auto& icon = engine->createObject("Level icon", &m.gameObject());
    m.transitionIconObject = &icon;
    // The reference turns false once the object is destroyed, so it can be tested afterwards, when
    // the plain icon reference may no longer be used.
    eng::Ref<eng::GameObject> iconRef(icon);
    m.SwitchSceneTo("Game", GenericDictionary::forLevel(1, tw::BiomeType::Fire));
    int n = 0;
    // The wait is split at the moment the match is loaded, so the icon can be checked in between.
    // Both parts add up in n.
    while (m.isLoading && !screenLoaded("Game")) {
        frames(1);
        ++n;
    }
    EXPECT_TRUE(iconRef) << "the icon stays until the match has loaded";
    n += framesUntilDone(m);
    EXPECT_FALSE(iconRef);
    EXPECT_FALSE(m.transitionIconObject);
    // The icon adds one second, 60 frames, and the four above that are slack for frames spent
    // unloading and loading.
    EXPECT_GE(n, plain + 60);
    EXPECT_LE(n, plain + 64);
}

TEST_F(MasterManagerTest, StartingUnderTheCoverOnlyUncovers) {
    auto& m = makeMaster();
    // With the cover already down the 30 frames of lowering fall away, leaving two under the cover
    // and 30 to raise it: 32, with three to spare.
    m.transitionAnim->startCovered();
    m.SwitchSceneTo("MainMenu");
    const int n = framesUntilDone(m);
    EXPECT_GE(n, 32);
    EXPECT_LE(n, 35);
    EXPECT_FLOAT_EQ(coverAtStart, 1.f);
    EXPECT_FLOAT_EQ(m.transitionAnim->coverage(), 0.f);
}

// The test overrides, each on or off: every loaded text but the titles takes the test font,
// every sprite renderer the test sprite, hidden ones included.
TEST_F(MasterManagerTest, TestOverridesReachEveryLoadedTextButTitlesAndEverySprite) {
    auto& m = makeMaster(false);
    m.testFont = "DejaVuSans-Bold";
    m.testSprite = eng::Sprite::load("menu/badge");
    // The three texts are set up alike except for the object's name and, for one, being inactive.
    // The title is therefore told apart by its object's name.
    auto& label = engine->createObject("Label").addComponent<eng::ui::Text>();
    auto& title = engine->createObject("Title").addComponent<eng::ui::Text>();
    auto& hidden = engine->createObject("Hidden label").addComponent<eng::ui::Text>();
    hidden.gameObject().setActive(false);
    auto& sprite = engine->createObject("Picture").addComponent<eng::SpriteRenderer>();
    sprite.gameObject().setActive(false);
    // Kept so that each round can undo the previous one's override.
    const eng::Sprite before = sprite.sprite;
    for (bool font : {false, true}) {
        for (bool pictures : {false, true}) {
            // All four combinations share these objects, so fonts and sprite are put back first.
            // Otherwise an override from an earlier round could pass for one applied now.
            for (eng::ui::Text* t : {&label, &title, &hidden}) t->font.clear();
            sprite.sprite = before;
            m.overrideFont = font;
            m.overrideSprite = pictures;
            // The flags take effect through a switch, so each round makes one, even though
            // Settings is already the current screen from the second round on.
            m.SwitchSceneTo("Settings");
            finishSwitch(m);
            const std::string expected = font ? m.testFont : "";
            EXPECT_EQ(label.font, expected) << font;
            EXPECT_EQ(hidden.font, expected) << font;
            EXPECT_EQ(title.font, "");
            EXPECT_EQ(sprite.sprite == m.testSprite, pictures) << pictures;
        }
    }
}

TEST_F(MasterManagerTest, UnknownScreenIsLoggedAndIgnored) {
    auto& m = makeMaster();
    eng::LogCapture log;
    // A bag is sent along to show that a refused request changes nothing: no loading begins and
    // the bag is not stored.
    m.SwitchSceneTo("Credits", GenericDictionary::make());
    EXPECT_FALSE(m.isLoading);
    EXPECT_EQ(m.getMessage(), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Credits"));
}

TEST_F(MasterManagerTest, MenuScreensAreExactlyTheSix) {
    const std::pair<const char*, bool> cases[] = {
        {"MainMenu", true}, {"Settings", true}, {"Shop", true},  {"SkillTree", true}, {"LevelSelect", true},
        {"Hints", true},    {"Game", false},    {"Demo", false}, {"", false},         {"mainmenu", false},
    };
    // The match is exact, including case: "mainmenu" is no menu, and neither is the empty name
    // held before the first switch.
    for (auto [name, menu] : cases) EXPECT_EQ(MasterManager::isMenu(name), menu) << name;
}

TEST_F(MasterManagerTest, SecondManagerDestroysItself) {
    auto& first = makeMaster(false);
    auto& g = engine->createObject("Another master");
    g.addComponent<MasterManager>();
    // The second manager needs a frame to run and remove its whole object, not just its component.
    // The first stays the instance.
    frames(1);
    EXPECT_EQ(MasterManager::instance(), &first);
    EXPECT_EQ(engine->find("Another master"), nullptr);
}

// The skill tree's buttons: Continue takes the match's bag on, Back never returns to a match.
TEST_F(MasterManagerTest, SkillTreeContinueAndBackAfterAMatch) {
    auto& m = makeMaster(false);
    auto& handlers = engine->createObject("Handlers").addComponent<tw::SceneManageSkillTree>();
    MessageBag bag = GenericDictionary::forLevel(5, tw::BiomeType::Poison);
    m.SwitchSceneTo("Game", bag);
    finishSwitch(m);
    // Added to the bag the match already holds. The key marks a match that can be continued, and
    // Continue looks for it.
    bag->Add(tw::BagKeys::continueGame, true);
    m.SwitchSceneTo("SkillTree", bag);
    // Pressed while the tree is still coming in: the request would be dropped, so the key stays.
    handlers.OnContinueClicked();
    EXPECT_TRUE(bag->ContainsKey(tw::BagKeys::continueGame));
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "SkillTree");

    // Now the request is accepted. The key is used up, while the same bag goes on to the match.
    handlers.OnContinueClicked();
    EXPECT_TRUE(m.isLoading);
    EXPECT_EQ(m.getMessage(), bag);
    EXPECT_FALSE(bag->ContainsKey(tw::BagKeys::continueGame));
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "Game");

    // Without "continueGame" the button does nothing.
    m.SwitchSceneTo("SkillTree", bag);
    finishSwitch(m);
    handlers.OnContinueClicked();
    EXPECT_FALSE(m.isLoading);

    // The previous screen is Game here, yet Back lands on LevelSelect instead of starting the
    // match without its bag.
    handlers.OnBackClicked();
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "LevelSelect");
}

// Back hands over no bag, so a screen left for after a match never goes back into it.
TEST_F(MasterManagerTest, BackFromAScreenOpenedAfterAMatchGoesToAMenu) {
    auto& m = makeMaster(false);
    auto& g = engine->createObject("Handlers");
    auto& levelSelect = g.addComponent<tw::SceneManageLevelSelect>();
    auto& skillTree = g.addComponent<tw::SceneManageSkillTree>();
    struct Case {
        const char* from;
        const char* screen;
        std::function<void()> back;
        const char* lands;
    };
    // Each row reads: open from, go on to screen, press its back button, arrive at lands. Where
    // from is Game the button leads to a fixed menu; otherwise it returns to the screen before,
    // even when that is SkillTree.
    const Case cases[] = {
        {"Game", "LevelSelect", [&] { levelSelect.OnBackButtonClicked(); }, "MainMenu"},
        {"Game", "SkillTree", [&] { skillTree.OnBackClicked(); }, "LevelSelect"},
        {"MainMenu", "LevelSelect", [&] { levelSelect.OnBackButtonClicked(); }, "MainMenu"},
        {"SkillTree", "LevelSelect", [&] { levelSelect.OnBackButtonClicked(); }, "SkillTree"},
        {"MainMenu", "SkillTree", [&] { skillTree.OnBackClicked(); }, "MainMenu"},
    };
    for (const Case& c : cases) {
        // All cases share one manager. Two full switches before the button is pressed make c.from
        // the previous screen, wherever the last case ended.
        m.SwitchSceneTo(c.from, GenericDictionary::forLevel(1, tw::BiomeType::Fire));
        finishSwitch(m);
        m.SwitchSceneTo(c.screen);
        finishSwitch(m);
        // Read only now, because opening Game as the starting screen already counts and the totals
        // run on across cases. An unchanged number means going back built no match.
        const int matches = starts["Game"];
        c.back();
        finishSwitch(m);
        EXPECT_EQ(m.currentScene, c.lands) << c.from << " > " << c.screen;
        EXPECT_EQ(starts["Game"], matches) << c.from << " > " << c.screen;
    }
}

TEST_F(MasterManagerTest, ShopBackGoesToTheMainMenuAndSettingsBackReturns) {
    auto& m = makeMaster(false);
    auto& g = engine->createObject("Handlers");
    auto& shop = g.addComponent<tw::SceneManageShop>();
    auto& settings = g.addComponent<tw::SceneManageSettings>();
    m.SwitchSceneTo("LevelSelect");
    finishSwitch(m);
    m.SwitchSceneTo("Settings");
    finishSwitch(m);
    settings.OnBackClicked();
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "LevelSelect");
    // Opened from LevelSelect just as Settings was, so the different landing places come from the
    // two back buttons and not from the history.
    m.SwitchSceneTo("Shop");
    finishSwitch(m);
    shop.OnBackClicked();
    finishSwitch(m);
    EXPECT_EQ(m.currentScene, "MainMenu");
}

}  // namespace
