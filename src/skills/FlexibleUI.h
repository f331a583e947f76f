// The shared base of everything that shows one skill of the catalogue: the skill tree's bars and
// the match's skill icons. It holds a copy of the skill's record (so it never borrows a catalogue
// that may be reloaded) and redraws from it in OnSkinUI.
//
//   class SkillIcon : public FlexibleUI {
//       void OnSkinUI() override { if (skillData) image->sprite = eng::Sprite::load(skillData->icon); }
//   };
//   icon.setSkillData(*catalogue.getSkillData(PowerUps::FireBlast));   // redraws
#pragma once

#include "core/Skill.h"
#include "engine/Behaviour.h"

#include <optional>

namespace tw {

class FlexibleUI : public eng::Behaviour {
public:
    // The skill shown; none until one is set.
    std::optional<Skill> skillData;

    // Shows the skill: keeps a copy and redraws.
    void setSkillData(const Skill& skill) {
        skillData = skill;
        OnSkinUI();
    }
    // Redraws from skillData; the base draws nothing. Subclasses must cope with no skill.
    virtual void OnSkinUI() {}

    // Draws once when the object is created (subclasses overriding awake call this first).
    void awake() override { OnSkinUI(); }
};

}  // namespace tw
