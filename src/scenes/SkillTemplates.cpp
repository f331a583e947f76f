/*
 * Assembles the objects that skills put into a match, and the row of skill icons on its display.
 * Most functions return a template whose function dresses an empty root with a body, a collider,
 * visuals and lastly the behaviour component, which gets pointers to the parts made before it. The
 * death trail instead dresses an object the caller already has, and the icon row is built at once,
 * with a template for its icons. Flying objects share one weightless body setup, and two of them
 * share a particle trail.
 */
#include "scenes/SkillTemplates.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Ball.h"
#include "shell/DrawLayers.h"
#include "shell/UiKit.h"
#include "skills/BouncePredictor.h"
#include "skills/DeathTrail.h"
#include "skills/FireBlast.h"
#include "skills/PoisonSpray.h"
#include "skills/PowerUpsIcons.h"
#include "skills/SkillUI.h"

namespace tw::SkillTemplates {

using eng::Color;
using eng::GameObject;
using eng::ParticleSystem;
using eng::Sprite;
using eng::SpriteRenderer;

namespace {

// With no gravity and rotation frozen, the body drifts on as pushed and contacts do not spin it.
// The mass decides how much speed a given push yields.
eng::Rigidbody2D& floatingBody(GameObject& root, float mass) {
    auto& rb = root.addComponent<eng::Rigidbody2D>();
    rb.setBodyType(eng::RigidbodyType2D::Dynamic);
    rb.setGravityScale(0.f);
    rb.setFreezeRotation(true);
    rb.setMass(mass);
    return rb;
}

// A particle child that leaves behind its moving parent (the emission cone points down the
// object's up axis, so the child is turned round).
ParticleSystem& trailParticles(GameObject& parent, const char* name, Color start, float size, float rate, float life) {
    GameObject& g = eng::createObject(name, &parent);
    // The half turn is local, so the trail keeps pointing backwards when the parent is rotated.
    g.transform().setLocalRotation(180.f);
    auto& ps = g.addComponent<ParticleSystem>();
    ps.sortingLayer = DrawLayers::Effects;
    ps.sortingOrder = -1;
    ps.rateOverTime = rate;
    ps.startLifetime = life;
    ps.startSpeed = 1.2f;
    ps.startSize = size;
    ps.endSize = 0.35f;
    ps.startColor = start;
    ps.spreadAngle = 70.f;
    ps.emitRadius = size * 0.4f;
    // Rate times life is the number of particles alive at a steady pace; half as many again and 4
    // more leave headroom. The embers, at 45 a second for 0.45 seconds, have about 20 alive and a
    // cap of 34.
    ps.maxParticles = static_cast<int>(rate * life * 1.5f) + 4;
    return ps;
}

}  // namespace

eng::Template fireBlastTemplate() {
    return {"FireBlast", [](GameObject& root) {
                root.label = "FireBlast";
                root.layer = MatchLayers::SkillActor;
                auto& rb = floatingBody(root, 1.f);
                auto& area = root.addComponent<eng::CircleCollider2D>();
                area.setRadius(0.3f);
                // As a trigger the blast reports overlaps without being pushed aside by what it
                // touches.
                area.setTrigger(true);
                GameObject& flame = eng::createObject("Flame", &root);
                // The picture's ball sits in its upper part; its tail hangs below the trigger.
                flame.transform().setLocalPosition({0.f, -0.14f, 0.f});
                flame.addComponent<SpriteRenderer>(Sprite::load("effects/fire_blast"), DrawLayers::Effects, 2);
                auto& embers = trailParticles(root, "Embers", Color{1.f, 0.62f, 0.15f, 0.95f}, 0.22f, 45.f, 0.45f);
                auto& blast = root.addComponent<FireBlast>();
                // The behaviour gets its body and embers by pointer, so both must be created
                // before this point.
                blast.rb = &rb;
                blast.embers = &embers;
            }};
}

eng::Template poisonSprayTemplate() {
    return {"PoisonSpray", [](GameObject& root) {
                root.label = "PoisonSpray";
                root.layer = MatchLayers::SkillActor;
                auto& rb = floatingBody(root, 1.f);
                auto& circle = root.addComponent<eng::CircleCollider2D>();
                // No trigger is set here, unlike on the fire blast, so the drop physically
                // collides.
                circle.setRadius(0.12f);
                circle.setMaterial({0.f, 0.6f});
                auto& look = root.addComponent<SpriteRenderer>(Sprite::load("effects/poison_drop"), DrawLayers::Effects, 1);
                auto& ps = trailParticles(root, "Bubbles", Color{0.55f, 1.f, 0.25f, 0.8f}, 0.16f, 24.f, 0.6f);
                auto& spray = root.addComponent<PoisonSpray>();
                spray.rb = &rb;
                spray.collider = &circle;
                spray.look = &look;
                spray.ps = &ps;
            }};
}

eng::Template bouncePredictorTemplate() {
    return {"BouncePredictor", [](GameObject& root) {
                root.label = "BouncePredictor";
                root.layer = MatchLayers::Predictor;
                // Four times a ball's speed from the same push, so the trace is drawn at once.
                auto& rb = floatingBody(root, 0.25f);
                // At such a speed the body could pass a thin collider between two physics steps;
                // bullet mode sweeps its path so that the bounce is still found.
                rb.setBullet(true);
                auto& circle = root.addComponent<eng::CircleCollider2D>();
                circle.setRadius(0.2f);
                circle.setMaterial({0.f, 1.f});
                auto& trace = root.addComponent<PredictionTrace>();
                trace.sortingLayer = DrawLayers::Effects;
                // On the shared effects layer this order is below the -1 of the particle trails.
                trace.sortingOrder = -3;
                trace.dot = Sprite::load("effects/trace_dot");
                auto& p = root.addComponent<BouncePredictor>();
                p.rb = &rb;
                p.circle = &circle;
                p.trace = &trace;
            }};
}

// Expects an object without these parts, and adds a trigger area, smoke and then the behaviour,
// which is given no pointers.
void dressDeathTrail(GameObject& trail) {
    trail.layer = MatchLayers::SkillActor;
    auto& area = trail.addComponent<eng::CircleCollider2D>();
    area.setRadius(0.32f);
    area.setTrigger(true);
    auto& smoke = trail.addComponent<ParticleSystem>();
    smoke.sortingLayer = DrawLayers::Balls;
    smoke.sortingOrder = -2;
    smoke.rateOverTime = 70.f;
    smoke.startLifetime = 0.5f;
    smoke.startSpeed = 0.25f;
    smoke.startSize = 0.42f;
    smoke.endSize = 0.2f;
    smoke.startColor = Color{0.52f, 0.16f, 0.85f, 0.85f};
    // The end colour is fully transparent, so the smoke fades out instead of vanishing abruptly.
    smoke.endColor = Color{0.1f, 0.f, 0.2f, 0.f};
    smoke.emitRadius = 0.08f;
    // At 70 a second for half a second about 35 particles are alive, so the cap of 48 is not
    // reached at a steady pace.
    smoke.maxParticles = 48;
    trail.addComponent<DeathTrail>();
}

PowerUpsIcons& buildSkillIcons(GameObject& hudRoot) {
    constexpr float kIcon = 96.f;
    // The row is 1000 wide, enough for nine icons: 9 x 96 plus 8 gaps of 14 is 976, while a tenth
    // would need 1086.
    eng::ui::RectTransform& row = uikit::rect(hudRoot, "PowerUpsIcons", {0.5f, 0.f}, {0.f, 96.f}, {1000.f, kIcon + 8.f}, {0.5f, 0.f});
    auto& layout = row.gameObject().addComponent<eng::ui::HorizontalLayoutGroup>();
    layout.spacing = 14.f;
    layout.childAlignment = eng::ui::TextAnchor::MiddleCenter;
    auto& icons = row.gameObject().addComponent<PowerUpsIcons>();
    // Only the template is stored here, and the row starts empty. The icon size is a compile-time
    // constant, so the function can use it without capturing it.
    icons.iconTemplate = eng::Template("SkillIcon", [](GameObject& root) {
        root.addComponent<eng::ui::RectTransform>().setSizeDelta({kIcon, kIcon});
        eng::ui::Image& icon = uikit::image(root, "Icon", "", {0.5f, 0.5f}, {0.f, 0.f}, {kIcon, kIcon});
        // A picture that is not square is fitted inside the icon instead of being stretched.
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        eng::ui::Text& count = uikit::text(root, "countDown", "", 40, {0.5f, 0.5f}, {0.f, 0.f}, {kIcon, kIcon}, Color::white(), true);
        count.wrap = false;
        count.raycastTarget = false;
        // The dark shadow keeps the white digits readable over a bright icon.
        auto& shadow = count.gameObject().addComponent<eng::ui::Shadow>();
        shadow.effectColor = Color{0.f, 0.f, 0.f, 0.75f};
        shadow.effectDistance = {2.f, -3.f};
        // Added last, once the icon and countdown children exist; it is handed no pointers to
        // them.
        root.addComponent<SkillUI>();
    });
    return icons;
}

}  // namespace tw::SkillTemplates
