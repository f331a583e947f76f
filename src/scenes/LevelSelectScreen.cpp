// "LevelSelect": the row of six biome pictures (swipe, click a side card, turn the wheel or press
// the arrows; the one in the middle is the main biome), the main biome's level list below it, and
// the growing icon that leads into the match.
#include "scenes/Screens.h"

#include "core/DataTypes.h"
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/FramePacer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/MenuKit.h"
#include "selection/BiomeRow.h"
#include "selection/LevelButtonAlt.h"
#include "selection/LevelIconButton.h"
#include "selection/LevelSelect.h"
#include "selection/LevelSelectLoader.h"
#include "shell/BackKey.h"
#include "shell/ButtonClickSound.h"
#include "shell/RedrawWhileMoving.h"
#include "shell/SceneManage.h"

#include <memory>
#include <string>

namespace tw::scenes {

namespace {
using eng::Vector2;

constexpr Vector2 kIconSize{500.f, 640.f};
constexpr float kFrameSize = 460.f;

std::string biomeTitle(BiomeType b) { return isElementBiome(b) ? enumName(b) : std::string(); }

// The framed biome picture both the row's icons and the growing copy use: Holder / Frame (the
// mask) / Picture, with the gold border drawn over the picture.
eng::ui::Image& framedPicture(eng::GameObject& parent, BiomeType biome) {
    eng::ui::RectTransform& holder = uikit::rect(parent, "Holder", {0.5f, 1.f}, {0.f, 0.f}, {kFrameSize, kFrameSize});
    eng::ui::RectTransform& frame = uikit::rect(holder.gameObject(), "Frame", {0.5f, 0.5f}, {0.f, 0.f}, {kFrameSize, kFrameSize});
    frame.gameObject().addComponent<eng::ui::RectMask>();
    auto& matte = frame.gameObject().addComponent<eng::ui::Image>();
    matte.color = eng::Color{0.05f, 0.05f, 0.1f, 1.f};
    eng::ui::Image& picture = uikit::image(frame.gameObject(), "Picture", TransitionIcon::backgroundName(biome), {0.5f, 0.5f},
                                           {0.f, 0.f}, {kFrameSize, kFrameSize * 3200.f / 2149.f});
    picture.raycastTarget = false;
    eng::ui::RectTransform& border = uikit::fill(frame.gameObject(), "Border");
    auto& b = border.gameObject().addComponent<eng::ui::Image>();
    b.sprite = eng::Sprite::load("menu/icon_frame");
    b.setSliced(40.f);
    b.raycastTarget = false;
    return picture;
}

eng::Template iconTemplate() {
    return {"Transition icon", [](eng::GameObject& root) {
                auto& rt = root.addComponent<eng::ui::RectTransform>();
                rt.setSizeDelta(kIconSize);
                root.addComponent<eng::ui::CanvasGroup>().blocksRaycasts = false;
                auto& icon = root.addComponent<TransitionIcon>();
                icon.background = &framedPicture(root, BiomeType::Fire);
                uikit::text(root, "Text", "", 110, {0.5f, 0.5f}, {0.f, 60.f}, {900.f, 180.f}, uikit::kCream, true);
            }};
}

eng::Template rowTemplate() {
    return {"Level row", [](eng::GameObject& root) {
                auto& rt = root.addComponent<eng::ui::RectTransform>();
                rt.setSizeDelta({900.f, 190.f});
                auto& bar = root.addComponent<eng::ui::Image>();
                bar.sprite = eng::Sprite::load("menu/row");
                bar.setSliced(48.f);
                auto& row = root.addComponent<LevelButtonAlt>();
                eng::ui::Image& badge = uikit::image(root, "Badge", "menu/badge", {0.f, 0.5f}, {30.f, 0.f}, {150.f, 150.f});
                row.badge = &badge;
                eng::ui::Text& num = uikit::text(badge.gameObject(), "LevelNum", "", 64, {0.5f, 0.5f}, {0.f, 2.f},
                                                 {140.f, 110.f}, uikit::kCream, true);
                auto& shadow = num.gameObject().getComponent<eng::ui::Shadow>() ? *num.gameObject().getComponent<eng::ui::Shadow>()
                                                                                 : num.gameObject().addComponent<eng::ui::Shadow>();
                shadow.effectDistance = {3.f, -4.f};
                row.LevelNum = &num;
                row.BestScore = &uikit::text(root, "BestScore", "", 38, {0.f, 0.5f}, {210.f, 40.f}, {420.f, 60.f}, uikit::kCream,
                                             false, eng::ui::TextAnchor::MiddleLeft);
                row.BestTime = &uikit::text(root, "BestTime", "", 34, {0.f, 0.5f}, {210.f, -10.f}, {420.f, 56.f},
                                            eng::Color{0.8f, 0.78f, 0.95f, 1.f}, false, eng::ui::TextAnchor::MiddleLeft);
                // A long score or time shrinks to its one line instead of wrapping over the other.
                row.BestScore->bestFit = true;
                row.BestTime->bestFit = true;
                for (int i = 0; i < 6; ++i) {
                    eng::ui::Image& s = uikit::image(root, "skill" + std::to_string(i + 1), "", {0.f, 0.5f},
                                                     {210.f + 58.f * static_cast<float>(i), -62.f}, {52.f, 52.f});
                    s.raycastTarget = false;
                    row.skills[static_cast<size_t>(i)] = &s;
                }
                eng::ui::Button& play = uikit::button(root, "play", "Play", uikit::ButtonStyle::Green, {1.f, 0.5f}, {-30.f, 0.f},
                                                      {230.f, 120.f});
                play.gameObject().addComponent<ButtonClickSound>();
                row.play = &play;
            }};
}

// The biome's information panel: slides down from above the screen with the biome's hint and
// stops under the header, so the "i" button that closes it (and the back button) stay in reach.
constexpr float kPanelClosedY = 700.f;
constexpr float kPanelOpenY = -250.f;
std::shared_ptr<const eng::AnimatorController> panelController() {
    auto c = std::make_shared<eng::AnimatorController>();
    auto place = [](eng::GameObject& g, float t) {
        if (auto* r = g.getComponent<eng::ui::RectTransform>()) r->setAnchoredPosition({0.f, kPanelClosedY + (kPanelOpenY - kPanelClosedY) * t});
        if (auto* grp = g.getComponent<eng::ui::CanvasGroup>()) {
            grp->alpha = t;
            grp->blocksRaycasts = t > 0.5f;
        }
        eng::FramePacer::get().keepAwake(0.05f);
    };
    c->states = {
        {"Closed", 1.f, true, {}, [place](eng::GameObject& g, float) { place(g, 0.f); }},
        {"Opening", 0.3f, false, {}, [place](eng::GameObject& g, float t) { place(g, std::min(t, 1.f)); }},
        {"Open", 1.f, true, {}, [place](eng::GameObject& g, float) { place(g, 1.f); }},
        {"Closing", 0.3f, false, {}, [place](eng::GameObject& g, float t) { place(g, 1.f - std::min(t, 1.f)); }},
    };
    c->transitions = {
        {"Closed", "Opening", "", "open", true, false},   {"Opening", "Open", "", "", true, true},
        {"Open", "Closing", "", "open", false, false},     {"Closing", "Closed", "", "", true, true},
    };
    c->defaultState = "Closed";
    return c;
}
}  // namespace

void buildLevelSelectScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Level Select");
    eng::GameObject& root = canvas.gameObject();
    // The biome's colour washes over the backdrop.
    eng::ui::RectTransform& tintRect = uikit::fill(root, "Biome tint");
    auto& tint = tintRect.gameObject().addComponent<eng::ui::Image>();
    tint.color = eng::Color{1.f, 1.f, 1.f, 0.22f};
    tint.raycastTarget = false;

