// Match controller: counting ball hits on blocks and the skills that fire every so many hits.
// The checks are hooks filled in with the hit-count skills.
#include "match/GameManage.h"

namespace tw {

int GameManage::addBallHit() {
    ++ballHitCount;
    checkFireBlast();
    checkDisableShadow();
    checkXHitsShadowBall();
    checkDeathTrail();
    checkAllPoisonBalls();
    checkQuakingHit();
    return ballHitCount;
}

void GameManage::checkFireBlast() {}
void GameManage::launchFireBlast() {}
void GameManage::checkDisableShadow() {}
void GameManage::checkXHitsShadowBall() {}
void GameManage::checkDeathTrail() {}
void GameManage::checkAllPoisonBalls() {}
void GameManage::checkQuakingHit() {}
void GameManage::wormHoleBall(eng::GameObject&, eng::GameObject&) {}

}  // namespace tw
