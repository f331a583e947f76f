/*
 * Polls the profile's coins and makes the button interactable while they reach the price; start
 * runs the first check itself, and coins equal to the price are enough.
 */
#include "profile/CoinsButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "profile/MasterPlayerData.h"

namespace tw {

void CoinsButton::start() {
    if (!myButton) myButton = gameObject().getComponent<eng::ui::Button>();
    update();
}

void CoinsButton::update() {
    const MasterPlayerData* p = MasterPlayerData::instance();
    if (eng::ui::Button* b = myButton.get()) b->setInteractable(p && p->getCoins() >= price);
}

}  // namespace tw
