/*
 * Gives the burst of a non-biome block its crystal look: start stops the parent's animator, hides
 * its first child's sprite and sets the material, then update applies sprite and texture every
 * frame. For a biome type the component switches itself off.
 */
#include "blocks/HexDeathAnimation.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tw {

bool HexDeathAnimation::switchOffForBiome() {
    if (!DataTypes::IsBiome(hexData.hexType)) return false;
    setEnabled(false);
    return true;
}

void HexDeathAnimation::start() {
    if (switchOffForBiome()) return;
    eng::Transform* parent = transform().parent();
    if (!parent) return;
    eng::GameObject& burst = parent->gameObject();
    if (auto* anim = burst.getComponent<eng::Animator>()) anim->setEnabled(false);
    _renderer = burst.getComponentInParent<eng::SpriteRenderer>();
    if (eng::Transform* first = parent->getChild(0)) {
        if (auto* r = first->gameObject().getComponent<eng::SpriteRenderer>()) r->setEnabled(false);
    }
    if (eng::SpriteRenderer* r = _renderer.get()) r->material = crystal;
}

void HexDeathAnimation::update() {
    // Tested here as well, so a type set after start still counts.
    if (switchOffForBiome()) return;
    eng::SpriteRenderer* r = _renderer.get();
    if (!r) return;
    r->sprite = colorTex;
    if (normalTex) r->setTexture(passthroughTexProperty, normalTex);
}

}  // namespace tw
