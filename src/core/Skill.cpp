/*
 * Joins a skill's name, identifier and icon presence into one line.
 */
#include "core/Skill.h"

namespace tw {

std::string Skill::ToString() const {
    return skillName + " " + enumName(powerUp) + " has icon: " + (icon.empty() ? "False" : "True");
}

}  // namespace tw
