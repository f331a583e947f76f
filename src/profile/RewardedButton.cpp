/*
 * Resolves the button once in start, then asks the ads service again on each update, so readiness
 * is not cached.
 */
#include "profile/RewardedButton.h"

#include "engine/GameObject.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/ui/Button.h"

namespace tw {

void RewardedButton::start() {
    if (!myButton) myButton = gameObject().getComponent<eng::ui::Button>();
}

void RewardedButton::update() {
    if (eng::ui::Button* b = myButton.get()) b->setInteractable(eng::ads::service().isReady(placementId));
}

}  // namespace tw
