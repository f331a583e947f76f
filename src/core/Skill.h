// One skill of the skill tree as authored in data/skills.json: what the screens show (name,
// description, icon), the identifier the rules use, its branch and row, and how the in-match
// icon shows the number that comes with a cool-down or active report.
#pragma once

#include "core/DataTypes.h"

#include <cstdint>
#include <string>

namespace tw {

struct Skill {
    // Sprite name under data/art ("skills/FireBlast"); empty for none.
    std::string icon;
    std::string skillName;
    std::string description;
    PowerUps powerUp = PowerUps::FireGainMoreEssence;
    // The branch (element) that holds the skill; its essence pays for it.
    BiomeType biome = BiomeType::Fire;
    // Branch row 1, 2 or 3; the price is 5 x Row essence of the branch.
    int32_t Row = 0;
    // At most one active skill is switched on per paddle.
    bool isAnActive = false;
    CoolDownType whileCoolDown = CoolDownType::None;
    CoolDownType whileActive = CoolDownType::None;

    bool operator==(const Skill&) const = default;

    // "Blast FireBlast has icon: True".
    std::string ToString() const;
};

}  // namespace tw
