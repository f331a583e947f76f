// The skill tree screen's controller: opens branches on the paddle being edited (the active
// paddle), buys skills with essence of their branch and switches them on, one per branch row and
// one active skill per paddle, and runs the screen's panels: the two that confirm replacing the
// switched-on active skill, the one that says no further branch can be opened, and the skill's
// full explanation. Every change goes through the profile, which saves it.
#pragma once

#include "core/DataTypes.h"
#include "core/Skill.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "profile/EssenceIcons.h"

#include <string>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

class Branch;
class SkillBar;
class SkillDataList;
class SkillExplanation;
class SkillTreePath;

class SkillTree : public eng::Singleton<SkillTree> {
public:
    // Essence per row: a skill costs 5, 10 or 15 essence of its branch.
    static constexpr int costPerRow = 5;

    // ---- Scene settings
    // The skill catalogue; the shipped one when not set.
    const SkillDataList* skillDataList = nullptr;
    EssenceIcons icons;
    // Hidden after a purchase.
    eng::Ref<eng::GameObject> essenceCountLayout;
    eng::Ref<SkillTreePath> path;
    eng::Ref<eng::GameObject> ActivePopUp;
    eng::Ref<eng::GameObject> PurchaseActivePopUp;
    eng::Ref<eng::GameObject> BiomeInfoPopUp;
    // The two skill panels' questions, written with the skills concerned when a panel opens.
    eng::Ref<eng::ui::Text> activePopUpText;
    eng::Ref<eng::ui::Text> purchaseActivePopUpText;
    // Continue to the next level of the match that opened the screen; may be none.
    eng::Ref<eng::ui::Button> continueButton;
    eng::Ref<SkillExplanation> skillExplanationPanel;
    // One control per element that opens its branch.
    std::vector<eng::Ref<Branch>> branches;

    // ---- State
    // The branch being opened and the skill waiting for a panel's answer.
    BiomeType biomeToAdd = BiomeType::Fire;
    PowerUps powerUpToAdd = PowerUps::Placeholder;

    // Claims the instance and hides the explanation.
    void awake() override;
    // Hides the three panels, shows Continue only between two levels of a match, and has the guide
    // introduce the screen on the first visit.
    void start() override;
    // Shows each Branch control only while its branch can still be opened.
    void update() override;

    const SkillDataList& catalogue() const;

    // ---- Buying and switching on
    int getSkillCost(const Skill& skill) const { return costPerRow * skill.Row; }
    // A row-1 skill, or one whose branch has a skill of the row below bought on the paddle.
    bool checkPreviousTier(const Skill& skill) const;
    // Buys the skill with its branch's essence and switches it on; an active skill that would
    // replace the switched-on one asks first (PurchaseActivePopUp).
    void purchasePowerUp(const Skill& skill);
    // Switches on a bought skill (the others of its row go off); an active skill that would
    // replace the switched-on one asks first (ActivePopUp).
    void activateSkill(const Skill& skill);
    void activatePowerUp(PowerUps powerUp);
    // Switch a skill off; it stays bought.
    void deactivatePowerUp(PowerUps powerUp);
    void deactivateSkill(PowerUps powerUp) { deactivatePowerUp(powerUp); }
    // Switches off every switched-on skill of that branch row.
    void turnOffOtherSkillOnRow(BiomeType biome, int row);
    // True while one of the two skill panels waits for an answer.
    bool awaitingAnswer() const;

    // ---- Branches
    // Opens the branch at once, or shows BiomeInfoPopUp when the paddle has both of its branches.
    void enableBranch(BiomeType biome);
    void confirmBiome();

    // ---- Panels
    void showActiveCheckPanel(PowerUps powerUp);
    void showPurchaseActiveCheckPanel(PowerUps powerUp);
    void showBiomeInfoPanel();
    // Replaces the switched-on active skill with the chosen one.
    void confirmActive();
    void rejectActive();
    // Buys the chosen active skill and puts it in place of the switched-on one.
    void confirmActivePurchase();
    void rejectPurchaseActive();
    // Shows the bar's skill in full (bound to a control of the bar, so a greyed bar has it too).
    void OpenSkillExplanation(const SkillBar& bar);

    // The element with the most essence, by name: walking the profile's essence map in its order,
    // a later element wins only with strictly more, so ties go to the earlier one and all-zero
    // gives "Fire".
    std::string getTopEssenceCountBiome() const;

private:
    void markPathDirty();
    void showPanel(const eng::Ref<eng::GameObject>& panel, bool shown);
    // The guide's word after a purchase: how rows open, and for an active skill how to fire it.
    void explainPurchase(const Skill& skill, bool withSkillsHint);
};

}  // namespace tw
