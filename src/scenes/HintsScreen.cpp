// "Hints": every hint the guide has given, in the order they were first given, to read again.
#include "scenes/Screens.h"

#include "dialogue/HintsAdder.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/MenuKit.h"
#include "shell/RedrawWhileMoving.h"
#include "shell/SceneManage.h"

namespace tw::scenes {

namespace {
constexpr float kEntryWidth = 900.f;
// Used for the text box in the template and again when the height is measured. The two must agree,
// or the hint would wrap into a different number of lines than its entry was sized for.
constexpr float kTextWidth = 700.f;

// Sizes its entry to the hint it shows, once the hint is in.
struct FitEntryToText : eng::Behaviour {
    void start() override {
        auto* text = gameObject().getComponentInChildren<eng::ui::Text>();
        auto* element = gameObject().getComponent<eng::ui::LayoutElement>();
        // Without a text or a layout element the entry keeps the size the template gave it.
        if (!text || !element) return;
        // The 80 is room above and below the text, and 170 is the floor for short hints. Text 200
        // high gives an entry of 280 and a text box of 220; text 50 high gives 170 and 110.
        element->preferredHeight = std::max(170.f, text->preferredSize(kTextWidth).y + 80.f);
        if (auto* r = text->gameObject().getComponent<eng::ui::RectTransform>()) {
            r->setSizeDelta({kTextWidth, element->preferredHeight - 60.f});
        }
    }
};

eng::Template entryTemplate() {
    return {"Hint entry", [](eng::GameObject& root) {
                auto& rt = root.addComponent<eng::ui::RectTransform>();
                rt.setSizeDelta({kEntryWidth, 200.f});
                auto& img = root.addComponent<eng::ui::Image>();
                img.sprite = eng::Sprite::load("ui/panel");
                img.setSliced(72.f, 0.6f);
                // Only the width is set here; the preferred height depends on the hint and comes
                // from FitEntryToText.
                root.addComponent<eng::ui::LayoutElement>().preferredWidth = kEntryWidth;
                uikit::image(root, "Gem", "menu/badge", {0.f, 0.5f}, {40.f, 0.f}, {90.f, 90.f},
                             eng::Color{0.62f, 0.52f, 0.95f, 1.f});
                // Starts empty, so its height of 150 is provisional.
                uikit::text(root, "Text", "", 40, {1.f, 0.5f}, {-50.f, 0.f}, {kTextWidth, 150.f}, uikit::kInk, false,
                            eng::ui::TextAnchor::MiddleLeft);
                root.addComponent<FitEntryToText>();
            }};
}
}  // namespace

void buildHintsScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Hints");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageHints>();
    // The back button's callback holds this checked reference, so a click after the component is
    // gone does nothing.
    eng::Ref<SceneManageHints> navRef(nav);
    menukit::header(root, "Hints", [navRef] {
        if (SceneManageHints* n = navRef.get()) n->OnBackClicked();
    });
    eng::ui::ScrollRect& list = uikit::scrollView(root, "List", {0.5f, 0.f}, {0.f, 40.f}, {1000.f, 1620.f}, false);
    list.content->gameObject().addComponent<RedrawWhileMoving>();
    auto& adder = list.content->gameObject().addComponent<HintsAdder>();
    // No entries are built here; the adder only receives the recipe for one.
    adder.entryTemplate = entryTemplate();
}

}  // namespace tw::scenes
