// A block's look: it follows the block's type and health. Biome blocks show their health as an
// outer and an inner ring in their biome's colours; element blocks are crystals of their
// element. Every change of type, health or record sets needsUpdate and the block is redrawn in
// the next frame; nothing is redrawn otherwise.
#pragma once

#include "blocks/HexBuilderData.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <array>
#include <vector>

namespace eng {
class SpriteRenderer;
}

namespace tw {

class HexBuilder : public eng::Behaviour {
public:
    // ---- Scene settings
    // One record per type; the first with a matching type is used.
    std::vector<HexBuilderData> builderData;
    // Shown by blocks whose type has no record.
    eng::Sprite defaultHexSprite;
    // The inner health ring over a biome block (the block's second child).
    eng::Ref<eng::SpriteRenderer> healthSprite;
    eng::Material crystal = eng::Material::crystal();
    eng::Material basic = eng::Material::basic();
    // Outer and inner ring sprites for health 1, 2, 3 and 4 or more.
    eng::Sprite hR1_Outer, hR2_Outer, hR3_Outer, hR4_Outer;
    eng::Sprite hR1_Inner, hR2_Inner, hR3_Inner, hR4_Inner;

    // A redraw is due.
    bool needsUpdate = true;
    // Keep the block's own colour instead of its biome's background colour.
    bool overrideColor = false;

    // Redraws the block and clears needsUpdate.
    void AssignAttributes();
    // The first record for the type, or null.
    const HexBuilderData* GetHexBuilderDataFrom(HexType type) const;
    // Ring sprites by health: 1, 2, 3, then 4 or more; none at 0 or less.
    eng::Sprite getHexRedoneInnerSprite(int health) const;
    eng::Sprite getHexRedoneOuterSprite(int health) const;

    void awake() override;
    void update() override;
};

}  // namespace tw
