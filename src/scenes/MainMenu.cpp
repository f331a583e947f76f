/*
 * Reads the profile once at start-up: with no level beaten it switches both buttons off and leaves
 * the seen flag alone, so the shine is still owed at the first start after a win.
 */
#include "scenes/MainMenu.h"

#include "engine/Engine.h"
#include "profile/MasterPlayerData.h"

namespace tw {

void MainMenu::start() {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    if (profile->getNumLevelsBeat() == 0) {
        for (eng::GameObject* b : {skillTreeButton.get(), shopButton.get()}) {
            if (b) b->setActive(false);
        }
        return;
    }
    PlayerData& data = profile->GetPlayerData();
    if (data.seenMainMenuNewButtons) return;
    for (eng::GameObject* b : {skillTreeButton.get(), shopButton.get()}) {
        if (b && buttonShine) eng::instantiate(buttonShine, b);
    }
    data.seenMainMenuNewButtons = true;
    profile->savePlayerDataAsync();
}

}  // namespace tw
