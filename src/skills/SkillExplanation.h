// The skill tree's explanation panel: one skill in full (icon, name, description, and where it
// sits in the tree). It closes at the next touch anywhere.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"


namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace tw {

struct Skill;

class SkillExplanation : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> skillImage;
    eng::Ref<eng::ui::Text> skillName;
    eng::Ref<eng::ui::Text> skillDescription;
    // Left empty.
    eng::Ref<eng::ui::Text> skillCooldown;
    // The skill's branch, tier and price, and whether it is fired with a double tap; may be none.
    eng::Ref<eng::ui::Text> skillDetails;

    // Fills the panel from the skill.
    void setData(const Skill& skill);
    // A touch that has just begun closes the panel.
    void update() override;
};

}  // namespace tw
