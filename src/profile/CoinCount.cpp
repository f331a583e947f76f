/*
 * Writes the profile's coin count into text labels, with 0 standing in when there is no profile.
 * CoinCount polls it in update, while coinDisplay reads it once per enable.
 */
#include "profile/CoinCount.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"

namespace tw {

namespace {
int coinsNow() {
    const MasterPlayerData* p = MasterPlayerData::instance();
    return p ? p->getCoins() : 0;
}
}  // namespace

void CoinCount::start() {
    if (!text) text = gameObject().getComponent<eng::ui::Text>();
    update();
}

void CoinCount::update() {
    eng::ui::Text* t = text.get();
    const int coins = coinsNow();
    // Rebuilt only when the count changes: no new text every frame.
    if (!t || coins == shown_) return;
    // shown_ starts at -1, so a count of 0 is also written the first time.
    shown_ = coins;
    scratch_.assign("Current coins: ");
    scratch_.append(std::to_string(coins));
    t->setText(scratch_);
}

void coinDisplay::onEnable() {
    if (!text) text = gameObject().getComponent<eng::ui::Text>();
    if (eng::ui::Text* t = text.get()) t->setText("Coins: " + std::to_string(coinsNow()));
}

}  // namespace tw
