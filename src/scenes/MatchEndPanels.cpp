/*
 * Builds the win panel, the lose panel and the countdown in code and stores them in `gm.scene`,
 * where the controller finds them. Presses travel the other way: a button's handler looks up the
 * current GameManage when it is pressed, so no panel keeps the pointer it was built with. The win
 * panel's counters belong to a FinalRewards component, which pulls the results and the payout
 * through two callbacks. Both panels share the same helpers: an inactive dim root, a card that
 * fits its column, and centred rows of buttons.
 */
#include "scenes/MatchEndPanels.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/LayoutGroup.h"
#include "match/GameManage.h"
#include "profile/CoinCount.h"
#include "profile/CoinsButton.h"
#include "profile/EssenceIcons.h"
#include "profile/FinalRewards.h"
#include "profile/RewardedButton.h"
#include "shell/UiKit.h"

#include <cmath>
#include <memory>

namespace tw::scenes {

namespace {
using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;
using uikit::ButtonStyle;

// Above the match's read-outs and pause menu, below the rewarded video.
constexpr int kPanelsOrder = 40;
// At alpha 0.72 the match behind a panel still shows through at 28 per cent.
constexpr eng::Color kDim{0.02f, 0.02f, 0.06f, 0.72f};
constexpr eng::Color kLoss{0.62f, 0.16f, 0.12f, 1.f};
constexpr eng::Color kWin{0.19f, 0.45f, 0.17f, 1.f};
constexpr eng::Color kCountDown{1.f, 0.86f, 0.45f, 1.f};

// Asked afresh for each press or callback. It can be null, so callers test the result before using
// it.
GameManage* match() { return GameManage::instance(); }

// Calls a handler of the live controller (the panel may outlive a controller that is gone).
std::function<void()> onMatch(void (GameManage::*handler)()) {
    // The lambda captures just the handler, not a controller: a press with no controller does
    // nothing, and after a change of controller it reaches the one that instance() returns then.
    return [handler] {
        if (GameManage* gm = match()) (gm->*handler)();
    };
}

// A full-screen panel root: a dim backdrop that takes every touch the buttons leave.
GameObject& panelRoot(GameObject& canvas, const char* name) {
    ui::RectTransform& root = uikit::fill(canvas, name);
    auto& dim = root.gameObject().addComponent<ui::Image>();
    dim.color = kDim;
    // Switched off before the caller adds any child, so the panel is filled while inactive and
    // stays unseen until it is turned on.
    root.gameObject().setActive(false);
    return root.gameObject();
}

// The badge: an essence icon with its amount beside it.
eng::Template badgeTemplate() {
    return {"EssenceBadge", [](GameObject& root) {
                auto& rt = root.addComponent<ui::RectTransform>();
                rt.setSizeDelta({150.f, 96.f});
                uikit::image(root, "Icon", "essence/Fire", {0.f, 0.5f}, {4.f, 0.f}, {80.f, 80.f});
                uikit::text(root, "Amount", "0", 52, {1.f, 0.5f}, {0.f, 0.f}, {70.f, 80.f}, uikit::kInk, true,
                            ui::TextAnchor::MiddleLeft);
            }};
}

// The box is as large as CountDownHolder, 400 by 320, so a number centred there covers it exactly.
// The "5" is just the starting text.
eng::Template countDownTemplate() {
    return {"CountDown", [](GameObject& root) {
                auto& rt = root.addComponent<ui::RectTransform>();
                rt.setSizeDelta({400.f, 320.f});
                auto& t = root.addComponent<ui::Text>();
                t.setText("5");
                t.fontSize = 260;
                t.bold = true;
                t.color = kCountDown;
                auto& sh = root.addComponent<ui::Shadow>();
                sh.effectDistance = {8.f, -8.f};
                sh.effectColor = {0.f, 0.f, 0.f, 0.6f};
            }};
}

// The skills button's attention: a slow pulse while "skillsAvailable" is on.
std::shared_ptr<const eng::AnimatorController> attentionController() {
    auto c = std::make_shared<eng::AnimatorController>();
    // Idle writes the scale back to 1. Without that, leaving the pulse in mid-beat would keep the
    // button at its last size, for example 1.07.
    eng::AnimationState idle{"Idle", 1.f, true, {}, [](GameObject& g, float) { g.transform().setLocalScale({1.f, 1.f, 1.f}); }};
    eng::AnimationState pulse{"Attention", 1.2f, true, {}, [](GameObject& g, float t) {
                                  // One full sine turn for each unit of t: the scale is 1 at t =
                                  // 0, 1.07 at 0.25, 0.93 at 0.75 and 1 again at t = 1, so a loop
                                  // over that range joins without a jump.
                                  const float s = 1.f + 0.07f * std::sin(t * 6.2831853f);
                                  g.transform().setLocalScale({s, s, 1.f});
                              }};
    c->states = {idle, pulse};
    // Both transitions test the same parameter for opposite values, so it alone decides the state.
    // The state names are plain strings and must match those in `states`.
    c->transitions = {{"Idle", "Attention", "", "skillsAvailable", true, false},
                      {"Attention", "Idle", "", "skillsAvailable", false, false}};
    c->defaultState = "Idle";
    return c;
}

// A card that stacks its children from the top and fits their height, so a row that is hidden
// (a continue already used, a win without essence) leaves no hole: the rest closes up and the
// card shrinks around it.
GameObject& stackCard(GameObject& root, float width) {
    // The height of 400 is just a start; fitColumn lets the children decide it.
    GameObject& card = uikit::panel(root, "Card", {0.5f, 0.5f}, {0.f, 20.f}, {width, 400.f}).gameObject();
    uikit::fitColumn(card, 60.f, 70.f, 26.f);
    return card;
}

// A row of buttons side by side, centred: one left alone sits in the middle.
GameObject& buttonRow(GameObject& card, const char* name, float height) {
    // The width is exactly two buttons of 370 and the spacing of 40: 370 + 40 + 370 = 780. Wider
    // buttons or a third one need a wider row.
    GameObject& row = uikit::rect(card, name, {0.5f, 1.f}, {0.f, 0.f}, {780.f, height}).gameObject();
    auto& line = row.addComponent<ui::HorizontalLayoutGroup>();
    line.spacing = 40.f;
    line.childAlignment = ui::TextAnchor::MiddleCenter;
    return row;
}

// A name on the left, a value on the right, and under the value a smaller "best" line that
// shows only when there is an earlier best (the row closes up over it otherwise).
ui::Text& counterRow(GameObject& card, const char* name, const char* label, ui::Text** best) {
    GameObject& row = uikit::rect(card, std::string(name) + "Row", {0.5f, 1.f}, {0.f, 0.f}, {860.f, 80.f}).gameObject();
    uikit::fitColumn(row, 0.f, 0.f, 0.f);
    // Label and value share a plain rect inside the row. As direct children of the fitted column
    // they would be stacked one above the other instead of standing side by side.
    GameObject& line = uikit::rect(row, "Line", {0.5f, 1.f}, {0.f, 0.f}, {860.f, 80.f}).gameObject();
    uikit::text(line, std::string(name) + "Label", label, 56, {0.f, 1.f}, {40.f, 0.f}, {300.f, 80.f}, uikit::kInk, true,
                ui::TextAnchor::MiddleLeft);
    ui::Text& value = uikit::text(line, std::string(name) + "Count", "0", 64, {1.f, 1.f}, {-40.f, 0.f}, {420.f, 80.f}, uikit::kInk,
                                  true, ui::TextAnchor::MiddleRight);
    // The out pointer is optional: Time and Score pass one, while Coins passes nullptr and gets no
    // second line.
    if (best) {
        *best = &uikit::text(row, std::string(name) + "Best", "", 38, {0.5f, 1.f}, {0.f, 0.f}, {780.f, 46.f},
                             eng::Color{0.42f, 0.3f, 0.17f, 1.f}, false, ui::TextAnchor::MiddleRight);
    }
    return value;
}

// The card's children are created in the order they stack, from the title down to the leave row,
// so moving a call moves its row. FinalRewards is wired after them because it takes pointers to
// the labels, rows and buttons made before it.
void buildWinPanel(GameManage& gm, GameObject& canvas) {
    GameObject& root = panelRoot(canvas, "WinPanel");
    // Makes the whole backdrop a button. Its listener is added further down, once there is a
    // FinalRewards to receive the tap.
    auto& tapAnywhere = root.addComponent<ui::Button>();
    GameObject& card = stackCard(root, 940.f);

    ui::Text& title = uikit::text(card, "Title", "Level", 92, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 110.f}, uikit::kInk, true);
    uikit::text(card, "Subtitle", "Level complete!", 56, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 76.f}, kWin, true);

