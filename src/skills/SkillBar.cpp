/*
 * Turns catalogue skills and the player's profile into three bars that can be tapped.
 * changeSkillBiomeRow hands the bars the skills of one branch row; from then on each frame works
 * out a bar's state from the paddle's lists and the essence held, and touches the widgets only
 * when that state differs from what was last shown. A tap becomes a call on SkillTree, which
 * changes the profile, and the bar then reads the result back instead of keeping its own record.
 * Afterwards the group switches off the other two bars' skills, so the row has one skill on at
 * most.
 */
#include "skills/SkillBar.h"

#include "core/SkillDataList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "profile/PaddleSelector.h"
#include "shell/MasterEffectsSound.h"
#include "skills/SkillTree.h"
#include "skills/SkillTreePath.h"

#include <algorithm>
#include <string>

namespace tw {

namespace {
bool holds(const std::vector<PowerUps>& list, PowerUps p) { return std::find(list.begin(), list.end(), p) != list.end(); }

void showObject(const eng::Ref<eng::GameObject>& g, bool shown) {
    if (eng::GameObject* o = g.get()) o->setActive(shown);
}
}  // namespace

// ---- SkillBarToggle

void SkillBarToggle::enablePurchase(int costAmount, bool hasMoney, BiomeType biome) {
    // The state word gives way to the price here and enableText does the reverse, so the tag shows
    // whichever of the two was asked for last.
    if (eng::ui::Text* t = stateText.get()) t->gameObject().setActive(false);
    const eng::Color c = hasMoney ? enabledColor : disabledColor;
    if (eng::ui::Image* icon = cost.get()) {
        icon->gameObject().setActive(true);
        // With no tree on the screen the icon keeps the sprite it already had; it is still shown
        // and coloured.
        if (const SkillTree* tree = SkillTree::instance()) icon->sprite = tree->icons.getIconFrom(biome);
        icon->color = c;
    }
    if (eng::ui::Text* t = costText.get()) {
        t->gameObject().setActive(true);
        t->setText(std::to_string(costAmount));
        t->color = c;
    }
}

void SkillBarToggle::enableText(std::string_view message) {
    if (eng::ui::Text* t = stateText.get()) {
        t->gameObject().setActive(true);
        t->setText(message);
    }
    if (eng::ui::Image* icon = cost.get()) icon->gameObject().setActive(false);
    if (eng::ui::Text* t = costText.get()) t->gameObject().setActive(false);
}

// ---- SkillBar

void SkillBar::start() {
    if (eng::ui::Button* b = button.get()) {
        // The listener holds a Ref and resolves it at each click, so a click that finds no bar
        // does nothing. A captured raw pointer could not be tested that way.
        eng::Ref<SkillBar> self(this);
        b->onClick.addListener([self] {
            if (SkillBar* bar = self.get()) bar->onTapped();
        });
    }
    if (eng::ui::Button* b = explainButton.get()) {
        eng::Ref<SkillBar> self(this);
        b->onClick.addListener([self] {
            SkillBar* bar = self.get();
            SkillTree* tree = SkillTree::instance();
            if (bar && tree) tree->OpenSkillExplanation(*bar);
        });
    }
}

// Polling is what keeps the bars right after changes they are not told about, such as a purchase
// confirmed on one of SkillTree's panels.
void SkillBar::update() { refreshState(); }

void SkillBar::OnSkinUI() {
    if (!skillData) return;
    if (eng::ui::Text* t = skillName.get()) t->setText(skillData->skillName);
    if (eng::ui::Text* t = skillDescription.get()) t->setText(skillData->description);
    // A skill without an icon gets an empty sprite, otherwise the picture of the skill shown
    // before would stay.
    if (eng::ui::Image* i = skillIcon.get()) i->sprite = skillData->icon.empty() ? eng::Sprite() : eng::Sprite::load(skillData->icon);
    if (eng::ui::Image* i = isActive.get()) i->color = skillData->isAnActive ? defaultActiveColor : eng::Color::clear();
    // Another skill: the state is shown afresh.
    shownOnce_ = false;
}

SkillBar::SkillState SkillBar::computeState() const {
    if (!skillData) return SkillState::Unpurchaseable;
    const PaddleSelection* sel = paddleSelection.get();
    const PowerUps p = skillData->powerUp;
    // The order matters: a switched-on skill may be in the bought list too, and testing that list
    // first would show it as merely selectable.
    if (sel && holds(sel->getRuneIds(), p)) return SkillState::Active;
    if (sel && holds(sel->getSkillAvailable(), p)) return SkillState::Available;
    const MasterPlayerData* profile = MasterPlayerData::instance();
    // With 5 essence per row, a row 3 skill costs 15: holding 15 makes it Purchasable, holding 14
    // does not. Without a profile nothing can be paid for.
    const int price = SkillTree::costPerRow * skillData->Row;
    if (profile && profile->getEssence(skillData->biome) >= price) return SkillState::Purchasable;
    return SkillState::Unpurchaseable;
}

void SkillBar::refreshState() {
    if (!skillData || skillData->powerUp == PowerUps::Placeholder) return;
    currentState = computeState();
    // Comparing states alone would miss a change of skill: going from row 1 to row 2 with both
    // affordable stays Purchasable while the price goes from 5 to 10. OnSkinUI clears shownOnce_
    // so that the new price is written.
    if (shownOnce_ && currentState == shownState_) return;
    shownOnce_ = true;
    shownState_ = currentState;

    if (eng::ui::Button* b = button.get()) b->setInteractable(currentState != SkillState::Unpurchaseable);
    showObject(Checkmark, currentState == SkillState::Active);
    SkillBarToggle* tag = skillBarToggle.get();
    // The button and the checkmark are set before this test, so a bar without a tag still shows
    // its state through them.
    if (!tag) return;
    const int price = SkillTree::costPerRow * skillData->Row;
    switch (currentState) {
        case SkillState::Unpurchaseable: tag->enablePurchase(price, false, skillData->biome); break;
        case SkillState::Purchasable: tag->enablePurchase(price, true, skillData->biome); break;
        case SkillState::Available: tag->enableText("Select"); break;
        case SkillState::Active: tag->enableText(skillData->isAnActive ? "Active" : "Enabled"); break;
    }
}

void SkillBar::onTapped() {
    if (!skillData) return;
    if (MasterEffectsSound* e = MasterEffectsSound::instance()) e->playButtonClick();
    SkillTree* tree = SkillTree::instance();
    if (!tree) {
        eng::log::warning("SkillBar: no skill tree on this screen; the tap does nothing");
        return;
    }
    // The record is copied: what the tap does may redraw this bar.
    const Skill skill = *skillData;
    // The state is worked out anew because currentState dates from the last refresh, and the
    // essence or the paddle may have changed since.
    switch (computeState()) {
        case SkillState::Active: tree->deactivatePowerUp(skill.powerUp); break;
        case SkillState::Available: tree->activateSkill(skill); break;
        case SkillState::Purchasable: tree->purchasePowerUp(skill); break;
        case SkillState::Unpurchaseable: break;
    }
    // The screen's biome path sits beside the bars' panel.
    const eng::Transform* parent = transform().parent();
    const eng::Transform* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) {
        if (auto* path = grandparent->gameObject().getComponentInChildren<SkillTreePath>(true)) path->setDirty(true);
    }
    // The row's other skills go off now, unless a panel is still asking whether to replace the
    // active skill: the answer decides, and a "no" must leave the row as it was.
    if (!tree->awaitingAnswer()) {
        // By now the tapped skill has been handled, so the bars can drop the other two; the tapped
        // bar itself is passed in to be spared.
        if (SkillBars* bars = SkillBars::instance()) bars->changeActiveToggle(*this);
    }
    refreshState();
}