    auto& nav = root.addComponent<SceneManageLevelSelect>();
    eng::Ref<SceneManageLevelSelect> navRef(nav);
    auto& loader = root.addComponent<LevelSelectLoader>();

    eng::ui::RectTransform& mainButtons = uikit::rect(root, "MainButtons", {0.5f, 1.f}, {0.f, 0.f}, {1080.f, 260.f});
    loader.MainButtons = &mainButtons.gameObject().addComponent<eng::ui::CanvasGroup>();
    menukit::header(mainButtons.gameObject(), "Levels", [navRef] {
        if (SceneManageLevelSelect* n = navRef.get()) n->OnBackButtonClicked();
    });
    eng::ui::Button& info = menukit::button(mainButtons.gameObject(), "Biome info", "i", uikit::ButtonStyle::Round, {1.f, 1.f},
                                            {-40.f, -110.f}, {150.f, 150.f});

    // The row of biomes: padded so that the first and the last icon can also sit in the middle.
    eng::ui::ScrollRect& view = uikit::scrollView(root, "Biomes", {0.5f, 1.f}, {0.f, -250.f}, {1080.f, 700.f}, true);
    view.inertia = false;
    view.movementType = eng::ui::ScrollRect::MovementType::Clamped;
    eng::GameObject& row = view.content->gameObject();
    auto* layout = row.getComponent<eng::ui::LayoutGroup>();
    layout->spacing = 10.f;
    layout->paddingLeft = layout->paddingRight = (1080.f - kIconSize.x) * 0.5f;
    loader.BiomeIconsContent = &row.addComponent<eng::ui::CanvasGroup>();
    auto& steps = view.gameObject().addComponent<BiomeRow>();
    steps.view = &view;
    eng::Ref<BiomeRow> stepsRef(steps);
    std::vector<eng::Ref<eng::GameObject>> hideForNewPlayers;
    for (BiomeType b : kElementBiomes) {
        eng::ui::RectTransform& icon = uikit::rect(row, biomeTitle(b), {0.f, 0.5f}, {0.f, 0.f}, kIconSize, {0.5f, 0.5f});
        icon.gameObject().addComponent<eng::ui::CanvasGroup>();
        framedPicture(icon.gameObject(), b);
        uikit::text(icon.gameObject(), "Name", biomeTitle(b), 60, {0.5f, 0.f}, {0.f, 100.f}, {460.f, 80.f}, uikit::kGold, true);
        eng::ui::Text& won = uikit::text(icon.gameObject(), "Won", "", 40, {0.5f, 0.f}, {0.f, 30.f}, {460.f, 60.f}, uikit::kCream);
        hideForNewPlayers.emplace_back(won.gameObject());
        auto& button = icon.gameObject().addComponent<LevelIconButton>();
        button.biome = b;
        button.levels = &loader;
        button.backgroundColor = &tint;
        button.levelsWonText = &won;
        // A click on a card beside the middle one brings it to the middle (a drag still scrolls).
        auto& click = icon.gameObject().addComponent<eng::ui::Button>();
        eng::Ref<LevelIconButton> cardRef(button);
        click.onClick.addListener([stepsRef, cardRef] {
            BiomeRow* r = stepsRef.get();
            LevelIconButton* c = cardRef.get();
            if (r && c && !c->isMain) r->moveTo(*c);
        });
    }

