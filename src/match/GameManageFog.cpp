// Match controller: the shadow fog. Hooks until the fog exists; the balls' ghost overlays are
// already switched here.
#include "match/GameManage.h"

#include "match/Ball.h"

namespace tw {

void GameManage::showShadow() {}
void GameManage::turnOffShadow() {}
void GameManage::removeShadow(eng::Vector3) {}
void GameManage::checkBallPositionsAndRemoveShadow() {}

void GameManage::toggleBallShadowSprites(bool on) {
    for (auto& b : ballInstances) {
        if (b) b->toggleShadowBallSprite(on);
    }
}

}  // namespace tw
