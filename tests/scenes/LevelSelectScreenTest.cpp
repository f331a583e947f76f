// The level select's row of biomes: icons fade and shrink away from the middle, the one in the
// middle becomes main and switches the list, and once the finger is up the row eases it to the
// exact middle.
#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Screens.h"
#include "selection/LevelIconButton.h"
#include "selection/LevelSelect.h"
#include "selection/LevelSelectLoader.h"
#include "shell/MasterManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using tw::BiomeType;

namespace {

class LevelSelectScreenTest : public twtest::EngineFixture {
protected:
    LevelSelectScreenTest() {
        eng::RenderSystem::addVisibilityOnly(*engine, 540, 960);
        tw::scenes::registerScreens(*engine, {"LevelSelect", nullptr});
        engine->loadSceneNow(tw::scenes::kMasterScene);
        for (int i = 0; i < 600; ++i) {
            const tw::MasterManager* m = tw::MasterManager::instance();
            if (m && !m->isLoading && m->currentScene == "LevelSelect") break;
            frames(1);
        }
        engine->findObjectsOfType<tw::LevelIconButton>(icons);
        loader = engine->findObjectOfType<tw::LevelSelectLoader>();
    }
    tw::LevelIconButton* icon(BiomeType b) {
        for (auto* i : icons) {
            if (i->biome == b) return i;
        }
        return nullptr;
    }
    eng::ui::RectTransform& row() { return *icons.front()->gameObject().getComponent<eng::ui::RectTransform>()->parentRectTransform(); }
    float alphaOf(tw::LevelIconButton* i) { return i->gameObject().getComponent<eng::ui::CanvasGroup>()->alpha; }