void SkillBar::DisableSkill() {
    if (!skillData) return;
    // The tree ignores a skill that is not switched on, so this can be called on a bar in whatever
    // state it is.
    if (SkillTree* tree = SkillTree::instance()) tree->deactivatePowerUp(skillData->powerUp);
    refreshState();
}

// ---- SkillBars

const SkillDataList& SkillBars::catalogue() const {
    // The bars follow the skill tree's catalogue when they have none of their own, so that prices
    // and skills agree between the two.
    if (skillDataList) return *skillDataList;
    if (const SkillTree* tree = SkillTree::instance()) return tree->catalogue();
    return SkillDataList::shipped();
}

void SkillBars::changeSkillBiomeRow(BiomeType b, int r) {
    const std::vector<const Skill*> skills = catalogue().getSkillRow(b, r);
    // The loop below indexes three skills, so a shorter row must stop here. It stops before biome
    // and row are written, which keeps them naming the row the bars really show.
    if (skills.size() < 3) {
        eng::log::warning("SkillBars: the catalogue has {} skills for {} row {}; the bars keep what they show", skills.size(),
                          enumName(b), r);
        return;
    }
    biome = b;
    row = r;
    const eng::Ref<SkillBar>* bars[] = {&skill1, &skill2, &skill3};
    for (size_t i = 0; i < 3; ++i) {
        if (SkillBar* bar = bars[i]->get()) bar->setSkillData(*skills[i]);
    }
    if (eng::ui::Text* t = heading.get()) t->setText(enumName(b) + ", tier " + std::to_string(r));
}

void SkillBars::changeActiveToggle(const SkillBar& bar) {
    for (const eng::Ref<SkillBar>* other : {&skill1, &skill2, &skill3}) {
        SkillBar* b = other->get();
        // The tapped bar is told apart by its address; without this test a skill that the tap had
        // just switched on would go straight off again.
        if (b && b != &bar) b->DisableSkill();
    }
}

}  // namespace tw
