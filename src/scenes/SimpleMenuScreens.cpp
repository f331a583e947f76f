// "Shop" as it stands until its own screen arrives: the player's essence and coins, and the way
// back.
#include "scenes/Screens.h"

#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "scenes/MenuKit.h"
#include "shell/SceneManage.h"

#include <string>

namespace tw::scenes {

namespace {
const char* essenceIcon(BiomeType b) {
    switch (b) {
        case BiomeType::Fire: return "essence/Fire";
        case BiomeType::Earth: return "essence/Earth";
        case BiomeType::Water: return "essence/Water";
        case BiomeType::Growth: return "essence/Growth";
        case BiomeType::Poison: return "essence/Poison";
        default: return "essence/Shadow";
    }
}

// The six essences the player holds, two rows of three.
void essenceCard(eng::GameObject& root, float top) {
    eng::ui::Image& card = uikit::panel(root, "Essence", {0.5f, 1.f}, {0.f, top}, {940.f, 680.f}, uikit::PanelStyle::Parchment);
    uikit::text(card.gameObject(), "Heading", "Your essence", 56, {0.5f, 1.f}, {0.f, -50.f}, {800.f, 90.f}, uikit::kInk, true);
    const MasterPlayerData* profile = MasterPlayerData::instance();
    int i = 0;
    for (BiomeType b : kElementBiomes) {
        const float x = -280.f + 280.f * static_cast<float>(i % 3);
        const float y = -210.f - 200.f * static_cast<float>(i / 3);
        uikit::image(card.gameObject(), "Icon", essenceIcon(b), {0.5f, 1.f}, {x, y}, {120.f, 120.f});
        const int amount = profile ? profile->getEssence(b) : 0;
        uikit::text(card.gameObject(), "Amount", std::to_string(amount), 44, {0.5f, 1.f}, {x, y - 120.f}, {240.f, 60.f},
                    uikit::kInk, true);
        ++i;
    }
}
}  // namespace

void buildShopScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Shop");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageShop>();
    eng::Ref<SceneManageShop> navRef(nav);
    menukit::header(root, "Shop", [navRef] {
        if (SceneManageShop* n = navRef.get()) n->OnBackClicked();
    });
    const MasterPlayerData* profile = MasterPlayerData::instance();
    eng::ui::Image& coins = uikit::panel(root, "Coins", {0.5f, 1.f}, {0.f, -300.f}, {700.f, 200.f}, uikit::PanelStyle::Dark);
    uikit::text(coins.gameObject(), "Count", "Coins: " + std::to_string(profile ? profile->getCoins() : 0), 64, {0.5f, 0.5f},
                {0.f, 0.f}, {640.f, 120.f}, uikit::kGold, true);
    essenceCard(root, -560.f);
}

}  // namespace tw::scenes
