/*
 * Holds the tables and switches behind the enumerations' names, colours and block-to-biome
 * mappings. Names go through two shared templates, one from value to text and one back, each
 * working on a table whose index is the enum value. Colours go through one palette table that is
 * reached only after a range check, so values outside the element biomes fall back to white. The
 * compile-time checks tie table sizes and value runs to the header, so a change to an enumeration
 * has to be carried through here as well.
 */
#include "core/DataTypes.h"

#include "core/Colors.h"

#include <array>

namespace tw {
namespace {

// Member names in value order; the index is the value.
constexpr std::array<std::string_view, 15> kHexTypeNames = {
    "Earth",
    "Fire",
    "Growth",
    "Poison",
    "Water",
    "Shadow",
    "Test",
    "FireBiome",
    "EarthBiome",
    "WaterBiome",
    "GrowthBiome",
    "ShadowBiome",
    "PoisonBiome",
    "HighPointGrowth",
    "Default",
};
// Element names come first, in the same order as the palette rows; "Random" and "Default" are
// valid names too, though they have no palette.
constexpr std::array<std::string_view, 8> kBiomeTypeNames = {
    "Fire",
    "Earth",
    "Water",
    "Growth",
    "Poison",
    "Shadow",
    "Random",
    "Default",
};
// The position of a row decides which skill a name stands for, so a new name goes where its value
// puts it, not beside related skills.
constexpr std::array<std::string_view, 55> kPowerUpsNames = {
    "FireGainMoreEssence",
    "FireBallSpeedUp1",
    "FireBallSpeedUp2",
    "FireBallDamageUp1",
    "FireBallDamageUp2",
    "FireBlast",
    "FireExplosionUp",
    "FireCreateFireElement",
    "FireMassiveFireball",
    "EarthSpawn3Elements",
    "EarthQuakingHit",
    "EarthGainMoreEssence",
    "EarthFallOutBarrier",
    "EarthNoPaddleStun",
    "EarthHeavyBall",
    "EarthElementPaddleBounce",
    "EarthMagneticPaddle",
    "EarthQuake",
    "GrowthGainMoreEssence",
    "GrowthBallSizeUp1",
    "GrowthPaddleWidthUp",
    "GrowthBallSizeUp2",
    "GrowthSideSticky",
    "GrowthSpawnUnderTop",
    "GrowthHighPointSpawn",
    "GrowthCreateGrowthElement",
    "GrowthStickyPaddle",
    "PoisonGainMoreEssence",
    "PoisonBallDamageUp",
    "PoisonPoisonSpread",
    "PoisonExtendDuration",
    "PoisonStartPoisoned",
    "PoisonIncreaseBaseCombo",
    "PoisonXHitsPoison",
    "PoisonMaxCombo",
    "PoisonSpray",
    "ShadowGainMoreEssence",
    "ShadowDisableShadow",
    "ShadowLaunch",
    "ShadowXHitsShadowBall",
    "ShadowWormHole",
    "ShadowTrail",
    "ShadowTeleporterPaddle",
    "ShadowMultipleBalls",
    "ShadowSlowTime",
    "WaterGainMoreEssence",
    "WaterExtraLife1",
    "WaterBouncePredictor",
    "WaterExtraLife2",
    "WaterGeyserLaunch",
    "WaterAdditionalPaddle",
    "WaterExtraLife3",
    "WaterPickElementDirection",
    "WaterControlBall",
    "Placeholder",
};
constexpr std::array<std::string_view, 3> kPowerUpStateNames = {
    "CoolDown",
    "Active",
    "Available",
};
constexpr std::array<std::string_view, 3> kCoolDownTypeNames = {
    "TimeBased",
    "XHits",
    "None",
};
constexpr std::array<std::string_view, 9> kBossMovementNames = {
    "AllRightLeft",
    "AllUpDown",
    "ColumnsRightLeft",
    "RandomUpDown",
    "VerticalWave",
    "HorizontalWave",
    "RotateAroundElements",
    "BreatheFromCenter",
    "None",
};

// These compare sizes only. Two swapped names, or a missing string that leaves a blank last entry,
// would still compile, so the order has to be checked by eye against the header.
static_assert(kHexTypeNames.size() == enumCount<HexType>());
static_assert(kBiomeTypeNames.size() == enumCount<BiomeType>());
static_assert(kPowerUpsNames.size() == enumCount<PowerUps>());
static_assert(kPowerUpStateNames.size() == enumCount<PowerUpState>());
static_assert(kCoolDownTypeNames.size() == enumCount<CoolDownType>());
static_assert(kBossMovementNames.size() == enumCount<BossMovement>());

// N is deduced from the table, so one body serves every enumeration.
template <class E, size_t N>
std::string nameFrom(const std::array<std::string_view, N>& names, E v) {
    // The sign is tested before the cast to size_t, as a negative value would turn into a huge
    // index. For HexType, 7 gives "FireBiome", while 99 gives "99" and -1 gives "-1".
    auto i = static_cast<int32_t>(v);
    if (i >= 0 && static_cast<size_t>(i) < N) return std::string(names[static_cast<size_t>(i)]);
    return std::to_string(i);
}

// E appears only in the return type and cannot be deduced, so callers name it. The decimal text
// nameFrom writes for unknown values is not read back: "99" gives nothing.
template <class E, size_t N>
std::optional<E> valueFrom(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(static_cast<int32_t>(i));
    }
    return std::nullopt;
}

// One palette row per element biome, indexed by BiomeType value.
struct BiomePalette {
    // The order of these fields is the column order of every row in the table below.
    eng::Color main, background, accent, button;
};
// Rows follow BiomeType, not HexType: Water is biome 2 and takes the third row, although its
// element block has value 4.
constexpr std::array<BiomePalette, 6> kPalettes = {{
    {Colors::FireRed, Colors::FireRedBackground, Colors::FireRedAccent, Colors::FireRedButton},
    {Colors::EarthBrown, Colors::EarthBrownBackground, Colors::EarthBrownAccent, Colors::EarthBrownButton},
    {Colors::WaterBlue, Colors::WaterBlueBackground, Colors::WaterBlueAccent, Colors::WaterBlueButton},
    {Colors::GrowthGreen, Colors::GrowthGreenBackground, Colors::GrowthGreenAccent, Colors::GrowthGreenButton},
    {Colors::PoisonPink, Colors::PoisonPinkBackground, Colors::PoisonPinkAccent, Colors::PoisonPinkButton},
    {Colors::ShadowGrey, Colors::ShadowGreyBackground, Colors::ShadowGreyAccent, Colors::ShadowGreyButton},
}};

// Checks the row count and that the run starts at 0, which lets a biome's value serve directly as
// the index. It cannot tell whether the rows are in the right order.
static_assert(kPalettes.size() == kElementBiomes.size() && static_cast<int32_t>(kElementBiomes.front()) == 0,
              "one palette row per element biome, indexed by its value");

// The range check comes before the indexing, so Random (6) and Default (7) give null instead of
// reading past the six rows. The pointer refers to a constant table and stays valid for the whole
// program.
const BiomePalette* paletteOf(BiomeType biome) {
    return isElementBiome(biome) ? &kPalettes[static_cast<size_t>(biome)] : nullptr;
}

// The element blocks and the plain biome blocks are two runs of HexType values, one block of each
// per element biome.
constexpr HexType kFirstElementHex = HexType::Earth, kLastElementHex = HexType::Shadow;
// This run ends with Poison because ShadowBiome (11) comes before PoisonBiome (12), unlike in
// BiomeType, where Shadow is last.
constexpr HexType kFirstBiomeHex = HexType::FireBiome, kLastBiomeHex = HexType::PoisonBiome;
// Both ends count, hence the + 1: 12 - 7 + 1 is 6 plain blocks.
constexpr size_t runLength(HexType first, HexType last) {
    return static_cast<size_t>(static_cast<int32_t>(last) - static_cast<int32_t>(first) + 1);
}
// Moving either end of a run without changing the number of element biomes stops the build here.
static_assert(runLength(kFirstElementHex, kLastElementHex) == kElementBiomes.size());
static_assert(runLength(kFirstBiomeHex, kLastBiomeHex) == kElementBiomes.size());

// Both ends are inside the run. Test (6) sits between the two runs and belongs to neither.
constexpr bool inRun(HexType type, HexType first, HexType last) {
    const auto i = static_cast<int32_t>(type);
    return i >= static_cast<int32_t>(first) && i <= static_cast<int32_t>(last);
}

}  // namespace