    ui::Text* bestTime = nullptr;
    ui::Text* highScore = nullptr;
    ui::Text& timeCount = counterRow(card, "Time", "Time", &bestTime);
    ui::Text& scoreCount = counterRow(card, "Score", "Score", &highScore);
    ui::Text& coinsCount = counterRow(card, "Coins", "Coins", nullptr);

    // The essence heading and its badges: hidden together when the win brings no essence.
    GameObject& essence = uikit::rect(card, "EssenceRow", {0.5f, 1.f}, {0.f, 0.f}, {860.f, 176.f}).gameObject();
    uikit::text(essence, "EssenceLabel", "Essence", 48, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 60.f}, uikit::kInk, true);
    // The essence row's height of 176 holds the heading's 60 and these 110, with 6 to spare.
    ui::RectTransform& badges = uikit::rect(essence, "EssenceBadges", {0.5f, 0.f}, {0.f, 0.f}, {860.f, 110.f});
    auto& row = badges.gameObject().addComponent<ui::HorizontalLayoutGroup>();
    // Five badges of 150 fit across the 860: 5 x 150 + 4 x 12 = 798. A sixth would need 960.
    row.spacing = 12.f;
    row.childAlignment = ui::TextAnchor::MiddleCenter;

    ui::Button& next = uikit::button(card, "ContinueButton", "Continue", ButtonStyle::Green, {0.5f, 1.f}, {0.f, 0.f},
                                     {760.f, 140.f}, onMatch(&GameManage::OnContinueClicked));
    GameObject& again = buttonRow(card, "AgainRow", 120.f);
    ui::Button& retry = uikit::button(again, "RetryButton", "Retry", ButtonStyle::Blue, {0.5f, 0.5f}, {0.f, 0.f},
                                      {370.f, 120.f}, onMatch(&GameManage::OnRetryClicked));
    ui::Button& skills = uikit::button(again, "SkillsButton", "Skills", ButtonStyle::Wood, {0.5f, 0.5f}, {0.f, 0.f},
                                       {370.f, 120.f}, onMatch(&GameManage::OnSkillTreeClicked));
    // Nothing in this function turns "skillsAvailable" on; the Animator is passed to FinalRewards
    // below.
    auto& anim = skills.gameObject().addComponent<eng::Animator>();
    anim.controller = attentionController();
    GameObject& leave = buttonRow(card, "LeaveRow", 110.f);
    uikit::button(leave, "LevelsButton", "Levels", ButtonStyle::Grey, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 110.f},
                  onMatch(&GameManage::OnQuitToLevelSelect));
    uikit::button(leave, "MenuButton", "Main Menu", ButtonStyle::Grey, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 110.f},
                  onMatch(&GameManage::OnQuitToMainMenuClicked));

    auto& rewards = root.addComponent<FinalRewards>();
    // Gives no results when there is no controller or the match is not won, so a caller must
    // handle the empty optional before reading any count.
    rewards.matchResults = []() -> std::optional<MatchResults> {
        GameManage* g = match();
        if (!g || !g->isGameWon()) return std::nullopt;
        return g->results();
    };
    // The payout pointer is passed on as it comes, without a copy, and is null when there is no
    // controller.
    rewards.settle = []() -> const RewardsPayout* {
        GameManage* g = match();
        return g ? g->settleRewards() : nullptr;
    };
    rewards.quitToLevelSelect = onMatch(&GameManage::OnQuitToLevelSelect);
    rewards.scoreCount = &scoreCount;
    rewards.timeCount = &timeCount;
    rewards.coinsCount = &coinsCount;
    // Both "best" pointers are set by now, because counterRow fills them whenever it is given an
    // address.
    rewards.highScore = highScore;
    rewards.bestTime = bestTime;
    rewards.essenceRow = &essence;
    rewards.essenceCountLayout = &badges.gameObject();
    rewards.badgeTemplate = badgeTemplate();
    rewards.icons = EssenceIcons::shipped();
    rewards.continueButton = &next;
    rewards.retryButton = &retry;
    rewards.skillsButtonAnim = &anim;
    // The listener holds a Ref and asks it again on each tap, so a tap that comes after the
    // component is gone does nothing.
    eng::Ref<FinalRewards> r(&rewards);
    tapAnywhere.onClick.addListener([r] {
        if (FinalRewards* f = r.get()) f->OnPanelClicked();
    });

    gm.scene.WinPanel = &root;
    gm.scene.winLevelLabel = &title;
}

