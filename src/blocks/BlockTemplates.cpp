/*
 * Describes the object trees of blocks, essence drops, death bursts, particle effects and the
 * backdrop. Each public function wraps a builder that fills in a root object when the template is
 * instantiated, adding components, then children, and wiring pointers between them. A block
 * carries the templates of its burst and its drop, so those objects are built only when something
 * instantiates them. Cell sprites come from BlockArt's cache, and the bursts share one animation
 * controller kept in the engine's cache. The order in which children are created matters, since
 * the burst's animation finds its core by child index.
 */
#include "blocks/BlockTemplates.h"

#include "blocks/Background.h"
#include "blocks/BlockArt.h"
#include "blocks/Drop.h"
#include "blocks/Hex.h"
#include "blocks/HexBuilder.h"
#include "blocks/HexDeathAnimation.h"
#include "blocks/HexPulseColor.h"
#include "blocks/Sparks.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/AutoDeleteAnimation.h"
#include "shell/DrawLayers.h"
#include "shell/sound/GameSounds.h"

#include <array>
#include <memory>
#include <string>

namespace tw::BlockTemplates {

namespace {
using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;

// Returns the new renderer so that the caller can keep its address, as the block's shadow and ring
// and the drop's rim do.
eng::SpriteRenderer& addSprite(GameObject& g, Sprite s, int layer, int order, eng::Color c = eng::Color::white()) {
    auto& r = g.addComponent<SpriteRenderer>(s, layer, order);
    r.color = c;
    return r;
}

// Builds the art name from kind and step: ring("outer", 3) asks for "blocks/outer_3".
Sprite ring(const char* kind, int n) { return BlockArt::cellSprite(std::string("blocks/") + kind + "_" + std::to_string(n)); }

// Runs for each block made, yet costs little after the first, because cellSprite returns the kept
// pictures. A block type added to the game needs an entry in one of the lists here to get a look
// record.
void fillLooks(HexBuilder& b) {
    b.defaultHexSprite = BlockArt::cellSprite("blocks/hex_default");
    b.hR1_Outer = ring("outer", 1);
    b.hR2_Outer = ring("outer", 2);
    b.hR3_Outer = ring("outer", 3);
    b.hR4_Outer = ring("outer", 4);
    b.hR1_Inner = ring("inner", 1);
    b.hR2_Inner = ring("inner", 2);
    b.hR3_Inner = ring("inner", 3);
    b.hR4_Inner = ring("inner", 4);

    const Sprite base = BlockArt::cellSprite("blocks/hex_base");
    constexpr std::array<HexType, 6> elements = {HexType::Earth, HexType::Fire,  HexType::Growth,
                                                 HexType::Poison, HexType::Water, HexType::Shadow};
    constexpr std::array<HexType, 6> biomes = {HexType::FireBiome,   HexType::EarthBiome,  HexType::WaterBiome,
                                               HexType::GrowthBiome, HexType::ShadowBiome, HexType::PoisonBiome};
    // Room for 6 elements, 6 biomes and the high-point block: 13 records.
    b.builderData.reserve(elements.size() + biomes.size() + 1);
    for (HexType t : elements) b.builderData.push_back({BlockArt::crystalFor(t), t, -1, {}});
    // All biome blocks share the plain base picture, while each element gets its own crystal.
    for (HexType t : biomes) b.builderData.push_back({base, t, -1, {}});
    // The one record with points of its own, 500; the others carry -1.
    b.builderData.push_back({BlockArt::cellSprite("blocks/crystal_bloom"), HexType::HighPointGrowth, kHighPointGrowthPoints, {}});
}

// The burst's frames, shared by every burst until the sprite library beside it is cleared.
struct ExplosionFrames {
    std::shared_ptr<const eng::AnimatorController> controller;
    // The sprite library's generation once the frames were loaded; the controller is reused only
    // while the library still reports this number.
    uint64_t generation = 0;
};

// Returns the shared controller, building it on first use and again whenever the library's
// generation has changed. A burst still playing holds its own shared pointer, so replacing the
// kept one doesn't destroy the controller under it.
std::shared_ptr<const eng::AnimatorController> explosionController() {
    ExplosionFrames& kept = eng::Engine::current().cache<ExplosionFrames>();
    std::shared_ptr<const eng::AnimatorController>& cached = kept.controller;
    uint64_t& generation = kept.generation;
    const uint64_t now = eng::SpriteLibrary::instance().generation();
    if (cached && generation == now) return cached;
    auto c = std::make_shared<eng::AnimatorController>();
    eng::AnimationState s;
    s.name = "Explode";
    s.length = kExplosionSeconds;
    for (int i = 0; i < BlockArt::kExplosionFrames; ++i) s.frames.push_back(Sprite::load("effects/explosion_" + std::to_string(i)));
    // The core plays the same frames as the burst around it.
    s.apply = [frames = s.frames](GameObject& g, float t) {
        // Child 0 must be the core, so hexExplosionTemplate creates it before the crystal. An
        // object without that child or without a renderer on it is left alone.
        eng::Transform* core = g.transform().getChild(0);
        if (!core || frames.empty()) return;
        auto* r = core->gameObject().getComponent<SpriteRenderer>();
        if (!r) return;
        const int n = static_cast<int>(frames.size());
        // Treats t as a share of the animation from 0 to 1. With 6 frames, 0.5 gives frame 3, and
        // 1 would give 6, which is cut to the last frame, 5.
        const int i = std::min(n - 1, std::max(0, static_cast<int>(t * static_cast<float>(n))));
        r->sprite = frames[static_cast<size_t>(i)];
    };
    c->states.push_back(std::move(s));
    // Must equal the state's name above, as the state is chosen by name.
    c->defaultState = "Explode";
    cached = std::move(c);
    // Read again rather than taken from now: if loading the frames moved the number, the older
    // value would make the controller look stale at the next call.
    generation = eng::SpriteLibrary::instance().generation();
    return cached;
}
}  // namespace

eng::Template hexTemplate() {
    return eng::Template("Hex", [](GameObject& root) {
        root.label = "Hex";
        addSprite(root, BlockArt::cellSprite("blocks/hex_base"), DrawLayers::Blocks, DrawLayers::BlockBodyOrder);
        // Kinematic: the boss's formations move blocks, and a ball meets a moving block as a wall.
        auto& body = root.addComponent<eng::Rigidbody2D>();
        body.setBodyType(eng::RigidbodyType2D::Kinematic);
        body.setGravityScale(0.f);
        auto& collider = root.addComponent<eng::PolygonCollider2D>();
        collider.setMaterial({0.f, 1.f});

        // Created before "Health", which makes the shadow child 0 and the ring child 1.
        GameObject& shadow = eng::createObject("Shadow", &root);
        shadow.transform().setLocalPosition({0.04f, -0.07f, 0.f});
        auto& shadowSprite = addSprite(shadow, BlockArt::cellSprite("blocks/hex_shadow"), DrawLayers::Blocks,
                                       DrawLayers::BlockShadowOrder, eng::Color{0.f, 0.f, 0.f, 0.45f});

        GameObject& health = eng::createObject("Health", &root);
        // Starts without a picture; the builder gets this renderer below and has the ring sprites
        // to put on it.
        auto& ringSprite = addSprite(health, Sprite{}, DrawLayers::Blocks, DrawLayers::BlockRingOrder);

        auto& hex = root.addComponent<Hex>();
        hex.explosion = hexExplosionTemplate();
        hex.essenceDrop = essenceDropTemplate();
        // A plain pointer into the block's own child: it is valid only while that child and its
        // renderer exist.
        hex.hexShadow = &shadowSprite;
        const GameSounds& sounds = GameSounds::instance();
        hex.onBreak = sounds.blockBreak();
        hex.onDamage = sounds.blockDamage();
        hex.waterSpinSound = sounds.waterSpin();

        auto& builder = root.addComponent<HexBuilder>();
        builder.healthSprite = &ringSprite;
        fillLooks(builder);
    });
}

eng::Template essenceDropTemplate() {
    return eng::Template("Essence", [](GameObject& root) {
        root.layer = kEssenceLayer;
        root.transform().setLocalScale({1.3f, 1.3f, 1.f});
        auto& rb = root.addComponent<eng::Rigidbody2D>();
        rb.setGravityScale(0.f);
        rb.setFreezeRotation(true);
        rb.setMass(Drop::kMass);
        auto& c = root.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.3f);
        c.setTrigger(true);
        // The drop's parts are stacked by order within one layer: sparkles at -1, glow at 0, the
        // drop at 1 and the rim at 2.
        addSprite(root, Sprite::load("drops/essence"), DrawLayers::Drops, 1);
        auto& drop = root.addComponent<Drop>();
        drop.collected = GameSounds::instance().essencePickup();

        GameObject& glow = eng::createObject("Glow", &root);
        // Relative to the root, which is itself scaled by 1.3, so the glow ends up at 1.3 x 0.9 =
        // 1.17.
        glow.transform().setLocalScale({0.9f, 0.9f, 1.f});
        addSprite(glow, Sprite::load("drops/glow"), DrawLayers::Drops, 0, eng::Color{1.f, 1.f, 1.f, 0.85f});
        auto& pulse = glow.addComponent<HexPulseColor>();
        pulse.fadeTo = 0.45f;
        pulse.duration = 1.6f;

        GameObject& sparkles = eng::createObject("Sparkles", &root);
        auto& p = sparkles.addComponent<eng::ParticleSystem>();
        p.sortingLayer = DrawLayers::Drops;
        p.sortingOrder = -1;
        // Ten motes a second living 0.6 s make about 6 at a time, within the limit of 8 below.
        // Raising the rate or the lifetime needs a higher limit too.
        p.rateOverTime = 10.f;
        p.startLifetime = 0.6f;
        p.startSpeed = 0.25f;
        p.startSize = 0.1f;
        p.endSize = 0.3f;
        p.emitRadius = 0.12f;
        p.maxParticles = 8;

        GameObject& rim = eng::createObject("Rim", &root);
        drop.rim = &addSprite(rim, Sprite::load("drops/rim"), DrawLayers::Drops, 2);
    });
}

