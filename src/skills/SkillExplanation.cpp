/*
 * Fills the explanation panel with one skill's texts and picture, and hides it again at the next
 * touch; SkillTree shows the panel and then calls setData.
 */
#include "skills/SkillExplanation.h"

#include "core/Skill.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/InputHelper.h"
#include "skills/SkillTree.h"

#include <string>

namespace tw {

void SkillExplanation::setData(const Skill& skill) {
    if (eng::ui::Image* i = skillImage.get()) i->sprite = skill.icon.empty() ? eng::Sprite() : eng::Sprite::load(skill.icon);
    if (eng::ui::Text* t = skillName.get()) t->setText(skill.skillName);
    if (eng::ui::Text* t = skillDescription.get()) t->setText(skill.description);
    if (eng::ui::Text* t = skillCooldown.get()) t->setText("");
    if (eng::ui::Text* t = skillDetails.get()) {
        // A Fire skill in row 2 reads "Fire, tier 2: 10 Fire essence".
        std::string d = enumName(skill.biome) + ", tier " + std::to_string(skill.Row) + ": " +
                        std::to_string(SkillTree::costPerRow * skill.Row) + " " + enumName(skill.biome) + " essence";
        if (skill.isAnActive) d += "\nActive skill: double-tap in a match to fire it";
        t->setText(d);
    }
}

void SkillExplanation::update() {
    // The panel is deactivated, not destroyed, so the same object serves the next explanation.
    if (InputHelper::firstTouchBegan()) gameObject().setActive(false);
}

}  // namespace tw