    std::vector<tw::LevelIconButton*> icons;
    tw::LevelSelectLoader* loader = nullptr;
};

TEST_F(LevelSelectScreenTest, TheMiddleIconIsMainAndTheOthersFadeAndShrinkWithDistance) {
    ASSERT_EQ(icons.size(), 6u);
    tw::LevelIconButton* fire = icon(BiomeType::Fire);
    tw::LevelIconButton* earth = icon(BiomeType::Earth);
    EXPECT_TRUE(fire->isMain);
    EXPECT_EQ(loader->curBiome, BiomeType::Fire);
    EXPECT_NEAR(fire->posInScrollView().x, 0.f, 5.f);
    EXPECT_FLOAT_EQ(alphaOf(fire), 1.f);
    // Earth sits one icon and one gap to the right: past 400 units, at the limit of the effect.
    EXPECT_FALSE(earth->isMain);
    EXPECT_GT(earth->distToCenter, earth->maxEffectDist);
    EXPECT_FLOAT_EQ(alphaOf(earth), 0.5f);
    EXPECT_FLOAT_EQ(earth->transform().localScale().x, 0.75f);
}

TEST_F(LevelSelectScreenTest, DraggingTheNextIconToTheMiddleSwitchesTheListAndLiftingSnapsIt) {
    tw::LevelIconButton* earth = icon(BiomeType::Earth);
    // A finger holds the row (no snapping) while it is pulled left until Earth is near the middle.
    eng::Input::get().pointerDown(3, {500.f, 20.f});
    frames(1);
    auto placeEarthAt = [&](float x) {
        row().setAnchoredPosition(row().anchoredPosition() - eng::Vector2{earth->posInScrollView().x - x, 0.f});
        frames(1);
    };
    // Half its width (250) from the middle it is whole; at 400 and beyond, half faded, 0.75 big.
    const struct {
        float x, alpha;
    } cases[] = {{700.f, 0.5f}, {400.f, 0.5f}, {325.f, 0.75f}, {-325.f, 0.75f}, {251.f, 0.99667f}};
    for (auto c : cases) {
        placeEarthAt(c.x);
        EXPECT_NEAR(alphaOf(earth), c.alpha, 1e-3f) << c.x;
        EXPECT_NEAR(earth->transform().localScale().x, 0.5f * c.alpha + 0.5f, 1e-3f) << c.x;
        EXPECT_FALSE(earth->isMain) << c.x;
    }
    placeEarthAt(60.f);
    frames(1);
    EXPECT_TRUE(earth->isMain);
    EXPECT_FALSE(icon(BiomeType::Fire)->isMain);
    EXPECT_EQ(loader->curBiome, BiomeType::Earth);
    EXPECT_NEAR(earth->posInScrollView().x, 60.f, 1.f) << "no snapping while a finger is down";
    eng::Input::get().pointerUp(3, {500.f, 20.f});
    frames(120);
    EXPECT_LE(std::fabs(earth->posInScrollView().x), 5.f);
    EXPECT_TRUE(earth->isMain);
}

// The biome's information panel opens and closes with taps on the "i" button, and the header's
// buttons stay reachable while it is open.
TEST_F(LevelSelectScreenTest, TheInfoButtonOpensAndClosesTheBiomePanelWithoutCoveringTheHeader) {
    auto* toggle = engine->findObjectOfType<tw::SelectBiomeLevel>();
    ASSERT_NE(toggle, nullptr);
    eng::GameObject* back = engine->find("Back");
    ASSERT_NE(back, nullptr);
    auto centreOf = [](eng::GameObject& g) { return g.getComponent<eng::ui::RectTransform>()->screenCenter(); };
    const eng::Vector2 info = centreOf(toggle->gameObject());
    auto tapInfo = [&] {
        eng::Input::get().pointerDown(1, info);
        frames(1);
        eng::Input::get().pointerUp(1, info);
        frames(60);  // the panel slides in 0.3 s
    };
    tapInfo();
    ASSERT_TRUE(toggle->isOpen());
    EXPECT_EQ(eng::ui::EventSystem::get().raycast(info), &toggle->gameObject());
    EXPECT_EQ(eng::ui::EventSystem::get().raycast(centreOf(*back)), back);
    // Another biome in the middle while it is open: the panel speaks of that one.
    eng::ui::Text* hint = engine->find("Hint")->getComponent<eng::ui::Text>();
    EXPECT_EQ(hint->text(), tw::Hints::getHintStringFromBiome(BiomeType::Fire));
    loader->switchBiome(BiomeType::Water);
    EXPECT_EQ(hint->text(), tw::Hints::getHintStringFromBiome(BiomeType::Water));
    tapInfo();
    EXPECT_FALSE(toggle->isOpen());

    // Open, any tap closes it and does nothing more (the card under it stays where it was), and
    // so does Escape.
    tapInfo();
    ASSERT_TRUE(toggle->isOpen());
    const eng::Vector2 earthCard = centreOf(icon(BiomeType::Earth)->gameObject());
    eng::Input::get().pointerDown(1, earthCard);
    frames(1);
    eng::Input::get().pointerUp(1, earthCard);
    frames(60);
    EXPECT_FALSE(toggle->isOpen());
    EXPECT_FALSE(icon(BiomeType::Earth)->isMain);
    tapInfo();
    ASSERT_TRUE(toggle->isOpen());
    eng::Input::get().keyDown(eng::Key::Escape);
    frames(1);
    eng::Input::get().keyUp(eng::Key::Escape);
    frames(60);
    EXPECT_FALSE(toggle->isOpen());
    EXPECT_EQ(tw::MasterManager::instance()->currentScene, "LevelSelect");
}

// The row steps one biome at a time for a mouse or a keyboard: a click on a card beside the
// middle one, the wheel over the row, the arrows and A and D; its ends stop it.
TEST_F(LevelSelectScreenTest, AClickOnASideCardTheWheelAndTheArrowsStepTheRow) {
    eng::Input& in = eng::Input::get();
    auto key = [&](eng::Key k) {
        in.keyDown(k);
        frames(1);
        in.keyUp(k);
    };
    auto wheel = [&](float y) {
        // Over the card in the middle.
        in.pointerMove(5, loader->getMainBiomeIcon()->gameObject().getComponent<eng::ui::RectTransform>()->screenCenter());
        frames(1);
        in.turnWheel({0.f, y});
    };
    auto click = [&](BiomeType b) {
        const eng::Vector2 at = icon(b)->gameObject().getComponent<eng::ui::RectTransform>()->screenCenter();
        in.pointerDown(1, at);
        frames(1);
        in.pointerUp(1, at);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        BiomeType main;
    } steps[] = {
        {"left at the first biome", [&] { key(eng::Key::Left); }, BiomeType::Fire},
        {"right arrow", [&] { key(eng::Key::Right); }, BiomeType::Earth},
        {"D", [&] { key(eng::Key::D); }, BiomeType::Water},
        {"the wheel turned towards the player", [&] { wheel(-1.f); }, BiomeType::Growth},
        {"the wheel turned away", [&] { wheel(1.f); }, BiomeType::Water},
        {"a click on the card to the left", [&] { click(BiomeType::Earth); }, BiomeType::Earth},
        {"a click on the middle card", [&] { click(BiomeType::Earth); }, BiomeType::Earth},
        {"A", [&] { key(eng::Key::A); }, BiomeType::Fire},
    };
    for (const Step& s : steps) {
        s.act();
        frames(60);
        EXPECT_TRUE(icon(s.main)->isMain) << s.what;
        EXPECT_EQ(loader->curBiome, s.main) << s.what;
        EXPECT_LE(std::fabs(icon(s.main)->posInScrollView().x), 1.f) << s.what;
    }
}

}  // namespace

namespace {

class TransitionIconTest : public LevelSelectScreenTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(TransitionIconTest, TheGrowingIconNamesTheLevelAndOutlivesTheScreenUntilTheMatchIsIn) {
    const auto [levelId, label] = GetParam();
    loader->StartGame(levelId);
    tw::MasterManager* m = tw::MasterManager::instance();
    for (int i = 0; i < 120 && !m->transitionIconObject; ++i) frames(1);
    ASSERT_TRUE(m->transitionIconObject);
    auto* text = m->transitionIconObject->getComponentInChildren<eng::ui::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), label);
    // It lives on the master canvas, so the level select's unloading leaves it.
    EXPECT_EQ(m->transitionIconObject->transform().parent(), &m->masterCanvas->transform());
    for (int i = 0; i < 600 && m->currentScene != "Game"; ++i) frames(1);
    EXPECT_EQ(m->currentScene, "Game");
    EXPECT_FALSE(m->transitionIconObject);
    EXPECT_EQ(m->getMessage()->GetValue<int>("levelId"), levelId);
}

INSTANTIATE_TEST_SUITE_P(Levels, TransitionIconTest,
                         ::testing::Values(std::make_pair(7, "Level 7"), std::make_pair(-1, "?")));

}  // namespace