eng::Template hexExplosionTemplate() {
    return eng::Template("Hex Explosion", [](GameObject& root) {
        // The first frame is set here and on the core, so both have a picture before the animator
        // has run.
        addSprite(root, Sprite::load("effects/explosion_0"), DrawLayers::Effects, 0);
        auto& anim = root.addComponent<eng::Animator>();
        anim.controller = explosionController();
        root.addComponent<AutoDeleteAnimation>();

        GameObject& core = eng::createObject("Core", &root);
        core.transform().setLocalScale({0.6f, 0.6f, 1.f});
        addSprite(core, Sprite::load("effects/explosion_0"), DrawLayers::Effects, 1);

        GameObject& crystal = eng::createObject("Crystal", &root);
        auto& overlay = crystal.addComponent<HexDeathAnimation>();
        overlay.hexData.hexType = HexType::FireBiome;
    });
}

eng::Template elementParticleTemplate() {
    return eng::Template("Element Glints", [](GameObject& root) {
        auto& p = root.addComponent<eng::ParticleSystem>();
        p.sortingLayer = DrawLayers::Blocks;
        // One above the health ring, so the glints are drawn over the whole block.
        p.sortingOrder = DrawLayers::BlockRingOrder + 1;
        // At 1.5 a second and 0.9 s each, one or two glints show at a time, below the limit of 4.
        p.rateOverTime = 1.5f;
        p.startLifetime = 0.9f;
        p.startSpeed = 0.12f;
        p.startSize = 0.09f;
        p.endSize = 0.2f;
        p.startColor = eng::Color{1.f, 1.f, 1.f, 0.8f};
        p.emitRadius = 0.3f;
        p.maxParticles = 4;
    });
}

