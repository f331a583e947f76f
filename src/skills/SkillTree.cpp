/*
 * Carries out the changes that taps on the skill tree screen ask for, writing them to the active
 * paddle through the profile. Buying or switching on a skill first clears its branch row, which
 * keeps one skill on per row. When an active skill would join a paddle that already has one, the
 * choice is parked in powerUpToAdd and a panel asks; the confirm methods pick it up from there,
 * and the reject methods just close the panel. Bars poll the profile for the outcome, while the
 * path is marked dirty to redraw.
 */
#include "skills/SkillTree.h"

#include "core/SkillDataList.h"
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "shell/GenericDictionary.h"
#include "shell/MasterManager.h"
#include "skills/Branch.h"
#include "skills/SkillBar.h"
#include "skills/SkillExplanation.h"
#include "skills/SkillTreePath.h"

#include <algorithm>

namespace tw {

namespace {
// The name players read for a skill: its catalogue name, or its identifier when it has none.
std::string displayName(const SkillDataList& catalogue, PowerUps p) {
    const Skill* s = catalogue.getSkillData(p);
    return s && !s->skillName.empty() ? s->skillName : enumName(p);
}
}  // namespace

void SkillTree::awake() {
    // A tree that fails to claim the instance stops here, and start makes the same test, so a
    // second tree leaves the panels and the guide alone.
    if (!claimInstance()) return;
    if (SkillExplanation* e = skillExplanationPanel.get()) e->gameObject().setActive(false);
}

void SkillTree::start() {
    if (instance() != this) return;
    showPanel(ActivePopUp, false);
    showPanel(PurchaseActivePopUp, false);
    showPanel(BiomeInfoPopUp, false);
    if (eng::ui::Button* b = continueButton.get()) {
        const MasterManager* master = MasterManager::instance();
        const MessageBag bag = master ? master->getMessage() : nullptr;
        // Continue needs a message bag with the flag set to true; a missing master, bag or key
        // hides the button.
        b->gameObject().setActive(bag && bag->TryGetValue<bool>(BagKeys::continueGame).value_or(false));
    }
    // The first visit: what the screen is for, and which element the player is richest in.
    MasterPlayerData* profile = MasterPlayerData::instance();
    Elementalist* guide = Elementalist::instance();
    // The hint is marked as seen only when a guide was there to say it, so a visit without one
    // leaves the introduction for later.
    if (profile && guide && !profile->checkSeenHint(HintIds::SkillTree)) {
        guide->sayEasyHappy(std::string(Hints::getHintFrom(HintIds::SkillTree)));
        guide->sayEasyHappy(std::string(Hints::getHintFrom(HintIds::SkillTreeSuggest)) + getTopEssenceCountBiome());
        profile->seenHint(HintIds::SkillTree);
    }
}

void SkillTree::update() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    const bool canOpen = profile && profile->branchesAvailableOnActivePaddle() > 0;
    for (const eng::Ref<Branch>& r : branches) {
        // canOpen is false without a profile, and the && then stops before the null pointer is
        // used. Once the paddle has no branch left to open, every control is hidden.
        if (Branch* b = r.get()) b->setVisible(canOpen && !profile->branchEnabled(b->biome));
    }
}

const SkillDataList& SkillTree::catalogue() const { return skillDataList ? *skillDataList : SkillDataList::shipped(); }

bool SkillTree::checkPreviousTier(const Skill& skill) const {
    if (skill.Row <= 1) return true;
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return false;
    for (const Skill* s : catalogue().getSkillRow(skill.biome, skill.Row - 1)) {
        // One bought skill in the row below is enough: a row 3 skill needs a single row 2 skill of
        // the same branch, not the whole row.
        if (profile->checkPowerupUnlocked(s->powerUp)) return true;
    }
    return false;
}

