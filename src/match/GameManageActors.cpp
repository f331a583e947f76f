// Match controller: putting the skill actors into play. Fire blasts and poison sprays are made
// from their templates at each paddle and fly off on their own; the bounce predictors come from
// the engine's pool and trace where each waiting ball would go.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "shell/sound/GameSounds.h"

namespace tw {

using eng::GameObject;
using eng::Vector2;

namespace {
// The fire blast's push upwards (the massive fireball's too: it is a blast three times the size).
constexpr Vector2 kBlastImpulse{0.f, 10.f};

// A copy of the template at the paddle, standing on its own in the scene.
GameObject* launchAt(const eng::Template& prefab, const eng::Ref<GameObject>& paddle) {
    const GameObject* p = paddle.get();
    if (!p || !prefab) return nullptr;
    GameObject* g = eng::instantiate(prefab, p->transform().position(), 0.f, nullptr);
    if (g) g->transform().setParent(nullptr);
    return g;
}
}  // namespace

void GameManage::launchBlasts(float scale, bool passThrough) {
    bool any = false;
    for (const eng::Ref<GameObject>& paddle : scene.paddles) {
        GameObject* g = launchAt(scene.fireBlastPrefab, paddle);
        if (!g) continue;
        any = true;
        if (scale != 1.f) g->transform().setLocalScale(g->transform().localScale() * scale);
        if (FireBlastLink* blast = g->getComponent<FireBlastLink>()) blast->hasPassthrough = passThrough;
        if (eng::Rigidbody2D* rb = g->getComponent<eng::Rigidbody2D>()) rb->addForce(kBlastImpulse, eng::ForceMode2D::Impulse);
    }
    if (any) playEffect(GameSounds::instance().fireBlast());
}

void GameManage::launchFireBlast() { launchBlasts(1.f, false); }

void GameManage::sprayPoison() {
    bool any = false;
    for (const eng::Ref<GameObject>& paddle : scene.paddles) {
        // Each spray picks its own direction when it starts.
        for (int i = 0; i < poisonSprayNum; ++i) any |= launchAt(scene.poisonSprayPrefab, paddle) != nullptr;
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
