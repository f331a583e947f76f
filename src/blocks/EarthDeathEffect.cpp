// The Earth block's death: a heavy chunk that falls through the field crushing every block it
// touches, until it leaves the field, meets the paddle (once more with the bounce skill) or a
// sticky edge.
#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
// The radius of the largest circle inside a pointy-top hexagon of width w and height h: the
// distance from its centre to a slanted side, or to a vertical one when that is nearer.
float innerRadius(float w, float h) {
    const float slanted = (w * h / 4.f) / std::sqrt(w * w / 4.f + h * h / 16.f);
    return std::min(w / 2.f, slanted);
}
}  // namespace

void EarthDeathEffect::awake() {
    eng::GameObject& g = gameObject();
    g.layer = kEarthChunkLayer;
    if (!rb) rb = g.getComponent<eng::Rigidbody2D>();
    if (!rb) rb = &g.addComponent<eng::Rigidbody2D>();
    if (!collider2d) collider2d = g.getComponent<eng::CircleCollider2D>();
    if (!collider2d) collider2d = &g.addComponent<eng::CircleCollider2D>();
    eng::Rigidbody2D& body = *rb;
    body.setBodyType(eng::RigidbodyType2D::Dynamic);
    body.setMass(kDeathEffectNumbers.earthMass);
    body.setFreezeRotation(true);
    // It waits for its look and bounce before it falls.
    body.setSimulated(false);
    // A circle inside the block's own hexagon: a chunk as wide as the block would touch, and so
    // crush, its neighbours the moment it appears.
    const eng::Vector3 s = g.transform().lossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    const float worldRadius = kDeathEffectNumbers.earthRadiusShare * innerRadius(sx, sy);
    // The engine scales a circle by the larger axis.
    collider2d->setRadius(worldRadius / std::max(1e-3f, std::max(sx, sy)));
}

void EarthDeathEffect::SetInits(eng::PhysicsMaterial2D material, const eng::Sprite& sprite) {
    if (eng::CircleCollider2D* c = collider2d.get()) c->setMaterial(material);
    if (eng::SpriteRenderer* r = look.get()) r->sprite = sprite;
    if (eng::Rigidbody2D* body = rb.get()) body->setSimulated(true);
}

void EarthDeathEffect::fixedUpdate() {
    eng::Rigidbody2D* body = rb.get();
    if (!body || killingEscapedEarthHex) return;
    fallVelocity_ = body->velocity();
    body->addForce({0.f, -kDeathEffectNumbers.earthPull});
    if (transform().position().y < kDeathEffectNumbers.earthRemoveBelowY) {
        killingEscapedEarthHex = true;
        eng::destroy(&gameObject());
    }
}

void EarthDeathEffect::onCollisionEnter2D(const eng::Collision2D& c) {
    if (killingEscapedEarthHex) return;
    const std::string& label = c.label();
    if (label == "Hex") {
        eng::GameObject& other = c.rigidbody ? c.rigidbody->gameObject() : c.gameObject();
        if (Hex* h = other.getComponent<Hex>(); h && !h->isDying()) h->removeHealth(h->getHealth());
        // The block is gone, so the chunk carries on as it fell instead of bouncing off it.
        if (eng::Rigidbody2D* body = rb.get()) body->setVelocity(fallVelocity_);
        return;
    }
    bool remove = label == "DeathBase" || label == "StickyOuter" || label == "FallOutBarrier";
    if (label == "Paddle") {
        if (!hitPaddle && paddleHas(PowerUps::EarthElementPaddleBounce)) {
            if (eng::Rigidbody2D* body = rb.get()) body->addForce({0.f, kDeathEffectNumbers.earthPaddleBounce}, eng::ForceMode2D::Impulse);
            hitPaddle = true;
        } else {
            remove = true;
        }
    }
    if (remove) {
        // Out of play: below the field, on the paddle, on a sticky edge or on the barrier under
        // the paddle, where it would otherwise come to rest for good.
        killingEscapedEarthHex = true;
        eng::destroy(&gameObject());
    }
}

}  // namespace tw