void SkillTree::purchasePowerUp(const Skill& skill) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    const int price = getSkillCost(skill);
    // Affordability is tested before anything changes, so a refused purchase leaves the row's
    // switched-on skills as they were.
    if (!profile || !profile->checkEssence(skill.biome, price)) return;
    // Asking comes before the row is cleared, so the player can still say no and keep the paddle
    // unchanged. confirmActivePurchase then does the clearing, buying and paying.
    if (skill.isAnActive && profile->activePaddleHasActive()) {
        showPurchaseActiveCheckPanel(skill.powerUp);
        return;
    }
    turnOffOtherSkillOnRow(skill.biome, skill.Row);
    // Essence is taken only when the profile reports that the purchase went through.
    if (profile->purchaseSkillToActivePaddle(skill.powerUp)) profile->subtractEssence(skill.biome, price);
    explainPurchase(skill, true);
}

void SkillTree::activateSkill(const Skill& skill) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    // As in purchasePowerUp, the question comes before the row is touched; confirmActive completes
    // the switch.
    if (skill.isAnActive && profile->activePaddleHasActive()) {
        showActiveCheckPanel(skill.powerUp);
        return;
    }
    turnOffOtherSkillOnRow(skill.biome, skill.Row);
    activatePowerUp(skill.powerUp);
}

void SkillTree::activatePowerUp(PowerUps powerUp) {
    if (MasterPlayerData* profile = MasterPlayerData::instance()) profile->addPowerUpToActivePaddle(powerUp);
}

void SkillTree::deactivatePowerUp(PowerUps powerUp) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    // A tap switches off the row's other skills one by one; those already off need no save.
    const std::vector<PowerUps>& on = profile->getActivePaddle().runeIds;
    if (std::find(on.begin(), on.end(), powerUp) != on.end()) profile->removePowerUpToActivePaddle(powerUp);
}

void SkillTree::turnOffOtherSkillOnRow(BiomeType biome, int row) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    // A copy: switching off changes the paddle's list.
    const std::vector<PowerUps> on = profile->getActivePaddle().runeIds;
    for (PowerUps p : on) {
        const Skill* s = catalogue().getSkillData(p);
        // The match is on branch and row alone, so the skill about to be switched on would go off
        // too if it were already on. Callers therefore clear the row first and add the skill
        // afterwards.
        if (s && s->biome == biome && s->Row == row) profile->removePowerUpToActivePaddle(p);
    }
}

// SkillBar::onTapped asks this right after its call on the tree, to learn whether the tap took
// effect or is still waiting on a panel.
bool SkillTree::awaitingAnswer() const {
    const eng::GameObject* a = ActivePopUp.get();
    const eng::GameObject* b = PurchaseActivePopUp.get();
    return (a && a->activeSelf()) || (b && b->activeSelf());
}

void SkillTree::enableBranch(BiomeType biome) {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    if (profile->branchesAvailableOnActivePaddle() <= 0) {
        showBiomeInfoPanel();
        return;
    }
    // confirmBiome takes no argument and reads biomeToAdd, so the branch must be stored before the
    // call.
    biomeToAdd = biome;
    confirmBiome();
}

void SkillTree::confirmBiome() {
    if (MasterPlayerData* profile = MasterPlayerData::instance()) profile->enableBranchOnActivePaddle(biomeToAdd);
    markPathDirty();
}

void SkillTree::showActiveCheckPanel(PowerUps powerUp) {
    // Kept for confirmActive, which runs later from the panel and has no other way to know which
    // skill was meant.
    powerUpToAdd = powerUp;
    if (eng::ui::Text* t = activePopUpText.get()) {
        const MasterPlayerData* profile = MasterPlayerData::instance();
        const PowerUps current = profile ? profile->getActiveOnPaddle() : PowerUps::Placeholder;
        t->setText("A skill set carries one active skill. Equip " + displayName(catalogue(), powerUp) + " in place of " +
                   displayName(catalogue(), current) + "?");
    }
    showPanel(ActivePopUp, true);
}

