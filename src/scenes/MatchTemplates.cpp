/*
 * Describes the match's objects as templates: each function returns a name and a lambda that
 * dresses a root object. Inside a lambda the parts come first and the main script after them, so
 * that its fields can point at bodies, colliders and pictures that already exist. Each run wires
 * up the parts it has just made, so two balls share none of them. Sizes and positions build on the
 * header's geometry constants, which keeps ball, paddle and barrier in proportion.
 */
#include "scenes/MatchTemplates.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Ball.h"
#include "match/BallTrail.h"
#include "match/DragTip.h"
#include "match/FallOutBarrier.h"
#include "match/HitFlash.h"
#include "match/Paddle.h"
#include "scenes/SkillTemplates.h"
#include "shell/DrawLayers.h"
#include "shell/sound/GameSounds.h"

namespace tw::MatchTemplates {

using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;

namespace {
// Walls, paddle and balls bounce fully and without friction, so the ball keeps its speed.
constexpr eng::PhysicsMaterial2D kBouncy{0.f, 1.f};

// Returns the renderer, not the child; callers that need to switch or scale the child go through
// gameObject().
SpriteRenderer& spriteChild(GameObject& parent, const char* name, const char* sprite, int layer, int order) {
    GameObject& g = eng::createObject(name, &parent);
    return g.addComponent<SpriteRenderer>(Sprite::load(sprite), layer, order);
}
}  // namespace

eng::Template ballTemplate() {
    return {"Ball", [](GameObject& root) {
                root.label = "Ball";
                root.layer = MatchLayers::BallResting;
                auto& rb = root.addComponent<eng::Rigidbody2D>();
                rb.setBodyType(eng::RigidbodyType2D::Kinematic);
                rb.setGravityScale(0.f);
                // A bullet body is swept along its path between physics steps, so a fast ball
                // meets thin colliders instead of skipping past them.
                rb.setBullet(true);
                // The children turn with the root, so a spin picked up from a bounce would also
                // turn the picture and the aim pointer.
                rb.setFreezeRotation(true);
                rb.setMass(1.f);
                auto& circle = root.addComponent<eng::CircleCollider2D>();
                circle.setRadius(kBallRadius);
                circle.setMaterial(kBouncy);

                // All of the ball's pictures share one layer, so the order number decides what
                // covers what: tail -2, aim pointer -1, ball 0, ghost 1.
                auto& look = spriteChild(root, "Sprite", "ball/ball", DrawLayers::Balls, 0);
                auto& ghost = spriteChild(root, "Ghost", "ball/ghost", DrawLayers::Balls, 1);
                ghost.gameObject().setActive(false);
                // The pointer turns about the ball; its picture stands above it.
                GameObject& aim = eng::createObject("Aim", &root);
                GameObject& arrow = eng::createObject("Arrow", &aim);
                // The offset belongs to the arrow and not to "Aim", which stays at the ball's
                // centre: a quarter turn of "Aim" carries the arrow from 1.45 above the ball to
                // 1.45 beside it, still pointing outwards.
                arrow.transform().setLocalPosition({0.f, 1.45f, 0.f});
                arrow.addComponent<SpriteRenderer>(Sprite::load("ball/aim"), DrawLayers::Balls, -1);
                aim.setActive(false);
                GameObject& trail = eng::createObject("DeathTrail", &root);
                SkillTemplates::dressDeathTrail(trail);
                trail.setActive(false);

                auto& ball = root.addComponent<Ball>();
                // Drawn under the ball, behind its aim pointer.
                auto& tail = root.addComponent<BallTrail>();
                tail.sortingLayer = DrawLayers::Balls;
                tail.sortingOrder = -2;
                ball.rb = &rb;
                ball.circle = &circle;
                ball.mainSprite = &look;
                ball.ghostlySprite = &ghost;
                ball.geyserDirection = &aim;
                ball.deathTrail = &trail;
                const GameSounds& sounds = GameSounds::instance();
                // Filled in index order, from 0 to kBallHits - 1, so positions in the list match
                // the sound numbers.
                for (int i = 0; i < GameSounds::kBallHits; ++i) ball.ballHits.push_back(sounds.ballHit(i));
                ball.ballStick = sounds.ballStick();
            }};
}

eng::Template paddleTemplate() {
    return {"Paddle", [](GameObject& root) {
                root.label = "Paddle";
                root.layer = MatchLayers::Paddle;
                auto& rb = root.addComponent<eng::Rigidbody2D>();
                rb.setBodyType(eng::RigidbodyType2D::Kinematic);
                rb.setGravityScale(0.f);
                rb.setFreezeRotation(true);
                auto& box = root.addComponent<eng::BoxCollider2D>();
                box.setSize({kPaddleWidth, kPaddleHeight});
                box.setMaterial(kBouncy);

                auto& look = spriteChild(root, "Sprite", "paddle/paddle", DrawLayers::Paddle, 0);
                // Order 2 draws the flash over the sticky zones (1) as well as the paddle (0).
                auto& flash = spriteChild(root, "Flash", "paddle/flash", DrawLayers::Paddle, 2);

                // Each zone's horizontal scale is its half-width, so the paddle's widening rule can
                // keep the zones flush with its ends; the picture inside undoes that scale.
                GameObject& group = eng::createObject("StickyOuters", &root);
                group.addComponent<StickyPaddleOuters>();
                constexpr float kZoneHalf = 0.2f;
                for (int side = 0; side < 2; ++side) {
                    GameObject& zone = eng::createObject(side == 0 ? "StickyLeft" : "StickyRight", &group);
                    zone.label = "StickyOuter";
                    zone.layer = MatchLayers::Paddle;
                    zone.transform().setLocalScale({kZoneHalf, 1.f, 1.f});
                    // Half the paddle plus half the zone: 1 + 0.2 = 1.2, so the right zone runs
                    // from 1.0, the paddle's end, to 1.4, and the left one mirrors it.
                    const float x = kPaddleWidth * 0.5f + kZoneHalf;
                    zone.transform().setLocalPosition({side == 0 ? -x : x, 0.f, 0.f});
                    auto& zb = zone.addComponent<eng::BoxCollider2D>();
                    // The local width must stay 2, reaching from -1 to 1, for the scale to equal
                    // the half-width: 2 x 0.2 = 0.4 across. The height of 0.48 stands out 0.04
                    // above and below the paddle's 0.4.
                    zb.setSize({2.f, 0.48f});
                    zb.setMaterial(kBouncy);
                    auto& pic = spriteChild(zone, "Sprite", "paddle/sticky", DrawLayers::Paddle, 1);
                    // 1 / 0.2 = 5, and 5 x 0.2 brings the picture back to its natural width.
                    pic.gameObject().transform().setLocalScale({1.f / kZoneHalf, 1.f, 1.f});
                    pic.flipX = side == 1;
                }
                // Switching the group takes both zones, colliders included, in or out together.
                group.setActive(false);

                GameObject& spawn = eng::createObject("BallSpawn", &root);
                // 0.2 + 0.2 + 0.02 = 0.42 above the paddle's centre: a ball placed here clears the
                // top by 0.02 and does not start in contact.
                spawn.transform().setLocalPosition({0.f, kPaddleHeight * 0.5f + kBallRadius + 0.02f, 0.f});

                auto& paddle = root.addComponent<Paddle>();
                paddle.rb = &rb;
                paddle.box = &box;
                paddle.paddleSprite = &look;
                paddle.flashSprite = &flash;
            }};
}

eng::Template fallOutBarrierTemplate() {
    return {"FallOutBarrier", [](GameObject& root) {
                // Falling earth chunks end on it as on the death line.
                root.label = "FallOutBarrier";
                root.transform().setLocalPosition({0.f, kBarrierY, 0.f});
                auto& box = root.addComponent<eng::BoxCollider2D>();
                // Spans the field from one wall's inner face to the other. Its top lies at -9.4
                // and the underside of the paddle at -8.7, so a ball 0.4 across fits in the gap of
                // 0.7.
                box.setSize({kWallInnerX * 2.f, 0.2f});
                box.setMaterial(kBouncy);
                root.addComponent<SpriteRenderer>(Sprite::load("field/barrier"), DrawLayers::Barrier, 0);
                root.addComponent<FallOutBarrier>();
            }};
}

eng::Template ballHitTemplate() {
    return {"Ball hit", [](GameObject& root) {
                // Just a picture, with no collider or body, so a flash cannot deflect a ball.
                auto& s = root.addComponent<SpriteRenderer>(Sprite::load("effects/ball_hit"), DrawLayers::Effects, 0);
                root.addComponent<HitFlash>().sprite = &s;
            }};
}

eng::Template dragTipTemplate() {
    return {"DragTip", [](GameObject& root) {
                // "All" hides the whole tip at once, while the arrows and the dot can still be
                // switched separately.
                GameObject& all = eng::createObject("All", &root);
                GameObject& arrows = eng::createObject("Arrows", &all);
                for (int side = 0; side < 2; ++side) {
                    GameObject& a = eng::createObject(side == 0 ? "Left" : "Right", &arrows);
                    a.transform().setLocalPosition({side == 0 ? -14.f : 14.f, 0.f, 0.f});
                    a.transform().setLocalRotation(side == 0 ? 90.f : -90.f);
                    // Scale applies before rotation, so after the quarter turn the 6 runs
                    // vertically and the 3 along the arrow's direction.
                    a.transform().setLocalScale({6.f, 3.f, 1.f});
                    a.addComponent<SpriteRenderer>(Sprite::load("ball/aim"), DrawLayers::Effects, 5);
                }
                GameObject& dot = eng::createObject("Dot", &all);
                // In tenths of a world unit, 14 shows the ghost picture at 1.4 times its size on a
                // ball.
                dot.transform().setLocalScale({14.f, 14.f, 1.f});
                dot.addComponent<SpriteRenderer>(Sprite::load("ball/ghost"), DrawLayers::Effects, 6);
                auto& tip = root.addComponent<DragTip>();
                tip.allGroup = &all;
                tip.arrowsGroup = &arrows;
                tip.dotGroup = &dot;
            }};
}

}  // namespace tw::MatchTemplates