    // The list of the main biome.
    eng::ui::ScrollRect& list = uikit::scrollView(root, "Levels", {0.5f, 0.f}, {0.f, 40.f}, {980.f, 940.f}, false);
    auto* listLayout = list.content->gameObject().getComponent<eng::ui::LayoutGroup>();
    listLayout->spacing = 18.f;
    list.content->gameObject().addComponent<RedrawWhileMoving>();
    loader.content = &list.content->gameObject();
    loader.listGroup = &list.gameObject().addComponent<eng::ui::CanvasGroup>();
    loader.rowTemplate = rowTemplate();
    loader.iconTemplate = iconTemplate();

    // The biome's information, behind the "i" button.
    eng::ui::Image& panel = uikit::panel(root, "Biome panel", {0.5f, 1.f}, {0.f, kPanelClosedY}, {960.f, 420.f}, uikit::PanelStyle::Parchment);
    auto& panelGroup = panel.gameObject().addComponent<eng::ui::CanvasGroup>();
    panelGroup.alpha = 0.f;
    panelGroup.blocksRaycasts = false;
    eng::ui::Text& hint = uikit::text(panel.gameObject(), "Hint", "", 44, {0.5f, 0.5f}, {0.f, 0.f}, {840.f, 320.f});
    auto& anim = panel.gameObject().addComponent<eng::Animator>();
    anim.controller = panelController();
    auto& toggle = info.gameObject().addComponent<SelectBiomeLevel>();
    toggle.panel = &anim;
    eng::Ref<SelectBiomeLevel> toggleRef(toggle);
    eng::Ref<LevelSelectLoader> loaderRef(loader);
    eng::Ref<eng::ui::Text> hintRef(hint);
    info.onClick.addListener([toggleRef, loaderRef, hintRef] {
        if (eng::ui::Text* t = hintRef.get()) {
            if (LevelSelectLoader* l = loaderRef.get()) t->setText(Hints::getHintStringFromBiome(l->curBiome));
        }
        if (SelectBiomeLevel* s = toggleRef.get()) s->IveBeenClicked();
    });
    // While it is open a tap anywhere closes it (and does nothing else), as the game's other
    // panels close; so does Escape. The header stays above it: its back button still leaves and
    // the "i" button still closes the panel by itself.
    eng::ui::RectTransform& closerRect = uikit::fill(root, "Biome panel closer");
    auto& closerImage = closerRect.gameObject().addComponent<eng::ui::Image>();
    closerImage.color = eng::Color::clear();
    auto& closer = closerRect.gameObject().addComponent<eng::ui::Button>();
    closer.onClick.addListener([toggleRef] {
        if (SelectBiomeLevel* s = toggleRef.get(); s && s->isOpen()) s->IveBeenClicked();
    });
    BackKey::pressing(closerRect.gameObject(), closer);
    closerRect.gameObject().setActive(false);
    toggle.closer = &closerRect.gameObject();
    mainButtons.transform().setAsLastSibling();
    // An open panel speaks of the biome in the middle, also after the row is dragged to another.
    loader.biomeSwitched = [hintRef](BiomeType b) {
        if (eng::ui::Text* t = hintRef.get()) t->setText(Hints::getHintStringFromBiome(b));
    };

    auto& screen = root.addComponent<LevelSelect>();
    screen.levelsToHide = std::move(hideForNewPlayers);
    buildElementalistLayer();
}

}  // namespace tw::scenes