void SkillTree::showPurchaseActiveCheckPanel(PowerUps powerUp) {
    powerUpToAdd = powerUp;
    if (eng::ui::Text* t = purchaseActivePopUpText.get()) {
        const MasterPlayerData* profile = MasterPlayerData::instance();
        const PowerUps current = profile ? profile->getActiveOnPaddle() : PowerUps::Placeholder;
        const Skill* s = catalogue().getSkillData(powerUp);
        // The price needs the catalogue record; for a skill the catalogue lacks, the question says
        // "its price" instead of a number.
        const std::string price = s ? std::to_string(getSkillCost(*s)) + " " + enumName(s->biome) + " essence" : "its price";
        t->setText("A skill set carries one active skill. Buy " + displayName(catalogue(), powerUp) + " for " + price +
                   " and equip it in place of " + displayName(catalogue(), current) + "?");
    }
    showPanel(PurchaseActivePopUp, true);
}

void SkillTree::showBiomeInfoPanel() { showPanel(BiomeInfoPopUp, true); }

void SkillTree::confirmActive() {
    MasterPlayerData* profile = MasterPlayerData::instance();
    const Skill* skill = catalogue().getSkillData(powerUpToAdd);
    if (profile && skill) {
        // One skill per row: the row's others go off first (the old active among them, when it
        // shares the row), then the chosen one takes the active's place.
        turnOffOtherSkillOnRow(skill->biome, skill->Row);
        // Clearing the row may already have removed the old active. If it sat in the same row,
        // none is left to replace and the skill is simply added; if it sat in another row, it is
        // still on and has to be switched.
        if (profile->activePaddleHasActive()) {
            profile->switchActiveOnActivePaddle(powerUpToAdd);
        } else {
            activatePowerUp(powerUpToAdd);
        }
    }
    showPanel(ActivePopUp, false);
    markPathDirty();
}

void SkillTree::rejectActive() { showPanel(ActivePopUp, false); }

void SkillTree::confirmActivePurchase() {
    MasterPlayerData* profile = MasterPlayerData::instance();
    const Skill* skill = catalogue().getSkillData(powerUpToAdd);
    // The panel closes before the checks below, so an early return cannot leave it open and
    // awaitingAnswer stuck at true.
    showPanel(PurchaseActivePopUp, false);
    if (!profile || !skill) return;
    const int price = getSkillCost(*skill);
    // Checked again: nothing is bought that cannot be paid.
    if (!profile->checkEssence(skill->biome, price)) return;
    turnOffOtherSkillOnRow(skill->biome, skill->Row);
    if (profile->purchaseSkillToActivePaddle(powerUpToAdd, true)) profile->subtractEssence(skill->biome, price);
    // The general skills hint is left out on this path; an active skill still gets its own
    // explanation.
    explainPurchase(*skill, false);
    markPathDirty();
}

void SkillTree::rejectPurchaseActive() { showPanel(PurchaseActivePopUp, false); }

void SkillTree::OpenSkillExplanation(const SkillBar& bar) {
    SkillExplanation* e = skillExplanationPanel.get();
    if (!e || !bar.skillData) return;
    e->gameObject().setActive(true);
    e->setData(*bar.skillData);
}

std::string SkillTree::getTopEssenceCountBiome() const {
    BiomeType best = BiomeType::Fire;
    int most = 0;
    if (const MasterPlayerData* profile = MasterPlayerData::instance()) {
        for (const auto& [biome, amount] : profile->getEssence()) {
            // Starting from zero with a strict comparison, amounts of 4, 7 and 7 pick the second
            // entry.
            if (amount > most) {
                best = biome;
                most = amount;
            }
        }
    }
    return enumName(best);
}

void SkillTree::markPathDirty() {
    // The path redraws itself from this flag, so callers set it after they have changed the
    // profile.
    if (SkillTreePath* p = path.get()) p->setDirty(true);
}

void SkillTree::showPanel(const eng::Ref<eng::GameObject>& panel, bool shown) {
    if (eng::GameObject* g = panel.get()) g->setActive(shown);
}

void SkillTree::explainPurchase(const Skill& skill, bool withSkillsHint) {
    if (eng::GameObject* g = essenceCountLayout.get()) g->setActive(false);
    if (withSkillsHint) Elementalist::sayEasyHappyIfAvailable(HintIds::Skills);
    if (skill.isAnActive) Elementalist::sayEasyHappyIfAvailable(HintIds::ActiveExplanation);
}

}  // namespace tw
