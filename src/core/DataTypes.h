// The game's closed vocabularies: block types, biomes, skill identifiers, skill states, counter
// kinds and boss movement patterns, with the mappings between block types and biomes and the
// name lookups the save file and the tools need. The numeric values are written into the level
// file and the save file, so they must never be renumbered; biome names are save-file map keys.
#pragma once

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The identifier of one skill: nine per branch in the order Fire, Earth, Growth, Poison,
// Shadow, Water, then one placeholder.
enum class PowerUps : int32_t {
    FireGainMoreEssence = 0,
    FireBallSpeedUp1 = 1,
    FireBallSpeedUp2 = 2,
    FireBallDamageUp1 = 3,
    FireBallDamageUp2 = 4,
    FireBlast = 5,
    FireExplosionUp = 6,
    FireCreateFireElement = 7,
    FireMassiveFireball = 8,
    EarthSpawn3Elements = 9,
    EarthQuakingHit = 10,
    EarthGainMoreEssence = 11,
    EarthFallOutBarrier = 12,
    EarthNoPaddleStun = 13,
    EarthHeavyBall = 14,
    EarthElementPaddleBounce = 15,
    EarthMagneticPaddle = 16,
    EarthQuake = 17,
    GrowthGainMoreEssence = 18,
    GrowthBallSizeUp1 = 19,
    GrowthPaddleWidthUp = 20,
    GrowthBallSizeUp2 = 21,
    GrowthSideSticky = 22,
    GrowthSpawnUnderTop = 23,
    GrowthHighPointSpawn = 24,
    GrowthCreateGrowthElement = 25,
    GrowthStickyPaddle = 26,
    PoisonGainMoreEssence = 27,
    PoisonBallDamageUp = 28,
    PoisonPoisonSpread = 29,
    PoisonExtendDuration = 30,
    PoisonStartPoisoned = 31,
    PoisonIncreaseBaseCombo = 32,
    PoisonXHitsPoison = 33,
    PoisonMaxCombo = 34,
    PoisonSpray = 35,
    ShadowGainMoreEssence = 36,
    ShadowDisableShadow = 37,
    ShadowLaunch = 38,
    ShadowXHitsShadowBall = 39,
    ShadowWormHole = 40,
    ShadowTrail = 41,
    ShadowTeleporterPaddle = 42,
    ShadowMultipleBalls = 43,
    ShadowSlowTime = 44,
    WaterGainMoreEssence = 45,
    WaterExtraLife1 = 46,
    WaterBouncePredictor = 47,
    WaterExtraLife2 = 48,
    WaterGeyserLaunch = 49,
    WaterAdditionalPaddle = 50,
    WaterExtraLife3 = 51,
    WaterPickElementDirection = 52,
    WaterControlBall = 53,
    Placeholder = 54,
};

// The state of an active skill as reported to the in-match icons.
enum class PowerUpState : int32_t { CoolDown = 0, Active = 1, Available = 2 };

// How a skill's cool-down or active phase is counted: seconds, ball hits, or not shown.
enum class CoolDownType : int32_t { TimeBased = 0, XHits = 1, None = 2 };

// How a boss level's blocks move in formation; None (the level default) keeps them still.
enum class BossMovement : int32_t {
    AllRightLeft = 0,
    AllUpDown = 1,
    ColumnsRightLeft = 2,
    RandomUpDown = 3,
    VerticalWave = 4,
    HorizontalWave = 5,
    RotateAroundElements = 6,
    BreatheFromCenter = 7,
    None = 8,
};

// Block types, biomes and the pure, total mappings between them. Every function answers for
// every integer value, including values outside the enumerations (read from a hand-edited file).
struct DataTypes {
    // The type of one block. 0-5 are element blocks (not in BiomeType's order), 7-12 the plain
    // blocks of each biome.
    enum class HexType : int32_t {
        Earth = 0,
        Fire = 1,
        Growth = 2,
        Poison = 3,
        Water = 4,
        Shadow = 5,
        Test = 6,
        FireBiome = 7,
        EarthBiome = 8,
        WaterBiome = 9,
        GrowthBiome = 10,
        ShadowBiome = 11,
        PoisonBiome = 12,
        HighPointGrowth = 13,
        Default = 14,
    };

