// The block's essence drop decision at death.
#include "blocks/Drop.h"
#include "blocks/Hex.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace tw {

namespace {
constexpr PowerUps kGainMoreEssence[] = {
    PowerUps::FireGainMoreEssence,   PowerUps::EarthGainMoreEssence,  PowerUps::WaterGainMoreEssence,
    PowerUps::GrowthGainMoreEssence, PowerUps::ShadowGainMoreEssence, PowerUps::PoisonGainMoreEssence,
};
constexpr float kHighPointDropChance = 0.4f;
constexpr float kBiomeBonusPerSkill = 0.1f;
constexpr float kElementBonusPerSkill = 0.9f;

BiomeType levelBiome() {
    const MatchLink* match = MatchLink::current();
    return match ? match->GetBiomeType() : BiomeType::Fire;
}
}  // namespace

int Hex::GainMoreEssenceCount() {
    int n = 0;
    for (PowerUps p : kGainMoreEssence) n += paddleHas(p) ? 1 : 0;
    return n;
}

void Hex::doDrop() {
    const HexType type = getHexType();
    const bool biomeBlock = DataTypes::IsBiome(type);
    const bool highPoint = type == HexType::HighPointGrowth;
    // High-point blocks drop the level's essence; every other block its own element's (a plain
    // block's own is its biome's).
    const BiomeType element = highPoint ? levelBiome() : DataTypes::GetBiomeFrom(type);

    if (essenceDrop && (!biomeBlock || isVined)) {
        if (highPoint) {
            if (eng::random().value() < kHighPointDropChance) spawnEssence(essenceDrop, element);
        } else {
            spawnEssence(essenceDrop, element);
        }
    }

    const int n = GainMoreEssenceCount();
    if (n >= 1 && essenceDrop) {
        const float p = (biomeBlock ? kBiomeBonusPerSkill : kElementBonusPerSkill) * static_cast<float>(n);
        if (eng::random().value() < p) spawnEssence(essenceDrop, element);
    }
}

eng::GameObject* Hex::spawnEssence(const eng::Template& dropTemplate, BiomeType type) {
    // Made under the block and let go at once, so it starts where the block is and lives on
    // in the block's scene after the block has gone.
    eng::GameObject* drop = eng::instantiate(dropTemplate, transform().position(), 0.f, &gameObject());
    if (!drop) return nullptr;
    const eng::Vector3 ownScale = drop->transform().localScale();
    drop->transform().setParent(nullptr, true);
    drop->transform().setLocalScale(ownScale);
    if (Drop* d = drop->getComponent<Drop>()) d->setDropType(type);
    return drop;
}

eng::GameObject* Hex::spawnEssence(const eng::Template& dropTemplate) {
    return spawnEssence(dropTemplate, DataTypes::GetBiomeFrom(getHexType()));
}

}  // namespace tw
