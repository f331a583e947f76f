// "MainMenu": the emblem and the title, Play, the skill tree and the shop (once a level is won),
// the settings, and the hints button (once a hint has been seen).
#include "scenes/Screens.h"

#include "dialogue/HintsButton.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "profile/MasterPlayerData.h"
#include "scenes/MainMenu.h"
#include "scenes/MenuKit.h"
#include "shell/SceneCosmetics.h"
#include "shell/SceneManage.h"

namespace tw::scenes {

namespace {
// A band of light that sweeps once across a newly available button.
eng::Template shineTemplate() {
    return {"Button shine", [](eng::GameObject& root) {
                auto& rt = root.addComponent<eng::ui::RectTransform>();
                rt.setAnchors({0.5f, 0.f}, {0.5f, 1.f});
                rt.setSizeDelta({90.f, 0.f});
                // Just outside the button's left edge, where the mask hides it before and after its sweep.
                rt.setAnchoredPosition({-330.f, 0.f});
                auto& img = root.addComponent<eng::ui::Image>();
                img.sprite = eng::Sprite::load("menu/shine");
                img.raycastTarget = false;
                root.addComponent<NewButtonShine>();
            }};
}
}  // namespace

void buildMainMenuScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Main Menu");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageMainMenu>();
    nav.loadData = [] {
        if (MasterPlayerData* p = MasterPlayerData::instance()) p->loadPlayerDataAsync();
    };
    eng::Ref<SceneManageMainMenu> navRef(nav);
    auto call = [navRef](void (SceneManageMainMenu::*handler)()) {
        return [navRef, handler] {
            if (SceneManageMainMenu* n = navRef.get()) (n->*handler)();
        };
    };

    uikit::image(root, "Emblem", "menu/emblem", {0.5f, 1.f}, {0.f, -170.f}, {560.f, 525.f});
    uikit::text(root, "Title", "Tarnwick", 150, {0.5f, 1.f}, {0.f, -700.f}, {1000.f, 200.f}, uikit::kGold, true);

    // A column, so that the buttons a new player does not have yet leave no gap.
    eng::ui::RectTransform& column = uikit::rect(root, "Buttons", {0.5f, 1.f}, {0.f, -960.f}, {640.f, 760.f});
    eng::GameObject& col = column.gameObject();
    auto& layout = col.addComponent<eng::ui::VerticalLayoutGroup>();
    layout.spacing = 40.f;
    layout.childAlignment = eng::ui::TextAnchor::UpperCenter;
    menukit::button(col, "Play", "Play", uikit::ButtonStyle::Green, {0.5f, 1.f}, {0.f, 0.f}, {640.f, 190.f},
                    call(&SceneManageMainMenu::OnPlayClicked));
    eng::ui::Button& tree = menukit::button(col, "Skill Tree", "Skill Tree", uikit::ButtonStyle::Blue, {0.5f, 1.f},
                                            {0.f, 0.f}, {560.f, 150.f}, call(&SceneManageMainMenu::OnSkillTreeClicked));
    eng::ui::Button& shop = menukit::button(col, "Shop", "Shop", uikit::ButtonStyle::Wood, {0.5f, 1.f}, {0.f, 0.f},
                                            {560.f, 150.f}, call(&SceneManageMainMenu::OnShopClicked));
    menukit::button(col, "Settings", "Settings", uikit::ButtonStyle::Grey, {0.5f, 1.f}, {0.f, 0.f}, {560.f, 150.f},
                    call(&SceneManageMainMenu::OnSettingsClicked));
    // The shine sweeps inside its button only.
    for (eng::ui::Button* b : {&tree, &shop}) b->gameObject().addComponent<eng::ui::RectMask>();

    eng::ui::Button& hints = menukit::button(root, "Hints", "?", uikit::ButtonStyle::Round, {1.f, 1.f}, {-40.f, -50.f},
                                             {150.f, 150.f}, call(&SceneManageMainMenu::OnHintsClicked));
    root.addComponent<HintsButton>().hintButton = &hints.gameObject();

    eng::ui::Button& reload = uikit::button(root, "Reload save", "Reload saved progress", uikit::ButtonStyle::Grey,
                                            {0.5f, 0.f}, {0.f, 50.f}, {460.f, 80.f}, call(&SceneManageMainMenu::OnLoadDataClicked));
    if (auto* img = reload.gameObject().getComponent<eng::ui::Image>()) img->color = eng::Color{1.f, 1.f, 1.f, 0.55f};

    auto& menu = root.addComponent<MainMenu>();
    menu.skillTreeButton = &tree.gameObject();
    menu.shopButton = &shop.gameObject();
    menu.buttonShine = shineTemplate();
}

}  // namespace tw::scenes