eng::Template sparksTemplate() {
    return eng::Template("Sparks", [](GameObject& root) {
        auto& p = root.addComponent<eng::ParticleSystem>();
        // Emitted only in bursts, each at its own place and colour.
        p.playOnAwake = false;
        p.looping = false;
        p.rateOverTime = 0.f;
        p.sortingLayer = DrawLayers::Effects;
        p.sortingOrder = 2;
        p.startLifetime = 0.55f;
        p.startSpeed = 4.f;
        p.startSize = 0.26f;
        p.endSize = 0.3f;
        p.sizeStep = 1.2f;
        p.jitter = 0.5f;
        p.gravity = 7.f;
        // Enough for a dozen big bursts at once: a fire chain breaking a row.
        p.maxParticles = 320;
        // Points at the particle system on the same object, which therefore has to be added first.
        root.addComponent<Sparks>().system = &p;
    });
}

eng::Template backgroundTemplate() {
    return eng::Template("Background", [](GameObject& root) {
        auto& bg = root.addComponent<Background>();
        // Must come before the renderer is added, which takes its first picture from the Fire
        // field; in the other order it would start with an empty sprite.
        bg.loadShippedBackdrops();
        addSprite(root, bg.FireBackground, DrawLayers::Backdrop, 0);
    });
}

}  // namespace tw::BlockTemplates