    // A biome, which is also the element of essence.
    enum class BiomeType : int32_t {
        Fire = 0,
        Earth = 1,
        Water = 2,
        Growth = 3,
        Poison = 4,
        Shadow = 5,
        Random = 6,
        Default = 7,
    };

    // The biome's element block; Default for a biome without one.
    static HexType getHexEssenceFrom(BiomeType biome);
    // The biome's plain block; Default for a biome without one.
    static HexType getHexFrom(BiomeType biome);
    // The biome (essence element) of a block type; Default for Test, HighPointGrowth and unknowns.
    static BiomeType GetBiomeFrom(HexType type);
    // Exact, case-sensitive element name to biome; any other text gives Fire.
    static BiomeType GetBiomeFrom(std::string_view name);
    // True for the plain biome blocks (FireBiome through PoisonBiome).
    static bool IsBiome(HexType type);
    // True for the six element blocks (Earth through Shadow).
    static bool IsElement(HexType type);

    // Palette colours per biome; opaque white for Random, Default and unknown values.
    static eng::Color GetColorFrom(BiomeType biome);
    static eng::Color GetBackgroundColorFrom(BiomeType biome);
    static eng::Color GetAccentColorFrom(BiomeType biome);
    static eng::Color GetButtonColorFrom(BiomeType biome);
    // The essence colour: the accent colour, except opaque white for Shadow.
    static eng::Color GetEssenceColorFrom(BiomeType biome);
};

using HexType = DataTypes::HexType;
using BiomeType = DataTypes::BiomeType;

// The six biomes that have blocks, skills and levels, in BiomeType order.
inline constexpr std::array<BiomeType, 6> kElementBiomes = {
    BiomeType::Fire, BiomeType::Earth, BiomeType::Water, BiomeType::Growth, BiomeType::Poison, BiomeType::Shadow};

// True for the six biomes of kElementBiomes (every other value, Random and Default among them, is
// not one): the one place that knows where their run of values begins and ends.
constexpr bool isElementBiome(BiomeType b) {
    const auto i = static_cast<int32_t>(b);
    return i >= static_cast<int32_t>(kElementBiomes.front()) && i <= static_cast<int32_t>(kElementBiomes.back());
}

// Number of members of each enumeration (values run from 0 to count - 1).
template <class E>
constexpr int32_t enumCount();
template <>
constexpr int32_t enumCount<HexType>() { return 15; }
template <>
constexpr int32_t enumCount<BiomeType>() { return 8; }
template <>
constexpr int32_t enumCount<PowerUps>() { return 55; }
template <>
constexpr int32_t enumCount<PowerUpState>() { return 3; }
template <>
constexpr int32_t enumCount<CoolDownType>() { return 3; }
template <>
constexpr int32_t enumCount<BossMovement>() { return 9; }

// True when the value is a member of its enumeration.
template <class E>
constexpr bool isDefined(E v) {
    auto i = static_cast<int32_t>(v);
    return i >= 0 && i < enumCount<E>();
}

// The member's name ("Fire", "WaterControlBall"); a value outside the enumeration is written as
// its decimal number, as the save file's writer would.
std::string enumName(HexType v);
std::string enumName(BiomeType v);
std::string enumName(PowerUps v);
std::string enumName(PowerUpState v);
std::string enumName(CoolDownType v);
std::string enumName(BossMovement v);

// The member with exactly that name (case-sensitive), or nothing.
template <class E>
std::optional<E> enumFromName(std::string_view name);
template <>
std::optional<HexType> enumFromName<HexType>(std::string_view name);
template <>
std::optional<BiomeType> enumFromName<BiomeType>(std::string_view name);
template <>
std::optional<PowerUps> enumFromName<PowerUps>(std::string_view name);
template <>
std::optional<PowerUpState> enumFromName<PowerUpState>(std::string_view name);
template <>
std::optional<CoolDownType> enumFromName<CoolDownType>(std::string_view name);
template <>
std::optional<BossMovement> enumFromName<BossMovement>(std::string_view name);

}  // namespace tw