// Spelled out case by case because the two enumerations order the elements differently: Fire is
// biome 0 but block 1, Earth is biome 1 but block 0. A plain cast would swap them.
HexType DataTypes::getHexEssenceFrom(BiomeType biome) {
    switch (biome) {
        case BiomeType::Fire: return HexType::Fire;
        case BiomeType::Earth: return HexType::Earth;
        case BiomeType::Water: return HexType::Water;
        case BiomeType::Growth: return HexType::Growth;
        case BiomeType::Poison: return HexType::Poison;
        case BiomeType::Shadow: return HexType::Shadow;
        default: return HexType::Default;
    }
}

// A fixed offset of 7 would suit Fire to Growth but swap Poison (4, block 12) and Shadow (5, block
// 11).
HexType DataTypes::getHexFrom(BiomeType biome) {
    switch (biome) {
        case BiomeType::Fire: return HexType::FireBiome;
        case BiomeType::Earth: return HexType::EarthBiome;
        case BiomeType::Water: return HexType::WaterBiome;
        case BiomeType::Growth: return HexType::GrowthBiome;
        case BiomeType::Poison: return HexType::PoisonBiome;
        case BiomeType::Shadow: return HexType::ShadowBiome;
        default: return HexType::Default;
    }
}

// Undoes both mappings above: an element biome turned into either of its blocks comes back
// unchanged. Random is never returned.
BiomeType DataTypes::GetBiomeFrom(HexType type) {
    switch (type) {
        case HexType::Earth:
        case HexType::EarthBiome: return BiomeType::Earth;
        case HexType::Fire:
        case HexType::FireBiome: return BiomeType::Fire;
        case HexType::Growth:
        case HexType::GrowthBiome: return BiomeType::Growth;
        case HexType::Poison:
        case HexType::PoisonBiome: return BiomeType::Poison;
        case HexType::Water:
        case HexType::WaterBiome: return BiomeType::Water;
        case HexType::Shadow:
        case HexType::ShadowBiome: return BiomeType::Shadow;
        default: return BiomeType::Default;
    }
}

