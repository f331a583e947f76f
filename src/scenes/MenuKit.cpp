/*
 * Builds the pieces menu screens share on top of the UI kit. The header makes its back button
 * through this namespace's own button function, so it clicks like the rest and the key binding
 * presses that same button.
 */
#include "scenes/MenuKit.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/BackKey.h"
#include "shell/ButtonClickSound.h"

namespace tw::menukit {

eng::ui::Canvas& screenCanvas(const std::string& name) {
    eng::ui::Canvas& c = uikit::canvas(name);
    eng::ui::RectTransform& back = uikit::fill(c.gameObject(), "Backdrop");
    auto& img = back.gameObject().addComponent<eng::ui::Image>();
    img.sprite = eng::Sprite::load("menu/background");
    // The backdrop covers the whole canvas, so it is kept out of hit testing and takes no taps.
    img.raycastTarget = false;
    return c;
}

eng::ui::Text& header(eng::GameObject& root, const std::string& title, std::function<void()> onBack) {
    eng::ui::Text& t = uikit::text(root, "Title", title, 88, {0.5f, 1.f}, {0.f, -120.f}, {760.f, 140.f}, uikit::kGold, true);
    // An empty function means no back button and no key binding; the title is built either way.
    if (onBack) {
        eng::ui::Button& back =
            menukit::button(root, "Back", "<", uikit::ButtonStyle::Round, {0.f, 1.f}, {40.f, -110.f}, {150.f, 150.f}, std::move(onBack));
        BackKey::pressing(back.gameObject(), back);
    }
    return t;
}

eng::ui::Button& button(eng::GameObject& parent, const std::string& name, const std::string& label, uikit::ButtonStyle style,
                        eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size, std::function<void()> onClick) {
    eng::ui::Button& b = uikit::button(parent, name, label, style, anchor, pos, size, std::move(onClick));
    b.gameObject().addComponent<ButtonClickSound>();
    return b;
}

}  // namespace tw::menukit
