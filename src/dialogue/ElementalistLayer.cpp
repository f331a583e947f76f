// The guide's layer: its own canvas above the screen's, so it covers every widget of the screen
// while she speaks and lets touches through (its input off) while she is silent.
#include "dialogue/Elementalist.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/BackKey.h"
#include "shell/UiKit.h"

namespace tw {

namespace {
// Above every screen canvas and below the transition cover.
constexpr int kGuideSortingOrder = 500;
}  // namespace

Elementalist& buildElementalistLayer(eng::GameObject* parent) {
    eng::Engine& e = eng::engine();
    // Settings first, awake after: the guide reads them when she wakes.
    e.beginBuild();
    eng::ui::Canvas& canvas = uikit::canvas("Guide", kGuideSortingOrder, parent);
    canvas.setInputEnabled(false);
    eng::GameObject& root = canvas.gameObject();

    eng::ui::RectTransform& veilRect = uikit::fill(root, "Veil");
    auto& veil = veilRect.gameObject().addComponent<eng::ui::Image>();
    veil.color = eng::Color{0.02f, 0.02f, 0.07f, 0.f};

    // She stands behind the text box, which covers the foot of her portrait.
    eng::ui::Image& girl = uikit::portrait(root, "Portrait", uikit::GuideEmotion::Happy, {0.f, 0.f}, {20.f, 520.f}, 800.f);
    eng::ui::Image& box = uikit::panel(root, "Box", {0.5f, 0.f}, {0.f, 150.f}, {1010.f, 470.f}, uikit::PanelStyle::TextBox);
    eng::ui::Text& text = uikit::text(box.gameObject(), "Text", "", 46, {0.5f, 1.f}, {0.f, -55.f}, {890.f, 290.f}, uikit::kInk,
                                      false, eng::ui::TextAnchor::UpperLeft);
    eng::ui::Button& next = uikit::button(box.gameObject(), "Continue", "Continue", uikit::ButtonStyle::Green, {1.f, 0.f},
                                          {-40.f, 36.f}, {300.f, 108.f});
    next.gameObject().addComponent<eng::ui::CanvasGroup>();

    auto& guide = root.addComponent<Elementalist>();
    guide.convoText = &text;
    guide.convoBackground = &box.gameObject();
    guide.girlImage = &girl;
    guide.dark = &veil;
    guide.ContinueButton = &next;
    guide.emotions = {uikit::guideSprite(uikit::GuideEmotion::Sad), uikit::guideSprite(uikit::GuideEmotion::Angry),
                      uikit::guideSprite(uikit::GuideEmotion::Happy), uikit::guideSprite(uikit::GuideEmotion::Basic),
                      uikit::guideSprite(uikit::GuideEmotion::Alarmed)};
    // Escape, over her, goes on as a tap does, and does not also leave the screen under her.
    auto& back = root.addComponent<BackKey>();
    eng::Ref<Elementalist> ref(guide);
    back.onBack = [ref] {
        Elementalist* g = ref.get();
        if (!g || !g->getIsShowing()) return false;
        g->walkthroughTouches();
        return true;
    };
    box.gameObject().setActive(false);
    girl.setEnabled(false);
    e.endBuild();
    return guide;
}

}  // namespace tw