// "Random" and "Default" are found by the lookup but rejected by the element check, so they give
// Fire as well. A caller cannot tell an unknown name from a real "Fire".
BiomeType DataTypes::GetBiomeFrom(std::string_view name) {
    const std::optional<BiomeType> b = enumFromName<BiomeType>(name);
    return b && isElementBiome(*b) ? *b : BiomeType::Fire;
}

bool DataTypes::IsBiome(HexType type) { return inRun(type, kFirstBiomeHex, kLastBiomeHex); }

bool DataTypes::IsElement(HexType type) { return inRun(type, kFirstElementHex, kLastElementHex); }

// Like the three getters below, relies on paletteOf returning null for a biome without a row.
eng::Color DataTypes::GetColorFrom(BiomeType biome) {
    const BiomePalette* p = paletteOf(biome);
    return p ? p->main : eng::Color::white();
}

eng::Color DataTypes::GetBackgroundColorFrom(BiomeType biome) {
    const BiomePalette* p = paletteOf(biome);
    return p ? p->background : eng::Color::white();
}

eng::Color DataTypes::GetAccentColorFrom(BiomeType biome) {
    const BiomePalette* p = paletteOf(biome);
    return p ? p->accent : eng::Color::white();
}

eng::Color DataTypes::GetButtonColorFrom(BiomeType biome) {
    const BiomePalette* p = paletteOf(biome);
    return p ? p->button : eng::Color::white();
}

eng::Color DataTypes::GetEssenceColorFrom(BiomeType biome) {
    // Shadow's accent is near black and would vanish against the dark field.
    if (biome == BiomeType::Shadow) return eng::Color::white();
    // Random, Default and unknown values still end up white, through the accent getter's own
    // fallback.
    return GetAccentColorFrom(biome);
}

std::string enumName(HexType v) { return nameFrom(kHexTypeNames, v); }
std::string enumName(BiomeType v) { return nameFrom(kBiomeTypeNames, v); }
std::string enumName(PowerUps v) { return nameFrom(kPowerUpsNames, v); }
std::string enumName(PowerUpState v) { return nameFrom(kPowerUpStateNames, v); }
std::string enumName(CoolDownType v) { return nameFrom(kCoolDownTypeNames, v); }
std::string enumName(BossMovement v) { return nameFrom(kBossMovementNames, v); }

// The general template has no body, so each enumeration needs its own specialisation. The header
// declares them, which lets GetBiomeFrom use one above its definition.
template <>
std::optional<HexType> enumFromName<HexType>(std::string_view n) { return valueFrom<HexType>(kHexTypeNames, n); }
template <>
std::optional<BiomeType> enumFromName<BiomeType>(std::string_view n) { return valueFrom<BiomeType>(kBiomeTypeNames, n); }
template <>
std::optional<PowerUps> enumFromName<PowerUps>(std::string_view n) { return valueFrom<PowerUps>(kPowerUpsNames, n); }
template <>
std::optional<PowerUpState> enumFromName<PowerUpState>(std::string_view n) {
    return valueFrom<PowerUpState>(kPowerUpStateNames, n);
}
template <>
std::optional<CoolDownType> enumFromName<CoolDownType>(std::string_view n) {
    return valueFrom<CoolDownType>(kCoolDownTypeNames, n);
}
template <>
std::optional<BossMovement> enumFromName<BossMovement>(std::string_view n) {
    return valueFrom<BossMovement>(kBossMovementNames, n);
}

}  // namespace tw
