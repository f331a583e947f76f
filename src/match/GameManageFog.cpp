// Match controller: the shadow fog. A Shadow block's death lays a tile layer of fog over the
// grid for 10 game seconds; balls clear the tiles they pass over, and a block's contact or death
// clears its own tile. While it is on, every ball shows its ghost overlay.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Tilemap.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "match/Ball.h"

namespace tw {

namespace {
// The fog eases in and out over this many game seconds instead of popping.
constexpr float kFogFadeSeconds = 0.3f;

eng::TweenValue getLayerAlpha(eng::Object& o, int) { return static_cast<eng::Tilemap&>(o).color.a; }
void setLayerAlpha(eng::Object& o, int, const eng::TweenValue& v) { static_cast<eng::Tilemap&>(o).color.a = v.asFloat(); }

eng::Tween fadeLayer(eng::Tilemap& layer, float alpha) {
    eng::TweenProperty p;
    p.target = &layer;
    p.get = getLayerAlpha;
    p.set = setLayerAlpha;
    return eng::tween::make(p, alpha, kFogFadeSeconds);
}
}  // namespace

void GameManage::showShadow() {
    if (shadowOffCountdown.running()) stopCoroutine(shadowOffCountdown);
    if (!shadowFogLayer && scene.shadowFogPrefab && scene.gridInstance) {
        // A child of the grid, so its cells are the grid's cells.
        if (eng::GameObject* fog = eng::instantiate(scene.shadowFogPrefab, scene.gridInstance.get())) {
            shadowFogLayer = fog->getComponent<eng::Tilemap>();
            if (eng::Tilemap* layer = shadowFogLayer.get()) {
                layer->color.a = 0.f;
                fadeLayer(*layer, 1.f);
            }
        }
    }
    shadowOn = true;
    if (eng::Tilemap* layer = shadowFogLayer.get()) {
        layer->gameObject().setActive(true);
        layer->setEnabled(true);
        if (auto* r = layer->gameObject().getComponent<eng::Renderer>()) r->setEnabled(true);
    }
    toggleBallShadowSprites(true);
    shadowOffCountdown = startCoroutine(shadowOffTimer(kShadowSeconds));
}

eng::Routine GameManage::shadowOffTimer(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    // This routine is over: turning the fog off must not try to stop it.
    shadowOffCountdown = {};
    turnOffShadow();
}

void GameManage::turnOffShadow() {
    if (shadowOffCountdown.running()) stopCoroutine(shadowOffCountdown);
    shadowOn = false;
    if (eng::Tilemap* layer = shadowFogLayer.get()) {
        // The layer is let go now (the next fog starts full) and fades out on its own.
        eng::GameObject& fog = layer->gameObject();
        fadeLayer(*layer, 0.f);
        eng::destroy(&fog, kFogFadeSeconds);
    }
    shadowFogLayer.reset();
    toggleBallShadowSprites(false);
}

void GameManage::removeShadow(eng::Vector3 worldPos) {
    eng::Tilemap* layer = shadowFogLayer.get();
    if (!layer || !shadowOn) return;
    layer->removeTile(layer->worldToCell(worldPos));
}

void GameManage::checkBallPositionsAndRemoveShadow() {
    eng::Tilemap* layer = shadowFogLayer.get();
    if (!layer) return;
    for (auto& b : ballInstances) {
        if (!b) continue;
        const eng::Vector3Int cell = layer->worldToCell(b->transform().position());
        const eng::Tile* tile = layer->getTile(cell);
        if (tile && tile == scene.blackTile.get()) layer->removeTile(cell);
    }
}

void GameManage::toggleBallShadowSprites(bool on) {
    for (auto& b : ballInstances) {
        if (b) b->toggleShadowBallSprite(on);
    }
}

}  // namespace tw
