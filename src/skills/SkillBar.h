// The skill tree's three bars: each shows one skill of the branch row picked on the biome path,
// with its state (price, "Select", "Active" or "Enabled") recomputed every frame from the edited
// paddle and the player's essence, and acts on a tap: buy, switch on or switch off. SkillBars is
// the group of three; SkillBarToggle the bar's price tag or state word.
#pragma once

#include "core/DataTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "skills/FlexibleUI.h"

#include <string_view>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

class PaddleSelection;
class SkillDataList;

class SkillBarToggle : public eng::Behaviour {
public:
    // The price's essence icon and amount, and the state word shown instead of them.
    eng::Ref<eng::ui::Image> cost;
    eng::Ref<eng::ui::Text> costText;
    eng::Ref<eng::ui::Text> stateText;
    eng::Color disabledColor{0.636f, 0.636f, 0.636f, 1.f};
    eng::Color enabledColor = eng::Color::white();

    // Shows the price in the branch's essence, greyed when the player cannot pay it.
    void enablePurchase(int costAmount, bool hasMoney, BiomeType biome);
    // Shows a state word instead of the price.
    void enableText(std::string_view message);
};

class SkillBar : public FlexibleUI {
public:
    enum class SkillState : int32_t { Unpurchaseable = 0, Purchasable = 1, Available = 2, Active = 3 };

    // ---- Scene settings
    eng::Ref<eng::ui::Text> skillName;
    eng::Ref<eng::ui::Text> skillDescription;
    eng::Ref<eng::ui::Image> skillIcon;
    // Coloured for an active skill, clear otherwise.
    eng::Ref<eng::ui::Image> isActive;
    eng::Ref<eng::ui::Button> button;
    // Shown while the skill is switched on.
    eng::Ref<eng::GameObject> Checkmark;
    eng::Ref<SkillBarToggle> skillBarToggle;
    // Opens the skill's full explanation, whatever the bar's state.
    eng::Ref<eng::ui::Button> explainButton;
    eng::Color defaultActiveColor{1.f, 0.8f, 0.25f, 1.f};
    eng::Ref<PaddleSelection> paddleSelection;

    // ---- State
    SkillState currentState = SkillState::Unpurchaseable;

    void start() override;
    void update() override;
    void OnSkinUI() override;

    // The tap: acts by state, lets the path redraw, switches the row's other skills off and
    // recomputes the state.
    void onTapped();
    // Switches the bar's skill off and recomputes the state.
    void DisableSkill();
    // Recomputes the state from the paddle and the essence, and shows it.
    void refreshState();
    // The state the bar would show now (Unpurchaseable for no skill).
    SkillState computeState() const;

private:
    // What was last shown, so an unchanged state writes nothing.
    SkillState shownState_ = SkillState::Unpurchaseable;
    bool shownOnce_ = false;
};

class SkillBars : public eng::Singleton<SkillBars> {
public:
    // The left, middle and right bar.
    eng::Ref<SkillBar> skill1, skill2, skill3;
    // Names the branch row shown ("Fire, tier 2"); may be none.
    eng::Ref<eng::ui::Text> heading;
    // The catalogue; the skill tree's (or the shipped one) when not set.
    const SkillDataList* skillDataList = nullptr;

    // The branch row shown, Default before the first.
    BiomeType biome = BiomeType::Default;
    int row = 0;

    // Shows the first three catalogue skills of that branch row; a row with fewer changes nothing.
    void changeSkillBiomeRow(BiomeType biome, int row);
    // Switches off the skills of the two bars other than bar.
    void changeActiveToggle(const SkillBar& bar);

private:
    const SkillDataList& catalogue() const;
};

}  // namespace tw
