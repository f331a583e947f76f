// The crystal overlay of a death burst: a child of the burst object. For an element block it
// stops the burst's frames and shows a still crystal picture instead (colorTex, with normalTex
// laid over it by the crystal material); for a biome block it switches itself off, and the burst
// plays. Which it is follows the record set on the template.
#pragma once

#include "core/HexData.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace eng {
class SpriteRenderer;
}

namespace tw {

class HexDeathAnimation : public eng::Behaviour {
public:
    // ---- Scene settings
    eng::Sprite normalTex;
    eng::Sprite colorTex;
    HexData hexData;
    eng::Material crystal = eng::Material::crystal();
    // Kept with the template for a larger burst; not read.
    std::shared_ptr<const eng::AnimatorController> largeAnimatorController;
    std::string mainTexProperty = "_MainTex";
    std::string passthroughTexProperty = "_PassthroughTex";

    // The burst's sprite renderer found in the parents.
    eng::Ref<eng::SpriteRenderer> _renderer;

    void start() override;
    void update() override;

private:
    bool switchOffForBiome();
};

}  // namespace tw
