#include "scenes/GameHud.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "match/GameManage.h"
#include "shell/BackKey.h"
#include "shell/UiKit.h"

namespace tw::scenes {

using eng::GameObject;
using eng::Vector2;
using eng::ui::TextAnchor;

namespace {
constexpr eng::Color kStrip{0.f, 0.f, 0.f, 0.32f};

// A read-out: bold, white (the pops tint it and return it to white), with a shadow so it reads
// on any backdrop.
eng::ui::Text& readout(GameObject& parent, const char* name, const char* text, Vector2 anchor, Vector2 pos, Vector2 size,
                       TextAnchor align) {
    eng::ui::Text& t = uikit::text(parent, name, text, 46, anchor, pos, size, eng::Color::white(), true, align);
    t.wrap = false;
    auto& sh = t.gameObject().addComponent<eng::ui::Shadow>();
    sh.effectColor = eng::Color{0.f, 0.f, 0.f, 0.6f};
    sh.effectDistance = {3.f, -4.f};
    return t;
}

void withMatch(void (GameManage::*fn)()) {
    if (GameManage* g = GameManage::instance()) (g->*fn)();
}
}  // namespace

GameHud buildGameHud() {
    eng::ui::EventSystem::get();
    GameHud h;
    eng::ui::Canvas& canvas = uikit::canvas("HUD", 10);
    GameObject& root = canvas.gameObject();

    // Top: score, clock, pause. The strip under the death line: combo, essence, lives.
    uikit::image(root, "TopStrip", "", {0.5f, 1.f}, {0.f, 0.f}, {1400.f, 104.f}, kStrip).raycastTarget = false;
    uikit::image(root, "BottomStrip", "", {0.5f, 0.f}, {0.f, 0.f}, {1400.f, 78.f}, kStrip).raycastTarget = false;
    h.scoreText = &readout(root, "ScoreText", "Score: 0", {0.f, 1.f}, {36.f, -8.f}, {430.f, 90.f}, TextAnchor::MiddleLeft);
    h.timeText = &readout(root, "TimeText", "0:00.00", {0.5f, 1.f}, {0.f, -8.f}, {300.f, 90.f}, TextAnchor::MiddleCenter);
    h.comboText = &readout(root, "ComboText", "Combo: 1", {0.f, 0.f}, {36.f, 2.f}, {380.f, 74.f}, TextAnchor::MiddleLeft);
    h.essenceText = &readout(root, "EssenceText", "Essence: 0", {0.5f, 0.f}, {0.f, 2.f}, {380.f, 74.f}, TextAnchor::MiddleCenter);
    h.livesText = &readout(root, "LivesText", "x0", {1.f, 0.f}, {-36.f, 2.f}, {120.f, 74.f}, TextAnchor::MiddleRight);
    // The heart sits before the count and pops and turns with it (a child of the read-out).
    h.livesHeart = &uikit::image(h.livesText->gameObject(), "Heart", "ui/heart_empty", {0.f, 0.5f}, {-26.f, 2.f}, {64.f, 60.f});
    h.livesHeart->raycastTarget = false;
    // At least 44 points on a phone: 124 of the 1920 reference rows is about 0.4 inch there.
    eng::ui::Button& pause = uikit::button(root, "PauseButton", "II", uikit::ButtonStyle::Round, {1.f, 1.f}, {-14.f, -4.f},
                                           {124.f, 124.f}, [] { withMatch(&GameManage::OnPauseClicked); });
    h.pauseButton = &pause.gameObject();
    // Escape pauses while the pause button shows, and resumes from the pause menu.
    BackKey::pressing(pause.gameObject(), pause);

    // The pause menu: the field dimmed, a card with the choices. Besides resuming and retrying, the
    // player can leave the match for the level select or the main menu, as after a loss.
    GameObject& menu = uikit::fill(root, "PauseMenu").gameObject();
    uikit::image(menu, "Dim", "", {0.5f, 0.5f}, {0.f, 0.f}, {3000.f, 4000.f}, eng::Color{0.f, 0.f, 0.f, 0.55f});
    GameObject& card = uikit::panel(menu, "Card", {0.5f, 0.5f}, {0.f, 40.f}, {720.f, 860.f}, uikit::PanelStyle::Dark).gameObject();
    uikit::text(card, "Title", "Paused", 96, {0.5f, 1.f}, {0.f, -70.f}, {600.f, 140.f}, uikit::kGold, true);
    eng::ui::Button& resume = uikit::button(card, "Resume", "Resume", uikit::ButtonStyle::Green, {0.5f, 0.5f}, {0.f, 110.f},
                                            {480.f, 140.f}, [] { withMatch(&GameManage::OnResumeClicked); });
    BackKey::pressing(menu, resume);
    uikit::button(card, "Retry", "Retry", uikit::ButtonStyle::Blue, {0.5f, 0.f}, {0.f, 250.f}, {480.f, 140.f}, [] {
        withMatch(&GameManage::OnResumeClicked);
        withMatch(&GameManage::OnRetryClicked);
    });
    uikit::button(card, "Levels", "Levels", uikit::ButtonStyle::Grey, {0.5f, 0.f}, {-170.f, 80.f}, {320.f, 120.f},
                  [] { withMatch(&GameManage::OnQuitToLevelSelect); });
    uikit::button(card, "Main Menu", "Main Menu", uikit::ButtonStyle::Grey, {0.5f, 0.f}, {170.f, 80.f}, {320.f, 120.f},
                  [] { withMatch(&GameManage::OnQuitToMainMenuClicked); });
    h.pauseMenu = &menu;
    h.canvasRoot = &root;

    return h;
}

}  // namespace tw::scenes
