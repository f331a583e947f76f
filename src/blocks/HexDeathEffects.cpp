// Making a dying block's death effect: one row per element of what its object carries, how it
// looks and sounds and what it takes from the block.
#include "blocks/HexDeathEffects.h"

#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "shell/DrawLayers.h"
#include "shell/MasterEffectsSound.h"
#include "shell/sound/GameSounds.h"

#include <array>
#include <cmath>

namespace tw::HexDeathEffects {

namespace {

using eng::GameObject;
using eng::SpriteRenderer;

// A sprite child that keeps its own proportions whatever the block's (non-uniform) scale.
SpriteRenderer& lookChild(GameObject& effect, const char* name, const char* sprite, int layer, int order, float size,
                          eng::Color color) {
    GameObject& g = eng::createObject(name, &effect);
    const eng::Vector3 s = effect.transform().lossyScale();
    g.transform().setLocalScale({size / std::max(1e-3f, std::fabs(s.x)), size / std::max(1e-3f, std::fabs(s.y)), 1.f});
    auto& r = g.addComponent<SpriteRenderer>(eng::Sprite::load(sprite), layer, order);
    r.color = color;
    return r;
}

void makeFire(GameObject& effect, Hex&) {
    // The fuse: a coal that swells and brightens until the burst.
    SpriteRenderer& ember = lookChild(effect, "Ember", "effects/fire_ember", DrawLayers::Effects, 0, 0.6f,
                                      eng::Color{1.f, 1.f, 1.f, 0.7f});
    eng::tween::scale(ember.gameObject(), ember.gameObject().transform().localScale() * 1.9f, kDeathEffectNumbers.fireDelay)
        .setEase(eng::Ease::InQuad);
    eng::tween::fade(ember, 1.f, kDeathEffectNumbers.fireDelay);
    auto& fire = effect.addComponent<FireDeathEffect>();
    fire.ember = &ember;
    fire.blastSprite = eng::Sprite::load("effects/fire_burst");
    fire.explosionSound = GameSounds::instance().fireExplosion();
}

void makeEarth(GameObject& effect, Hex& block) {
    effect.addComponent<eng::Rigidbody2D>();
    effect.addComponent<eng::CircleCollider2D>();
    // The chunk is the block itself, a little smaller, trailing dust; drawn under the balls and
    // over the fog, so it is seen coming.
    GameObject& look = eng::createObject("Chunk", &effect);
    look.transform().setLocalScale({0.85f, 0.85f, 1.f});
    auto& r = look.addComponent<SpriteRenderer>(eng::Sprite{}, DrawLayers::Balls, -2);
    if (const SpriteRenderer* body = block.bodyRenderer()) r.color = body->color;
    GameObject& dust = eng::createObject("Dust", &effect);
    auto& p = dust.addComponent<eng::ParticleSystem>();
    p.sortingLayer = DrawLayers::Balls;
    p.sortingOrder = -3;
    p.rateOverTime = 34.f;
    p.startLifetime = 0.9f;
    p.startSpeed = 0.45f;
    p.startSize = 0.24f;
    p.endSize = 2.6f;
    p.startColor = eng::Color{0.58f, 0.43f, 0.27f, 0.9f};
    p.emitRadius = 0.32f;
    p.maxParticles = 32;

    effect.addComponent<EarthDeathEffect>().look = &r;
}

void beginEarth(GameObject& effect, Hex& block) {
    auto* earth = effect.getComponent<EarthDeathEffect>();
    if (!earth) return;
    const SpriteRenderer* body = block.bodyRenderer();
    earth->SetInits(block.earthPhysicsMaterial, body ? body->sprite : eng::Sprite{});
    MasterEffectsSound::play(GameSounds::instance().earthRumble());
}

void makeWater(GameObject& effect, Hex&) {
    SpriteRenderer& swirl = lookChild(effect, "Swirl", "effects/water_swirl", DrawLayers::Balls, -3, 1.1f,
                                      eng::Color{1.f, 1.f, 1.f, 0.35f});
    auto& water = effect.addComponent<WaterDeathEffect>();
    water.swirl = &swirl;
    water.splashSprite = eng::Sprite::load("effects/water_splash");
    water.releaseSound = GameSounds::instance().waterRelease();
}

void beginWater(GameObject& effect, Hex& block) {
    if (auto* water = effect.getComponent<WaterDeathEffect>()) water->setInits(block.lastBallToContact.get(), block.waterSpinSound);
}

void makeShadow(GameObject& effect, Hex&) {
    // A dark cloud that billows out of the block while the fog comes.
    SpriteRenderer& cloud = lookChild(effect, "Cloud", "effects/shadow_cloud", DrawLayers::Effects, 0, 0.8f,
                                      eng::Color{1.f, 1.f, 1.f, 0.95f});
    eng::tween::scale(cloud.gameObject(), cloud.gameObject().transform().localScale() * 2.6f, kDeathEffectNumbers.shadowDelay);
    eng::tween::fade(cloud, 0.25f, kDeathEffectNumbers.shadowDelay).setEase(eng::Ease::InQuad);
    auto& shadow = effect.addComponent<ShadowDeathEffect>();
    shadow.cloud = &cloud;
    shadow.fogSound = GameSounds::instance().shadowFall();
    shadow.showShadowAfterTime(kDeathEffectNumbers.shadowDelay);
}

// make builds the effect's object (its behaviour wakes once it is complete); begin, when there is
// one, hands it what it takes from the block once it is awake.
struct Kind {
    HexType type;
    void (*make)(GameObject& effect, Hex& block);
    void (*begin)(GameObject& effect, Hex& block);
};
constexpr std::array<Kind, 4> kKinds{{
    {HexType::Fire, makeFire, nullptr},
    {HexType::Earth, makeEarth, beginEarth},
    {HexType::Water, makeWater, beginWater},
    {HexType::Shadow, makeShadow, nullptr},
}};

const Kind* kindOf(HexType type) {
    for (const Kind& k : kKinds) {
        if (k.type == type) return &k;
    }
    return nullptr;
}

}  // namespace

bool hasEffect(HexType type) { return kindOf(type) != nullptr; }

eng::GameObject* spawn(Hex& block) {
    const Kind* kind = kindOf(block.getHexType());
    if (!kind) return nullptr;
    const eng::Transform& t = block.transform();
    // Built as one piece at the block's place, so each behaviour wakes with its look in place.
    eng::Template build("Death Effect", [&](GameObject& root) {
        root.transform().setPosition(t.position());
        root.transform().setRotation(t.rotation());
        root.transform().setLocalScale(t.lossyScale());
        kind->make(root, block);
    });
    GameObject* effect = eng::instantiate(build);
    if (effect && kind->begin) kind->begin(*effect, block);
    return effect;
}

}  // namespace tw::HexDeathEffects
