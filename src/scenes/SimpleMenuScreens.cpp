// "SkillTree" as it stands until its own screen arrives: the player's essence and the way back.
// It keeps its Continue button for a match in progress.
#include "scenes/Screens.h"

#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "scenes/MenuKit.h"
#include "shell/MasterManager.h"
#include "shell/SceneManage.h"

#include <string>

namespace tw::scenes {

namespace {
// Any value without a case of its own gets the Shadow picture, so an element added to the enum
// needs a case here.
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
    // There may be no profile; the card is then still built, with each amount at 0.
    const MasterPlayerData* profile = MasterPlayerData::instance();
    int i = 0;
    for (BiomeType b : kElementBiomes) {
        // The remainder picks the column and the whole division picks the row. The fifth essence,
        // i = 4, lands in column 1 and row 1, at x = 0 and y = -410.
        const float x = -280.f + 280.f * static_cast<float>(i % 3);
        const float y = -210.f - 200.f * static_cast<float>(i / 3);
        uikit::image(card.gameObject(), "Icon", essenceIcon(b), {0.5f, 1.f}, {x, y}, {120.f, 120.f});
        const int amount = profile ? profile->getEssence(b) : 0;
        // The amount starts 120 lower, right below the icon's height of 120.
        uikit::text(card.gameObject(), "Amount", std::to_string(amount), 44, {0.5f, 1.f}, {x, y - 120.f}, {240.f, 60.f},
                    uikit::kInk, true);
        ++i;
    }
}
}  // namespace

// The back button and the Main Menu button go to separate methods of the navigation component.
// Continue is added only when the message bag asks for it.
void buildSkillTreeScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Skill Tree");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageSkillTree>();
    eng::Ref<SceneManageSkillTree> navRef(nav);
    menukit::header(root, "Skill Tree", [navRef] {
        if (SceneManageSkillTree* n = navRef.get()) n->OnBackClicked();
    });
    essenceCard(root, -300.f);
    menukit::button(root, "Main Menu", "Main Menu", uikit::ButtonStyle::Grey, {0.5f, 0.f}, {0.f, 300.f}, {520.f, 140.f}, [navRef] {
        if (SceneManageSkillTree* n = navRef.get()) n->OnMainMenuClicked();
    });
    // Continue only when the skill tree was opened between two levels of a match.
    const MasterManager* master = MasterManager::instance();
    // With no master manager there is no bag, and the screen is built without Continue.
    const MessageBag bag = master ? master->getMessage() : nullptr;
    // A bag that lacks the key counts as false.
    if (bag && bag->TryGetValue<bool>(BagKeys::continueGame).value_or(false)) {
        // Main Menu spans 300 to 440 from the bottom, so starting at 480 leaves a gap of 40.
        menukit::button(root, "Continue", "Continue", uikit::ButtonStyle::Green, {0.5f, 0.f}, {0.f, 480.f}, {600.f, 170.f},
                        [navRef] {
                            if (SceneManageSkillTree* n = navRef.get()) n->OnContinueClicked();
                        });
    }
}

}  // namespace tw::scenes
