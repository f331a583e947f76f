#include "blocks/Drop.h"

#include "blocks/ElementFeel.h"
#include "blocks/MatchLink.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/MasterEffectsSound.h"

#include <cmath>
#include <vector>

namespace tw {

void Drop::setDropType(BiomeType type) {
    biomeType = type;
    const eng::Color c = type == BiomeType::Shadow ? eng::Color::white() : DataTypes::GetAccentColorFrom(type);
    // The drop itself carries the element's colour; its glow and motes a lighter shade of it, so
    // dark elements still show against dark backdrops. Alpha stays the template's (the glow pulses).
    const eng::Color light = eng::Color::lerp(c, eng::Color::white(), 0.45f);
    if (auto* own = gameObject().getComponent<eng::SpriteRenderer>()) own->color = c.withAlpha(own->color.a);
    std::vector<eng::SpriteRenderer*> sprites;
    for (eng::Transform* child : transform().children()) {
        sprites.clear();
        child->gameObject().getComponentsInChildren<eng::SpriteRenderer>(sprites, true);
        for (eng::SpriteRenderer* s : sprites) s->color = light.withAlpha(s->color.a);
    }
    std::vector<eng::ParticleSystem*> systems;
    gameObject().getComponentsInChildren<eng::ParticleSystem>(systems, true);
    for (eng::ParticleSystem* p : systems) p->startColor = c.withAlpha(p->startColor.a);
    // The rim is what makes every element's drop stand out on every backdrop.
    if (eng::SpriteRenderer* r = rim.get()) r->color = elementFeel(type).dropRim.withAlpha(r->color.a);
}

void Drop::awake() {
    // Listed from creation, not from its first frame: the last block's drop is made inside a
    // physics step, and a win in that step must wait for it too, or its essence is never paid.
    launched_ = true;
    // Drops come only from blocks in a match.
    MatchLink* match = MatchLink::current();
    TW_ASSERT(match);
    if (match) match->EssenceLaunched(gameObject());
}

void Drop::start() {
    rb = gameObject().getComponent<eng::Rigidbody2D>();
    if (eng::Rigidbody2D* body = rb.get()) {
        body->setMass(kMass);
        const float r = eng::random().value();
        body->addForce({(r - 0.5f) * 2.f, 3.f}, eng::ForceMode2D::Impulse);
    }
}

void Drop::fixedUpdate() {
    if (doFloatDown) floatDown();
}

void Drop::floatDown() {
    eng::Rigidbody2D* body = rb.get();
    if (!body) return;
    if (std::fabs(body->velocity().y) <= maxYVelocity) body->addForce({0.f, -downModifier});
}

void Drop::onTriggerEnter2D(eng::Collider2D& other) {
    if (ended_) return;
    const eng::GameObject& g = other.gameObject();
    if (g.compareLabel("DeathBase")) {
        OnDeath();
    } else if (g.compareLabel("Paddle")) {
        if (MatchLink* match = MatchLink::current()) match->CollectedEssence(biomeType, 1);
        if (collected) {
            if (MasterEffectsSound* fx = MasterEffectsSound::instance()) fx->PlayOneShot(collected);
        }
        OnDeath();
    }
}

void Drop::OnDeath() {
    if (ended_) return;
    ended_ = true;
    if (MatchLink* match = MatchLink::current(); match && launched_) match->EssenceRemoved(gameObject());
    eng::destroy(gameObject());
}

void Drop::onDestroy() {
    // Destroyed some other way (the scene went): the controller must not wait for it.
    if (ended_ || !launched_) return;
    ended_ = true;
    if (MatchLink* match = MatchLink::current()) match->EssenceRemoved(gameObject());
}

}  // namespace tw
