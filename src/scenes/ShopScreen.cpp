// "Shop": the coin line, one badge per essence (tap one to choose what the single and ten offers
// buy), the two offers of the chosen essence, the random pack for coins or for a video, and the
// price of a new skill set.
#include "scenes/Screens.h"

#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "profile/Shop.h"
#include "scenes/MenuKit.h"
#include "shell/SceneManage.h"
#include "shell/sound/GameSounds.h"

#include <string>

namespace tw::scenes {

namespace {
using eng::Vector2;
namespace ui = eng::ui;

// The height is also that of the badge row in buildShopScreen, and the width decides how many
// badges fit there.
constexpr Vector2 kBadgeSize{150.f, 210.f};
constexpr eng::Color kFaded{0.45f, 0.33f, 0.2f, 1.f};

// A selectable essence badge: the amount (first child), the icon (second child) and the ring
// that shows while it is chosen.
eng::Template badgeTemplate() {
    // The root carries the tap area and the toggle, while the children are only for show. Whoever
    // uses the template still has to supply the amount and the icon's picture.
    return {"Essence badge", [](eng::GameObject& root) {
                auto& rt = root.addComponent<ui::RectTransform>();
                rt.setSizeDelta(kBadgeSize);
                // The whole badge is the tap target.
                root.addComponent<ui::Image>().color = eng::Color::clear();
                auto& toggle = root.addComponent<ui::Toggle>();
                // The order of creation fixes the child positions named above; anything added
                // before the amount or the icon would shift them.
                uikit::text(root, "Count", "0", 46, {0.5f, 0.f}, {0.f, 0.f}, {150.f, 64.f}, uikit::kInk, true);
                ui::Image& icon = uikit::image(root, "Icon", "", {0.5f, 1.f}, {0.f, -5.f}, {124.f, 124.f});
                icon.raycastTarget = false;
                // The ring is larger than the icon but shares its centre: 5 + 62 and 79 - 12 both
                // come to 67 below the badge's top. Moving or resizing one means adjusting the
                // other.
                ui::Image& ring = uikit::image(root, "Selected", "shop/selected", {0.5f, 1.f}, {0.f, 12.f}, {158.f, 158.f});
                // Like the icon, the ring lets taps through to the clear image on the root.
                ring.raycastTarget = false;
                toggle.targetGraphic = eng::Ref<ui::Graphic>(icon);
                toggle.graphic = eng::Ref<ui::Graphic>(ring);
            }};
}

// A price button: an icon before the price on one line; grey while the coins do not cover it.
ui::Button& priceButton(eng::GameObject& parent, const std::string& name, uikit::ButtonStyle style, const char* icon,
                        Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick) {
    // The label starts as a single space; callers reach the text through priceLabel and fill it
    // later.
    ui::Button& b = menukit::button(parent, name, " ", style, anchor, pos, size, std::move(onClick));
    uikit::greyWhenDisabled(b);
    // The icon takes 60% of the button's height and the label begins 30 further right. A button
    // 130 high gets an icon of 78 and a label starting at 108.
    const float side = size.y * 0.6f;
    const float labelLeft = 30.f + side;
    // Without a child of this name the label keeps the kit's own layout. A child that has the name
    // must carry both a RectTransform and a Text, as both are used directly.
    if (eng::Transform* label = b.gameObject().transform().find("Text")) {
        auto* rt = label->gameObject().getComponent<ui::RectTransform>();
        // The negative size shrinks the label relative to the button. With labelLeft at 108 it
        // becomes 132 narrower, and the shift of 42 on the next line splits that into 108 on the
        // left for the icon and 24 on the right.
        rt->setSizeDelta({-labelLeft - 24.f, -30.f});
        rt->setAnchoredPosition({(labelLeft - 24.f) * 0.5f, 6.f});
        auto* t = label->gameObject().getComponent<ui::Text>();
        t->wrap = false;
        t->fontSize = 46;
    }
    ui::Image& img = uikit::image(b.gameObject(), "Icon", icon, {0.f, 0.5f}, {22.f, 4.f}, {side, side});
    img.raycastTarget = false;
    return b;
}

// Gives the first text found under the button. The result is dereferenced, so the button must have
// one.
ui::Text& priceLabel(ui::Button& b) { return *b.gameObject().getComponentInChildren<ui::Text>(true); }

// A card offering essence of the chosen element: its name, its picture and its price.
void elementOffer(eng::GameObject& root, Shop& shop, const std::string& name, float x, const char* count,
                  std::function<void()> onBuy, eng::Ref<ui::Text>& label, eng::Ref<ui::Text>& price,
                  eng::Ref<ui::Button>& button) {
    // The two offers sit at 255 either side of the centre. At 490 wide that leaves 20 between
    // them, and their outer edges reach 500, in line with the panels that are 1000 wide.
    ui::Image& card = uikit::panel(root, name, {0.5f, 1.f}, {x, -800.f}, {490.f, 460.f}, uikit::PanelStyle::Parchment);
    eng::GameObject& c = card.gameObject();
    // The label, price and button arguments are fields of the Shop, filled in here so that it can
    // update this card later. The text starts empty.
    label = &uikit::text(c, "Label", "", 42, {0.5f, 1.f}, {0.f, -48.f}, {420.f, 70.f}, uikit::kInk, true);
    label->bestFit = true;
    ui::Image& icon = uikit::image(c, "Essence", "essence/Fire", {0.5f, 0.5f}, {0.f, 42.f}, {150.f, 150.f});
    icon.raycastTarget = false;
    // Each call adds one picture, so the list holds the single offer's icon and then that of the
    // ten. Fire is just the picture it starts with.
    shop.selectedEssenceIcons.emplace_back(icon);
    // A null count means a single essence, which gets no amount tag.
    if (count) {
        ui::Image& tag = uikit::image(c, "Amount tag", "menu/badge", {0.5f, 0.5f}, {85.f, 0.f}, {96.f, 96.f},
                                      eng::Color{0.95f, 0.72f, 0.25f, 1.f});
        tag.raycastTarget = false;
        uikit::text(tag.gameObject(), "Amount", count, 36, {0.5f, 0.5f}, {0.f, 2.f}, {90.f, 60.f}, uikit::kInk, true);
    }
    ui::Button& b = priceButton(c, "Buy", uikit::ButtonStyle::Green, "shop/coin", {0.5f, 0.f}, {0.f, 50.f}, {400.f, 130.f},
                                std::move(onBuy));
    button = &b;
    price = &priceLabel(b);
}
}  // namespace

// Adds the Shop component before the panels, because they are built straight into its fields:
// texts, buttons, icons and the badge row. What a click does is left to the Shop's own methods.
void buildShopScreen(eng::Scene&) {
    ui::Canvas& canvas = menukit::screenCanvas("Shop");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageShop>();
    eng::Ref<SceneManageShop> navRef(nav);
    menukit::header(root, "Shop", [navRef] {
        if (SceneManageShop* n = navRef.get()) n->OnBackClicked();
    });
    auto& shop = root.addComponent<Shop>();
    const eng::Ref<Shop> ref(shop);
    // Turns a Shop method into a click handler. The inner function copies both the reference and
    // the method pointer, so it stays valid after this builder returns, and it does nothing if the
    // Shop is gone.
    auto call = [ref](void (Shop::*action)()) {
        return [ref, action] {
            if (Shop* s = ref.get()) (s->*action)();
        };
    };
    shop.icons = EssenceIcons::shipped();
    shop.badgeTemplate = badgeTemplate();
    shop.purchaseSound = GameSounds::instance().purchase();
    // Nothing is captured, so the speaker is only looked for when a hint is said. That lets this
    // be set before the Elementalist layer is built at the end.
    shop.sayHint = [](HintIds hint) { Elementalist::sayEasyHappyIfAvailable(hint); };

    // The coins.
    ui::Image& wallet = uikit::panel(root, "Wallet", {0.5f, 1.f}, {0.f, -235.f}, {620.f, 130.f}, uikit::PanelStyle::Dark);
    uikit::image(wallet.gameObject(), "Coin", "shop/coin", {0.f, 0.5f}, {30.f, 2.f}, {96.f, 96.f}).raycastTarget = false;
    shop.coinCountText = &uikit::text(wallet.gameObject(), "Count", "", 60, {0.5f, 0.5f}, {50.f, 4.f}, {480.f, 100.f},
                                      uikit::kGold, true);

    // The essences: one badge each, in a one-of-many group.
    ui::Image& chooser = uikit::panel(root, "Essences", {0.5f, 1.f}, {0.f, -385.f}, {1000.f, 390.f});
    uikit::text(chooser.gameObject(), "Heading", "Choose an essence", 42, {0.5f, 1.f}, {0.f, -44.f}, {800.f, 64.f}, kFaded,
                true);
    ui::RectTransform& row = uikit::rect(chooser.gameObject(), "Badges", {0.5f, 0.f}, {0.f, 50.f}, {920.f, kBadgeSize.y});
    auto& layout = row.gameObject().addComponent<ui::HorizontalLayoutGroup>();
    layout.childAlignment = ui::TextAnchor::MiddleCenter;
    // Six badges of 150 with five gaps of 4 come to exactly 920, the width of the row. A seventh
    // badge or a wider gap would need a new size here.
    layout.spacing = 4.f;
    row.gameObject().addComponent<ui::ToggleGroup>();
    // Only the empty row is made here; the Shop holds both it and the badge template.
    shop.essenceCountLayout = &row.gameObject();

    // The chosen essence: one, or ten.
    elementOffer(root, shop, "Single", -255.f, nullptr, call(&Shop::OnBuySingleEssenceClicked), shop.singleEssenceLabel,
                 shop.fireEssenceCostText, shop.singleEssenceButton);
    elementOffer(root, shop, "Ten", 255.f, "x10", call(&Shop::OnBuyBulkEssenceClicked), shop.bulkEssenceLabel,
                 shop.fireBulkEssenceCostText, shop.tenEssenceButton);

    // The random pack, for coins or for a video.
    ui::Image& pack = uikit::panel(root, "Random pack", {0.5f, 1.f}, {0.f, -1290.f}, {1000.f, 400.f});
    eng::GameObject& p = pack.gameObject();
    uikit::image(p, "Pack", "shop/pack", {0.f, 0.5f}, {40.f, 0.f}, {300.f, 300.f}).raycastTarget = false;
    uikit::text(p, "Label", "Random Pack", 50, {1.f, 1.f}, {-50.f, -36.f}, {580.f, 70.f}, uikit::kInk, true);
    uikit::text(p, "Contents", "10 essence of any element", 34, {1.f, 1.f}, {-50.f, -100.f}, {580.f, 46.f}, kFaded);
    // The two buttons are stacked from the bottom edge: the video button spans 26 to 136 and this
    // one 148 to 258, leaving 12 between them.
    ui::Button& coinsButton = priceButton(p, "Buy", uikit::ButtonStyle::Green, "shop/coin", {1.f, 0.f}, {-60.f, 148.f},
                                          {560.f, 110.f}, call(&Shop::OnBuyRandomPackCoinClicked));
    shop.randomEssenceButton = &coinsButton;
    shop.randomEssenceCostText = &priceLabel(coinsButton);
    ui::Button& videoButton = priceButton(p, "Free pack", uikit::ButtonStyle::Blue, "shop/video", {1.f, 0.f}, {-60.f, 26.f},
                                          {560.f, 110.f}, call(&Shop::OnBuyRandomPackAdClicked));
    // This label is a fixed word, not a price. It is set before the free tag is added, since that
    // tag brings a second text into the button.
    priceLabel(videoButton).setText("Advert");
    shop.randAdButton = &videoButton.gameObject();
    // A tag on the video button's corner: this pack costs nothing.
    ui::Image& tag = uikit::image(videoButton.gameObject(), "Free tag", "ui/rounded", {1.f, 1.f}, {14.f, 22.f}, {120.f, 50.f},
                                  eng::Color{0.93f, 0.25f, 0.2f, 1.f});
    tag.setSliced(20.f, 0.5f);
    tag.raycastTarget = false;
    uikit::text(tag.gameObject(), "Free", "Free", 30, {0.5f, 0.5f}, {0.f, 1.f}, {116.f, 46.f}, uikit::kCream, true);

    // A new skill set: bought on the skill tree screen; its price shows here.
    ui::Image& paddle = uikit::panel(root, "Skill set", {0.5f, 1.f}, {0.f, -1720.f}, {1000.f, 150.f}, uikit::PanelStyle::Dark);
    eng::GameObject& pd = paddle.gameObject();
    ui::Image& paddleIcon = uikit::image(pd, "Paddle", "paddle/paddle", {0.f, 0.5f}, {50.f, 0.f}, {170.f, 56.f});
    paddleIcon.raycastTarget = false;
    uikit::text(pd, "Label", "New Skill Set", 44, {0.f, 0.5f}, {250.f, 18.f}, {420.f, 60.f}, uikit::kCream, true,
                ui::TextAnchor::MiddleLeft);
    uikit::text(pd, "Where", "in the Skill Tree", 30, {0.f, 0.5f}, {250.f, -32.f}, {420.f, 44.f},
                eng::Color{0.75f, 0.8f, 0.95f, 1.f}, false, ui::TextAnchor::MiddleLeft);
    uikit::image(pd, "Coin", "shop/coin", {1.f, 0.5f}, {-340.f, 0.f}, {64.f, 64.f}).raycastTarget = false;
    shop.paddleCostText = &uikit::text(pd, "Price", "", 46, {1.f, 0.5f}, {-50.f, 0.f}, {270.f, 60.f}, uikit::kGold, true,
                                       ui::TextAnchor::MiddleRight);
    // A long price stays on one line instead of breaking under the coin.
    shop.paddleCostText->wrap = false;

    buildElementalistLayer();
}

}  // namespace tw::scenes
