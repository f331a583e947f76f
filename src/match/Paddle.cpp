/*
 * Moves the paddle, times its stun and fades its strike light. The touch calls end in steerTo,
 * which aims for the full distance or, while isStunned is set, a part of it, and records the goal
 * in targetX_. Collisions and stunThePaddle start the stunPaddle coroutine, which sets that flag,
 * runs the blink and clears the flag after three seconds. The light depends on flashLeft_, which
 * flash fills and update drains, while showFlash carries the level to the sprite.
 */
#include "match/Paddle.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Ball.h"
#include "match/GameManage.h"

#include <algorithm>

namespace tw {

using eng::GameObject;
using eng::Vector3;

namespace {
// The casts are unchecked, so these accessors may be paired only with a tween target that is a
// SpriteRenderer, as fadeSprite does.
eng::TweenValue getAlpha(eng::Object& o, int) { return static_cast<eng::SpriteRenderer&>(o).color.a; }
void setAlpha(eng::Object& o, int, const eng::TweenValue& v) { static_cast<eng::SpriteRenderer&>(o).color.a = v.asFloat(); }

eng::Tween fadeSprite(eng::SpriteRenderer& s, float to, float duration) {
    eng::TweenProperty p;
    p.target = &s;
    p.get = getAlpha;
    p.set = setAlpha;
    p.components = 1;
    return eng::tween::make(p, to, duration);
}
}  // namespace

void Paddle::awake() {
    if (!rb) rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (!box) box = gameObject().getComponent<eng::BoxCollider2D>();
    // Until the first steer, targetX() reports the place where the paddle was set.
    targetX_ = transform().position().x;
}

// The template hands the flash over after the paddle woke: it is put out here.
void Paddle::start() { showFlash(); }

void Paddle::flash() {
    flashLeft_ = flashSeconds;
    showFlash();
}

void Paddle::update() {
    if (flashLeft_ <= 0.f) return;
    // The clamp lets the last step draw level 0, which switches the sprite off before the early
    // return takes over.
    flashLeft_ = std::max(0.f, flashLeft_ - eng::time().deltaTime());
    showFlash();
}

void Paddle::showFlash() {
    eng::SpriteRenderer* s = flashSprite.get();
    if (!s) return;
    // Switched off when gone, so a still paddle draws nothing extra.
    s->setEnabled(flashLeft_ > 0.f);
    const float t = flashLevel();
    // Squaring makes the light drop fast and then tail off: at half time t is 0.5 and the alpha
    // 0.9 x 0.25 = 0.225.
    s->color.a = 0.9f * t * t;
}

void Paddle::checkForTouchMove(float offset) {
    checkForTouchMove(offset, GameManage::screenToWorld(eng::Input::get().pointerPosition()).x);
}

void Paddle::checkForTouchMove(float offset, float pointerWorldX) {
    if (!eng::Input::get().pointerPressed()) return;
    steerTo(pointerWorldX + offset);
}

void Paddle::steerTo(float x) {
    const Vector3 here = transform().position();
    if (isStunned) {
        // Creeps towards the finger instead of jumping to it.
        stunnedDistance.x = x - here.x;
        // With a finger 5 units away and a 0.02 s frame, the step is 2 x 0.02 x 5 = 0.2 units, so
        // it shrinks as the gap closes.
        x = here.x + 2.f * eng::time().deltaTime() * stunnedDistance.x;
    }
    targetX_ = x;
    if (eng::Rigidbody2D* body = rb.get()) {
        body->movePosition({x, here.y});
    } else {
        transform().setPosition({x, here.y, here.z});
    }
}

void Paddle::onCollisionEnter2D(const eng::Collision2D& c) {
    if (c.compareLabel("Ball") || c.layer() != MatchLayers::EarthChunk) return;
    // A chunk that strikes a sticky side zone, not the paddle's own box, does not stun.
    if (c.ownCollider && c.ownCollider->gameObject().compareLabel("StickyOuter")) return;
    GameManage* gm = GameManage::instance();
    if (gm && gm->hasSkill(PowerUps::EarthNoPaddleStun)) return;
    startCoroutine(stunPaddle());
}

void Paddle::stunThePaddle() { startCoroutine(stunPaddle()); }

eng::Routine Paddle::stunPaddle() {
    isStunned = true;
    if (!paddleBlink.isPlaying()) {
        if (eng::SpriteRenderer* s = paddleSprite.get()) {
            paddleBlink = eng::tween::sequence();
            // Fifteen pairs of 0.1 s fades last 3 s, as long as the wait below, and the last fade
            // ends at full alpha.
            for (int i = 0; i < 15; ++i) paddleBlink.append(fadeSprite(*s, 0.f, 0.1f)).append(fadeSprite(*s, 1.f, 0.1f));
            paddleBlink.setAutoKill(false);
            paddleBlink.setLink(gameObject());
        }
    }
    co_await eng::WaitForSeconds{3.f};
    isStunned = false;
}

void Paddle::setStickyZones(bool value) {
    for (eng::Transform* ch : transform().children()) {
        if (ch->gameObject().name == "StickyOuters") ch->gameObject().setActive(value);
    }
}

void Paddle::changeSize(float size) {
    if (eng::BoxCollider2D* b = box.get()) {
        const eng::Vector2 s = b->size();
        b->setSize({s.x * size, s.y});
    }
    const float sx = transform().localScale().x;
    for (eng::Transform* ch : transform().children()) {
        GameObject& g = ch->gameObject();
        if (g.getComponent<eng::SpriteRenderer>()) {
            Vector3 s = ch->localScale();
            ch->setLocalScale({s.x * size, s.y, s.z});
        }
        if (g.name == "StickyOuters") {
            if (eng::Transform* left = ch->getChild(0)) {
                Vector3 p = left->localPosition();
                // Each zone's centre lies beyond the new end by its own scale: with sx 1, size 1.5
                // and a zone scale of 0.2, the zones go to -1.7 and 1.7.
                left->setLocalPosition({-(sx * size) - left->localScale().x, p.y, p.z});
            }
            if (eng::Transform* right = ch->getChild(1)) {
                Vector3 p = right->localPosition();
                right->setLocalPosition({sx * size + right->localScale().x, p.y, p.z});
            }
        }
    }
}

}  // namespace tw
