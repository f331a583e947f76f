// Match controller: putting the skill actors into play. Fire blasts and poison sprays come from
// the match's pool (made from their templates as play first needs them), are launched at each
// paddle and fly off on their own; the bounce predictors come from the engine's pool and trace
// where each waiting ball would go.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Ball.h"
#include "shell/PoolManager.h"
#include "shell/sound/GameSounds.h"

namespace tw {

using eng::GameObject;
using eng::Vector2;

namespace {
// The fire blast's push upwards (the massive fireball's too: it is a blast three times the size).
constexpr Vector2 kBlastImpulse{0.f, 10.f};
}  // namespace

template <class Link>
Link* GameManage::takeActor(const eng::Template& prefab) {
    if (!prefab) return nullptr;
    // Without the Game screen's pool (a bare test scene), a copy of its own.
    PoolManager* pool = gameObject().getComponent<PoolManager>();
    GameObject* g = pool ? pool->GetObjectFrom(prefab) : eng::instantiate(prefab);
    if (!g) return nullptr;
    Link* actor = g->getComponent<Link>();
    TW_ASSERT(actor);
    return actor;
}

void GameManage::prepareActors() {
    PoolManager* pool = gameObject().getComponent<PoolManager>();
    if (!pool) return;
    const int paddles = hasSkill(PowerUps::WaterAdditionalPaddle) ? 2 : 1;
    // A blast lives about half a second before it strikes: a handful per paddle covers bursts of hits.
    constexpr int kBlastsPerPaddle = 24;
    if (hasSkill(PowerUps::FireBlast) || hasSkill(PowerUps::FireMassiveFireball)) {
        pool->preload(scene.fireBlastPrefab, kBlastsPerPaddle * paddles);
    }
    if (hasSkill(PowerUps::PoisonSpray)) pool->preload(scene.poisonSprayPrefab, poisonSprayNum * paddles);
}

void GameManage::launchBlasts(float scale, bool passThrough) {
    bool any = false;
    for (const eng::Ref<GameObject>& paddle : scene.paddles) {
        const GameObject* p = paddle.get();
        if (!p) continue;
        FireBlastLink* blast = takeActor<FireBlastLink>(scene.fireBlastPrefab);
        if (!blast) continue;
        any = true;
        blast->launch(p->transform().position(), scale, passThrough, kBlastImpulse);
    }
    if (any) playEffect(GameSounds::instance().fireBlast());
}

void GameManage::launchFireBlast() { launchBlasts(1.f, false); }

void GameManage::sprayPoison() {
    bool any = false;
    for (const eng::Ref<GameObject>& paddle : scene.paddles) {
        const GameObject* p = paddle.get();
        if (!p) continue;
        // Each drop picks its own direction when it is launched.
        for (int i = 0; i < poisonSprayNum; ++i) {
            PoisonSprayLink* drop = takeActor<PoisonSprayLink>(scene.poisonSprayPrefab);
            if (!drop) break;
            any = true;
            drop->launch(p->transform().position());
        }
    }
    if (any) playEffect(GameSounds::instance().spray());
    clocks.lastPoisonSpray = eng::time().time();
    reportCoolDown(PowerUps::PoisonSpray);
}

Vector2 GameManage::launchDirection(size_t k) const {
    const Vector2 direction = geyserLaunching ? rotateVectorBy(Vector2::right(), geyserAngle) : Vector2::up();
    // The shadow launch sends the twins 45 degrees apart on either side (the shadow twin, made
    // second, to the left).
    if (hasSkill(PowerUps::ShadowLaunch)) return rotateVectorBy(direction, (k % 2 == 1) ? 45.f : -45.f);
    return direction;
}

void GameManage::checkBouncePredictions() {
    PredictorPoolLink* pool = scene.bouncePredictors;
    if (!pool) return;
    pool->RemoveAll();
    if (!hasSkill(PowerUps::WaterBouncePredictor) || !readyToLaunchBall) return;
    // Traced the way launchBall will send them, so the prediction is the path the ball takes.
    for (size_t k = 0; k < ballInstances.size(); ++k) {
        const Ball* b = ballInstances[k].get();
        if (!b) continue;
        PredictorLink* p = pool->GetPredictor(transform());
        if (!p) return;
        p->launch(launchDirection(k), b->transform(), b->radius());
    }
}

}  // namespace tw
