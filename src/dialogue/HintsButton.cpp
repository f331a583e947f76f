/*
 * Hides the button, then shows it if the profile lists a seen hint; without a profile it stays
 * hidden.
 */
#include "dialogue/HintsButton.h"

#include "engine/GameObject.h"
#include "profile/MasterPlayerData.h"

namespace tw {

void HintsButton::start() {
    eng::GameObject* button = hintButton.get();
    if (!button) return;
    button->setActive(false);
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (profile && !profile->GetPlayerData().seenHints.empty()) button->setActive(true);
}

}  // namespace tw
