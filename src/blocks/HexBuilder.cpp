/*
 * Paints a block from its type and health: a redraw looks up the type's record, picks sprites,
 * colours and material, and writes the record's points and break sound back into the Hex. The
 * first drawing happens in awake; later updates redraw only while needsUpdate is set, so several
 * changes between two updates of a started block cost one redraw.
 */
#include "blocks/HexBuilder.h"

#include "blocks/Hex.h"
#include "core/Colors.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tw {

// The pointer leads into builderData and holds only until that vector changes.
const HexBuilderData* HexBuilder::GetHexBuilderDataFrom(HexType type) const {
    for (const HexBuilderData& d : builderData) {
        if (d.hexType == type) return &d;
    }
    return nullptr;
}

eng::Sprite HexBuilder::getHexRedoneInnerSprite(int health) const {
    if (health <= 0) return {};
    switch (health) {
        case 1: return hR1_Inner;
        case 2: return hR2_Inner;
        case 3: return hR3_Inner;
        default: return hR4_Inner;
    }
}

eng::Sprite HexBuilder::getHexRedoneOuterSprite(int health) const {
    if (health <= 0) return {};
    switch (health) {
        case 1: return hR1_Outer;
        case 2: return hR2_Outer;
        case 3: return hR3_Outer;
        default: return hR4_Outer;
    }
}

void HexBuilder::AssignAttributes() {
    // Cleared before the early returns, so an object without a Hex or a renderer is not tried
    // again every frame.
    needsUpdate = false;
    Hex* hex = gameObject().getComponent<Hex>();
    auto* body = gameObject().getComponent<eng::SpriteRenderer>();
    if (!hex || !body) return;
    const HexType type = hex->getHexType();

    const HexBuilderData* record = GetHexBuilderDataFrom(type);
    if (!record) {
        // Without a record only the sprite changes; ring, colours, material and points stay as
        // they were.
        body->sprite = defaultHexSprite;
        return;
    }
    body->sprite = record->sprite;

    eng::SpriteRenderer* ring = healthSprite.get();
    if (DataTypes::IsBiome(type)) {
        const BiomeType biome = DataTypes::GetBiomeFrom(type);
        const int health = hex->getHealth();
        body->sprite = getHexRedoneOuterSprite(health);
        if (ring) {
            ring->sprite = getHexRedoneInnerSprite(health);
            ring->color = DataTypes::GetAccentColorFrom(biome);
            // Switched on again because an earlier look of another type may have hidden the ring.
            ring->setEnabled(true);
        }
        // A redraw also clears a poison or vine tint, unless the look keeps its own colour.
        if (!overrideColor) body->color = DataTypes::GetBackgroundColorFrom(biome);
        body->material = basic;
        if (eng::SpriteRenderer* shadow = hex->hexShadow.get()) {
            // Biomes other than these two leave the shadow's colour as it was.
            if (biome == BiomeType::Fire) shadow->color = Colors::FireShadowColor;
            if (biome == BiomeType::Poison) shadow->color = Colors::PoisonShadowColor;
        }
    } else {
        if (type == HexType::HighPointGrowth) {
            body->color = DataTypes::GetAccentColorFrom(BiomeType::Growth);
        } else if (ring) {
            ring->setEnabled(false);
        }
        body->material = crystal;
    }

    // Written straight to the field, since setPointValue would set needsUpdate again and cause a
    // redraw every frame. A record value of 0 or more therefore also wins over points set through
    // the setters.
    if (record->pointValue >= 0) hex->hexData.points = record->pointValue;
    if (record->onBreak) hex->onBreak = record->onBreak;
}

void HexBuilder::awake() { AssignAttributes(); }

void HexBuilder::update() {
    if (needsUpdate) AssignAttributes();
}

}  // namespace tw