// Has no FinalRewards: CoinCount, CoinsButton and RewardedButton are each given the text or button
// they work on, and the controller also gets the title and both offers.
void buildLosePanel(GameManage& gm, GameObject& canvas) {
    // Named as the controller looks it up when its reference is missing.
    GameObject& root = panelRoot(canvas, "Losepanel");
    GameObject& card = stackCard(root, 940.f);

    ui::Text& title = uikit::text(card, "Title", "Level", 92, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 110.f}, uikit::kInk, true);
    uikit::text(card, "Subtitle", "Out of lives!", 60, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 80.f}, kLoss, true);
    ui::Text& coins = uikit::text(card, "CoinCount", "Current coins: 0", 48, {0.5f, 1.f}, {0.f, 0.f}, {800.f, 70.f});
    coins.gameObject().addComponent<CoinCount>().text = &coins;

    // The two continue offers, greyed while they cannot be had (too few coins, no video ready).
    ui::Button& withCoins = uikit::button(card, "CoinsContinueButton", "Continue for 500 coins", ButtonStyle::Green,
                                          {0.5f, 1.f}, {0.f, 0.f}, {780.f, 140.f}, onMatch(&GameManage::ContinueWithCoins));
    uikit::greyWhenDisabled(withCoins);
    auto& price = withCoins.gameObject().addComponent<CoinsButton>();
    price.myButton = &withCoins;
    // The button's label spells out 500 as plain text, so a change to kContinueCoins has to be
    // made there too.
    price.price = GameManage::kContinueCoins;
    ui::Button& withVideo = uikit::button(card, "RewardedButton", "Watch a video to continue", ButtonStyle::Blue,
                                          {0.5f, 1.f}, {0.f, 0.f}, {780.f, 140.f}, onMatch(&GameManage::ShowAd));
    uikit::greyWhenDisabled(withVideo);
    auto& rb = withVideo.gameObject().addComponent<RewardedButton>();
    rb.myButton = &withVideo;
    // Read while the panel is being built, so the controller must have its placement id before
    // buildMatchEndPanels is called.
    rb.placementId = gm.getPlacementId();

    GameObject& again = buttonRow(card, "AgainRow", 120.f);
    uikit::button(again, "RetryButton", "Retry", ButtonStyle::Wood, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 120.f},
                  onMatch(&GameManage::OnRetryClicked));
    // Losing has a skills handler of its own, not the win panel's OnSkillTreeClicked. This button
    // has no Animator, so it does not pulse.
    uikit::button(again, "SkillsButton", "Skills", ButtonStyle::Wood, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 120.f},
                  onMatch(&GameManage::OnSkillTreeClickedLose));
    GameObject& leave = buttonRow(card, "LeaveRow", 110.f);
    uikit::button(leave, "LevelsButton", "Levels", ButtonStyle::Grey, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 110.f},
                  onMatch(&GameManage::OnQuitToLevelSelect));
    uikit::button(leave, "MenuButton", "Main Menu", ButtonStyle::Grey, {0.5f, 0.5f}, {0.f, 0.f}, {370.f, 110.f},
                  onMatch(&GameManage::OnQuitToMainMenuClicked));

    gm.scene.LosePanel = &root;
    gm.scene.loseLevelLabel = &title;
    // The controller gets the whole objects rather than the Button components, so an offer can be
    // switched off as a row and the card closes up over it.
    gm.scene.coinsContinueButton = &withCoins.gameObject();
    gm.scene.rewardedButton = &withVideo.gameObject();
}
}  // namespace

// Needs a live controller, whose `scene` fields it overwrites. The holder is created before the
// panels because later children of a canvas are drawn over earlier ones.
void buildMatchEndPanels(GameManage& gm) {
    ui::Canvas& c = uikit::canvas("MatchEndCanvas", kPanelsOrder);
    GameObject& canvas = c.gameObject();
    // The countdown number sits in the middle of the field, under the panels.
    gm.scene.CountDownHolder = &uikit::rect(canvas, "CountDownHolder", {0.5f, 0.5f}, {0.f, 120.f}, {400.f, 320.f}).gameObject();
    gm.scene.countDownPrefab = countDownTemplate();
    buildLosePanel(gm, canvas);
    buildWinPanel(gm, canvas);
}

}  // namespace tw::scenes
