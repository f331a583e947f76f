/*
 * Describes the fog, the boss and its stun shot as templates: a name plus a function that fits out
 * an empty root object. Calling one of these functions creates no game object; the work happens
 * when the template is used. The fog's function also reads the grid above its root, so where it is
 * made matters. The boss receives the stun shot's template and not a finished shot, so shots can
 * be made from it later.
 */
#include "scenes/FieldTemplates.h"

#include "blocks/BossBattle.h"
#include "blocks/HexPulseColor.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/grid/Tilemap.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "match/Ball.h"
#include "scenes/MatchTemplates.h"
#include "shell/DrawLayers.h"
#include "shell/sound/GameSounds.h"
#include "skills/StunShot.h"

#include <algorithm>

namespace tw::FieldTemplates {

using eng::GameObject;

namespace {
// How far past the walls and the top wall a cell's centre may lie and still be fogged, so the
// fog's edge tiles reach the walls.
constexpr float kFogMargin = 0.35f;
}  // namespace

std::shared_ptr<const eng::Tile> fogTile() { return std::make_shared<eng::Tile>(eng::Tile{"field/fog", eng::Color::white()}); }

// The function holds a share of the tile, keeping it alive as long as the template, and puts that
// one tile in every fogged cell.
eng::Template shadowFogTemplate(std::shared_ptr<const eng::Tile> tile) {
    return {"Shadow Fog", [tile](GameObject& root) {
                auto& layer = root.addComponent<eng::Tilemap>();
                root.addComponent<eng::TilemapRenderer>().sortingLayer = DrawLayers::Fog;
                // Made under the grid, whose cells it takes; anywhere else it stays empty.
                if (!layer.layoutGrid() || !tile) return;
                // Only the sides and top are widened by the margin; the lower limit stays exactly
                // at kFogBottomY.
                const float left = -MatchTemplates::kWallInnerX - kFogMargin;
                const float right = MatchTemplates::kWallInnerX + kFogMargin;
                const float top = MatchTemplates::kTopInnerY + kFogMargin;
                // Every cell between the corners, plus one all round, is tried by its centre.
                const eng::Vector3Int a = layer.worldToCell({left, kFogBottomY, 0.f});
                const eng::Vector3Int b = layer.worldToCell({right, top, 0.f});
                // The two corners are sorted because cell indices need not grow in the same
                // direction as world coordinates. The extra ring catches cells whose centres
                // rounding would miss, and the centre test drops those outside.
                for (int y = std::min(a.y, b.y) - 1; y <= std::max(a.y, b.y) + 1; ++y) {
                    for (int x = std::min(a.x, b.x) - 1; x <= std::max(a.x, b.x) + 1; ++x) {
                        const eng::Vector3 c = layer.cellToWorld({x, y, 0});
                        if (c.x >= left && c.x <= right && c.y >= kFogBottomY && c.y <= top) layer.setTile({x, y, 0}, tile);
                    }
                }
            }};
}

eng::Template bossBattleTemplate() {
    return {"BossBattle", [](GameObject& root) { root.addComponent<BossBattle>().stunShot = stunShotTemplate(); }};
}

eng::Template stunShotTemplate() {
    return {"StunShot", [](GameObject& root) {
                root.layer = MatchLayers::StunShot;
                auto& rb = root.addComponent<eng::Rigidbody2D>();
                rb.setGravityScale(0.f);
                rb.setFreezeRotation(true);
                rb.setMass(1.f);
                auto& c = root.addComponent<eng::CircleCollider2D>();
                c.setRadius(0.25f);
                // A trigger reports overlaps without pushing what it meets.
                c.setTrigger(true);
                root.addComponent<eng::SpriteRenderer>(eng::Sprite::load("effects/stun_shot"), DrawLayers::Effects, 1);

                GameObject& glow = eng::createObject("Glow", &root);
                glow.transform().setLocalScale({2.2f, 2.2f, 1.f});
                // Order 0 puts the glow under the bolt, which has order 1; the sparks at -1 lie
                // beneath both.
                auto& g = glow.addComponent<eng::SpriteRenderer>(eng::Sprite::load("drops/glow"), DrawLayers::Effects, 0);
                g.color = eng::Color{1.f, 0.9f, 0.35f, 0.8f};
                auto& pulse = glow.addComponent<HexPulseColor>();
                pulse.fadeTo = 0.35f;
                pulse.duration = 0.25f;

                GameObject& sparks = eng::createObject("Sparks", &root);
                auto& p = sparks.addComponent<eng::ParticleSystem>();
                p.sortingLayer = DrawLayers::Effects;
                p.sortingOrder = -1;
                // At 0.35 seconds each, about 10.5 sparks live at once, within the cap of 14.
                p.rateOverTime = 30.f;
                p.startLifetime = 0.35f;
                p.startSpeed = 0.6f;
                p.startSize = 0.12f;
                p.endSize = 0.2f;
                p.startColor = eng::Color{1.f, 0.95f, 0.5f, 1.f};
                p.emitRadius = 0.1f;
                p.maxParticles = 14;

                auto& shot = root.addComponent<StunShot>();
                // Points at the body on the same object, so the body has to be added first.
                shot.rb = &rb;
                const GameSounds& sounds = GameSounds::instance();
                shot.launchSound = sounds.stunShot();
                shot.hitSound = sounds.paddleStun();
                shot.hitSprite = eng::Sprite::load("effects/stun_hit");
            }};
}

}  // namespace tw::FieldTemplates
