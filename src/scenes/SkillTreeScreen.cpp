// "SkillTree": the paddle selector under the title, then the edited paddle's biome path with one
// of three areas below it (the filler, the biome selection, or a row's three skill bars), or the
// page that sells a new paddle; the panels that confirm replacing the active skill, the biome
// pop-up and the skill explanation over everything, and the guide above them.
#include "scenes/Screens.h"

#include "core/DataTypes.h"
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/CoinCount.h"
#include "profile/PaddleSelector.h"
#include "scenes/MenuKit.h"
#include "scenes/SkillTreePanels.h"
#include "selection/BiomePath.h"
#include "selection/BiomeSelect.h"
#include "shell/BackKey.h"
#include "shell/SceneManage.h"
#include "skills/SkillBar.h"
#include "skills/SkillExplanation.h"
#include "skills/SkillTree.h"

namespace tw::scenes {

namespace {
using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;
using namespace skilltree;

// Under the title: the selector, then the edited paddle from kContentTop down.
constexpr float kSelectorY = -340.f;
// The selector is centred at -340 and 140 high, so it ends at -410; this leaves a gap of 15. A
// taller selector needs this moved down with it.
constexpr float kContentTop = -425.f;

// A button's action: the behaviour's handler, if the behaviour is still there when tapped.
template <class T>
std::function<void()> on(eng::Ref<T> target, void (T::*handler)()) {
    // The Ref is copied into the closure because the caller's own is a local, gone long before the
    // first tap. If the target no longer exists, the tap does nothing.
    return [target, handler] {
        if (T* t = target.get()) (t->*handler)();
    };
}

// Wires only the name and the two arrows. buildBuyPage adds the price and the buy button, and
// buildSkillTreeScreen the content, the selection and the two pages, so the selector is complete
// only at the end of the screen's construction.
PaddleSelector& buildSelector(GameObject& root) {
    ui::RectTransform& bar = uikit::rect(root, "Paddle selector", {0.5f, 1.f}, {0.f, kSelectorY}, {1000.f, 140.f}, {0.5f, 0.5f});
    GameObject& b = bar.gameObject();
    auto& selector = b.addComponent<PaddleSelector>();
    eng::Ref<PaddleSelector> ref(selector);
    // The plate spans 200 to 800 of the bar's 1000 units and the arrow buttons end at 180 and
    // begin at 820, which leaves 20 units on either side.
    uikit::panel(b, "Plate", {0.5f, 0.5f}, {0.f, 0.f}, {600.f, 130.f}, uikit::PanelStyle::Dark);
    selector.paddleName = &uikit::text(b, "paddleName", "", 60, {0.5f, 0.5f}, {0.f, 2.f}, {560.f, 110.f}, uikit::kGold, true);
    selector.left = &menukit::button(b, "Left", "\u25C0", uikit::ButtonStyle::Wood, {0.f, 0.5f}, {20.f, 0.f}, {160.f, 120.f},
                                     on(ref, &PaddleSelector::LeftClicked));
    selector.right = &menukit::button(b, "Right", "\u25B6", uikit::ButtonStyle::Wood, {1.f, 0.5f}, {-20.f, 0.f}, {160.f, 120.f},
                                      on(ref, &PaddleSelector::RightClicked));
    return selector;
}

// The page that sells a new paddle.
GameObject& buildBuyPage(GameObject& content, PaddleSelector& selector) {
    // A child of the content and not of the edited paddle's object, so the selector can hide that
    // object and still show this page.
    ui::Image& card = uikit::panel(content, "Buy paddle", {0.5f, 1.f}, {0.f, -40.f}, {940.f, 1060.f}, uikit::PanelStyle::Parchment);
    GameObject& c = card.gameObject();
    cardTitle(c, "A new skill set");
    uikit::image(c, "Paddle", "paddle/paddle", {0.5f, 1.f}, {0.f, -200.f}, {520.f, 104.f}).raycastTarget = false;
    cardText(c, "Pitch",
             "Another paddle with two biomes and skills of its own. Step between your skill sets with the arrows above; the one "
             "shown is the one you play.",
             -360.f, 220.f);
    // Left blank here and handed to the selector, as is the button below; this function knows
    // neither the price nor whether it can be paid.
    selector.buyPrice = &uikit::text(c, "Price", "", 80, {0.5f, 1.f}, {0.f, -620.f}, {700.f, 110.f}, uikit::kInk, true);
    eng::Ref<PaddleSelector> ref(selector);
    selector.buyButton = &menukit::button(c, "Buy", "Buy", uikit::ButtonStyle::Green, {0.5f, 1.f}, {0.f, -750.f}, {440.f, 150.f},
                                          on(ref, &PaddleSelector::OnBuyPaddleClicked));
    ui::Text& coins = uikit::text(c, "Coins", "", 40, {0.5f, 0.f}, {0.f, 70.f}, {700.f, 60.f}, uikit::kInk);
    coins.gameObject().addComponent<CoinCount>();
    return c;
}

// A question with two answers, over everything.
GameObject& buildQuestion(GameObject& root, const std::string& name, const std::string& title, eng::Ref<ui::Text>& question,
                          const std::string& yes, std::function<void()> onYes, const std::string& no, std::function<void()> onNo) {
    // Shared by the two questions about active skills. The caller passes the handlers and gets
    // back the veil, which is the object to show and hide.
    ui::Image& card = modal(root, name, {920.f, 640.f});
    GameObject& c = card.gameObject();
    cardTitle(c, title);
    // An output parameter: the caller's Ref is pointed at the blank text, so the question can be
    // worded when it is asked.
    question = &cardText(c, "Question", "", -150.f, 250.f, 44);
    // Yes is on the right and No on the left, 40 units apart: 20 to 340 and -340 to -20 from the
    // card's middle.
    menukit::button(c, "Yes", yes, uikit::ButtonStyle::Green, {0.5f, 0.f}, {180.f, 70.f}, {320.f, 130.f}, std::move(onYes));
    ui::Button& noButton = menukit::button(c, "No", no, uikit::ButtonStyle::Grey, {0.5f, 0.f}, {-180.f, 70.f}, {320.f, 130.f}, std::move(onNo));
    GameObject& veil = c.transform().parent()->gameObject();
    // Escape answers no.
    BackKey::pressing(veil, noButton);
    return veil;
}

// Has no answer buttons, so the back key closes the veil directly instead of pressing a button as
// in buildQuestion.
GameObject& buildBiomeInfo(GameObject& root) {
    ui::Image& card = modal(root, "Biome info", {900.f, 600.f});
    GameObject& c = card.gameObject();
    cardTitle(c, "Two biomes per skill set");
    cardText(c, "Info",
             "A skill set keeps the biomes it was given. For other biomes, step right past your last skill set and buy a new "
             "one.",
             -150.f, 250.f, 44);
    uikit::text(c, "Close", "Tap anywhere to close", 34, {0.5f, 0.f}, {0.f, 70.f}, {700.f, 60.f}, eng::Color{0.4f, 0.3f, 0.2f, 1.f});
    GameObject& veil = c.transform().parent()->gameObject();
    // Sits on the veil, which fills the screen, because a tap anywhere has to close it and not
    // just one on the card.
    veil.addComponent<BiomeInfoPopUp>();
    BackKey::closing(veil);
    return veil;
}

// Builds blank fields for whichever skill is explained. The behaviour sits on the veil, so its
// gameObject() is the whole modal and not only the card.
SkillExplanation& buildExplanation(GameObject& root) {
    ui::Image& card = modal(root, "Skill explanation", {920.f, 980.f});
    GameObject& c = card.gameObject();
    auto& e = c.transform().parent()->gameObject().addComponent<SkillExplanation>();
    BackKey::closing(e.gameObject());
    ui::Image& icon = uikit::image(c, "Icon", "", {0.5f, 1.f}, {0.f, -60.f}, {240.f, 240.f});
    icon.raycastTarget = false;
    e.skillImage = &icon;
    e.skillName = &uikit::text(c, "Name", "", 64, {0.5f, 1.f}, {0.f, -320.f}, {800.f, 90.f}, uikit::kInk, true);
    e.skillDetails = &cardText(c, "Details", "", -420.f, 110.f, 34);
    // The blocks are stacked tightly: the details end at -530, this box runs from -540 to -800 and
    // the cooldown starts right there. Making one taller means moving those beneath it; longer
    // text shrinks instead.
    e.skillDescription = &cardText(c, "Description", "", -540.f, 260.f, 42);
    e.skillCooldown = &uikit::text(c, "Cooldown", "", 34, {0.5f, 1.f}, {0.f, -800.f}, {760.f, 50.f}, uikit::kInk);
    uikit::text(c, "Close", "Tap anywhere to close", 34, {0.5f, 0.f}, {0.f, 60.f}, {700.f, 60.f}, eng::Color{0.4f, 0.3f, 0.2f, 1.f});
    return e;
}
}  // namespace

// The order matters: the tree needs its icons before buildSpacer, the selection must exist before
// the panels that point to it, and the path before the panels that add arrows to it. The pop-ups
// are added to the root after the content so that they cover it.
void buildSkillTreeScreen(eng::Scene&) {
    ui::Canvas& canvas = menukit::screenCanvas("Skill Tree");
    GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageSkillTree>();
    eng::Ref<SceneManageSkillTree> navRef(nav);
    menukit::header(root, "Skill Tree", [navRef] {
        if (SceneManageSkillTree* n = navRef.get()) n->OnBackClicked();
    });
    auto& tree = root.addComponent<SkillTree>();
    // Must come before buildSpacer, which copies the biome icons out of it.
    tree.icons = EssenceIcons::shipped();
    eng::Ref<SkillTree> treeRef(tree);
    // Continue only when the skill tree was opened between two levels of a match (the tree decides).
    tree.continueButton = &menukit::button(root, "Continue", "Next", uikit::ButtonStyle::Green, {1.f, 1.f}, {-40.f, -115.f},
                                           {220.f, 130.f}, [navRef] {
                                               if (SceneManageSkillTree* n = navRef.get()) n->OnContinueClicked();
                                           });

    PaddleSelector& selector = buildSelector(root);
    // Holds two alternatives in the same place, the edited paddle and the page that sells a new
    // one; the selector is given both.
    ui::RectTransform& contentRect = uikit::rect(root, "Content", {0.5f, 1.f}, {0.f, kContentTop}, {kWidth, 1550.f});
    GameObject& content = contentRect.gameObject();
    selector.content = &content;

    // The edited paddle: its object carries the selection everything below reads.
    ui::RectTransform& real = uikit::rect(content, "Paddle", {0.5f, 1.f}, {0.f, 0.f}, {kWidth, 1550.f});
    GameObject& paddle = real.gameObject();
    // Lives on the paddle's object, so the panels can keep plain pointers to it: they are children
    // of that same object.
    auto& selection = paddle.addComponent<PaddleSelection>();
    selector.paddleSelection = &selection;
    selector.realPaddle = &paddle;
    BiomePath& path = buildPath(paddle, selection);
    tree.path = &path;
    // This filler and the two panels after it all start at kLowerTop and overlap, so the path
    // receives all three and at most one should be active at a time.
    path.spacer = &buildSpacer(paddle, tree);
    // Gets the root as well, because its confirmation has to cover the whole screen and not only
    // the paddle's area.
    path.biomeSelect = &buildBiomeSelect(paddle, root, selection, path, tree).gameObject();
    path.ThreeSkills = &buildSkillBars(paddle, selection, path).gameObject();
    selector.buyPaddle = &buildBuyPage(content, selector);

    // Each question has its own text field and its own pair of handlers in the tree, so swapping a
    // skill and buying one cannot confirm each other.
    tree.ActivePopUp = &buildQuestion(root, "Active panel", "Swap active skill?", tree.activePopUpText, "Equip",
                                      on(treeRef, &SkillTree::confirmActive), "Keep", on(treeRef, &SkillTree::rejectActive));
    tree.PurchaseActivePopUp =
        &buildQuestion(root, "Purchase active panel", "Buy active skill?", tree.purchaseActivePopUpText, "Buy",
                       on(treeRef, &SkillTree::confirmActivePurchase), "Cancel", on(treeRef, &SkillTree::rejectPurchaseActive));
    tree.BiomeInfoPopUp = &buildBiomeInfo(root);
    tree.skillExplanationPanel = &buildExplanation(root);
    buildElementalistLayer();
}

}  // namespace tw::scenes
