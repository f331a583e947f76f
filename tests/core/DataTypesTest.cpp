// The vocabulary's mappings over every value (and values outside the enumerations), the palette
// getters and the name lookups the save file relies on.
#include "core/Colors.h"
#include "core/DataTypes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tw;

namespace {

// Plain integers are cast to the enumerations here so that tables can hold values no enumerator
// has, next to the real ones. The mapping tests walk such tables in both directions, biome to
// block and block to biome, and expect a Default result for anything unmapped. The palette tests
// do the same with white as the fallback. The name tests then tie each enumerator to its text,
// where an unknown number still prints but an unknown name yields no value.
HexType hex(int v) { return static_cast<HexType>(v); }
BiomeType biome(int v) { return static_cast<BiomeType>(v); }

TEST(DataTypes, BiomeToBlockMappings) {
    struct Case {
        int biome;
        HexType element;
        HexType plain;
    };
    // Row by row the element block and the plain block of one biome must both be right, since the
    // two results come from separate functions. The rows for 6 and 7 are real biomes without
    // blocks, and those after them lie outside the enumeration.
    const std::vector<Case> cases = {
        {0, HexType::Fire, HexType::FireBiome},
        {1, HexType::Earth, HexType::EarthBiome},
        {2, HexType::Water, HexType::WaterBiome},
        {3, HexType::Growth, HexType::GrowthBiome},
        // Poison and Shadow sit in opposite orders in the two enumerations.
        {4, HexType::Poison, HexType::PoisonBiome},
        {5, HexType::Shadow, HexType::ShadowBiome},
        {6, HexType::Default, HexType::Default},
        {7, HexType::Default, HexType::Default},
        {-1, HexType::Default, HexType::Default},
        {8, HexType::Default, HexType::Default},
        {1000, HexType::Default, HexType::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.biome);
        EXPECT_EQ(DataTypes::getHexEssenceFrom(biome(c.biome)), c.element);
        EXPECT_EQ(DataTypes::getHexFrom(biome(c.biome)), c.plain);
    }
    // The raw numbers show why the mapping cannot be an offset. Adding 7 turns biomes 0 to 3 into
    // blocks 7 to 10, but Poison is biome 4 and block 12, while Shadow is biome 5 and block 11.
    EXPECT_EQ(static_cast<int>(DataTypes::getHexFrom(BiomeType::Poison)), 12);
    EXPECT_EQ(static_cast<int>(DataTypes::getHexFrom(BiomeType::Shadow)), 11);
}

TEST(DataTypes, BlockToBiomeAndKindTests) {
    struct Case {
        int hex;
        BiomeType biome;
        bool element;
        bool plain;
    };
    // Values 0 to 5 are elements and 7 to 12 plain biome blocks; no value is both, and 6, 13 and
    // 14 are neither. An element and a plain block can share a biome, as 1 and 7 do for Fire, so
    // going to a biome and back loses which kind it was. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int before the minus sign is applied.
    const std::vector<Case> cases = {
        {0, BiomeType::Earth, true, false},   {1, BiomeType::Fire, true, false},
        {2, BiomeType::Growth, true, false},  {3, BiomeType::Poison, true, false},
        {4, BiomeType::Water, true, false},   {5, BiomeType::Shadow, true, false},
        {6, BiomeType::Default, false, false},
        {7, BiomeType::Fire, false, true},    {8, BiomeType::Earth, false, true},
        {9, BiomeType::Water, false, true},   {10, BiomeType::Growth, false, true},
        {11, BiomeType::Shadow, false, true}, {12, BiomeType::Poison, false, true},
        // The high-point block is a Growth skill's, but has no biome of its own.
        {13, BiomeType::Default, false, false},
        {14, BiomeType::Default, false, false},
        {-1, BiomeType::Default, false, false},
        {15, BiomeType::Default, false, false},
        {-2147483647 - 1, BiomeType::Default, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(DataTypes::GetBiomeFrom(hex(c.hex)), c.biome);
        EXPECT_EQ(DataTypes::IsElement(hex(c.hex)), c.element);
        EXPECT_EQ(DataTypes::IsBiome(hex(c.hex)), c.plain);
    }
}

TEST(DataTypes, BiomeFromNameIsExactAndFallsBackToFire) {
    struct Case {
        const char* name;
        BiomeType biome;
    };
    // Case and trailing spaces matter, and a miss gives Fire, so a caller cannot tell a bad name
    // from a real "Fire". "Random" and "Default" also give Fire although both are enumerator
    // names; enumFromName, tested further down, does return those two.
    const std::vector<Case> cases = {
        {"Fire", BiomeType::Fire},     {"Earth", BiomeType::Earth},   {"Water", BiomeType::Water},
        {"Growth", BiomeType::Growth}, {"Shadow", BiomeType::Shadow}, {"Poison", BiomeType::Poison},
        {"fire", BiomeType::Fire},     {"SHADOW", BiomeType::Fire},   {"Random", BiomeType::Fire},
        {"Default", BiomeType::Fire},  {"", BiomeType::Fire},         {"Water ", BiomeType::Fire},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataTypes::GetBiomeFrom(std::string_view(c.name)), c.biome);
    }
}

TEST(DataTypes, ColourGettersPerBiome) {
    struct Case {
        BiomeType biome;
        eng::Color main, background, accent, button;
    };
    const std::vector<Case> cases = {
        {BiomeType::Fire, Colors::FireRed, Colors::FireRedBackground, Colors::FireRedAccent, Colors::FireRedButton},
        {BiomeType::Earth, Colors::EarthBrown, Colors::EarthBrownBackground, Colors::EarthBrownAccent,
         Colors::EarthBrownButton},
        {BiomeType::Water, Colors::WaterBlue, Colors::WaterBlueBackground, Colors::WaterBlueAccent,
         Colors::WaterBlueButton},
        {BiomeType::Growth, Colors::GrowthGreen, Colors::GrowthGreenBackground, Colors::GrowthGreenAccent,
         Colors::GrowthGreenButton},
        {BiomeType::Poison, Colors::PoisonPink, Colors::PoisonPinkBackground, Colors::PoisonPinkAccent,
         Colors::PoisonPinkButton},
        {BiomeType::Shadow, Colors::ShadowGrey, Colors::ShadowGreyBackground, Colors::ShadowGreyAccent,
         Colors::ShadowGreyButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.biome));
        EXPECT_EQ(DataTypes::GetColorFrom(c.biome), c.main);
        EXPECT_EQ(DataTypes::GetBackgroundColorFrom(c.biome), c.background);
        EXPECT_EQ(DataTypes::GetAccentColorFrom(c.biome), c.accent);
        EXPECT_EQ(DataTypes::GetButtonColorFrom(c.biome), c.button);
        // Shadow is the exception among the essence colours: it uses white, where the other five
        // biomes reuse their accent colour.
        if (c.biome == BiomeType::Shadow) {
            EXPECT_EQ(DataTypes::GetEssenceColorFrom(c.biome), eng::Color::white());
        } else {
            EXPECT_EQ(DataTypes::GetEssenceColorFrom(c.biome), c.accent);
        }
    }
    // 6 and 7 are the Random and Default biomes, which have no palette; the rest are outside the
    // enumeration. All five getters must answer white for them.
    for (int b : {6, 7, -1, 8, 99}) {
        SCOPED_TRACE(b);
        // The loop deduces one function pointer type from the braced list, so the getters must
        // keep the same signature, and overloading one of them would stop this from compiling.
        for (auto getter : {DataTypes::GetColorFrom, DataTypes::GetBackgroundColorFrom, DataTypes::GetAccentColorFrom,
                            DataTypes::GetButtonColorFrom, DataTypes::GetEssenceColorFrom}) {
            EXPECT_EQ(getter(biome(b)), eng::Color::white());
        }
    }
}

TEST(DataTypes, PaletteValuesNamesAndHexForm) {
    EXPECT_EQ(Colors::FireRed, eng::Color(0.71f, 0.03f, 0.05f, 1.f));
    EXPECT_EQ(Colors::WaterTextShadow.a, 0.635f);
    EXPECT_EQ(Colors::PoisonShadowColor.a, 0.57f);
    // byName returns an optional, so this comparison fails for a missing name as well as for a
    // wrong colour.
    EXPECT_EQ(Colors::byName("WoodBrown"), Colors::WoodBrown);
    EXPECT_EQ(Colors::byName("EarthBrownAccent"), Colors::EarthBrownAccent);
    EXPECT_FALSE(Colors::byName("firered").has_value());
    // Each channel is scaled by 255 and rounded to nearest: 0.71 gives 181.05, so b5; 0.03 gives
    // 7.65, so 08; 0.05 gives 12.75, so 0d. Alpha is left out of the text.
    EXPECT_EQ(Colors::toHex(Colors::FireRed), "#b5080d");
    EXPECT_EQ(Colors::toHex(Colors::GrowthGreenAccent), "#9fea30");
    // Channels are clamped before they are written: 2 becomes ff and -1 becomes 00. The 0.5 gives
    // 127.5, which rounds up to 128, or 80.
    EXPECT_EQ(Colors::toHex(eng::Color(2.f, -1.f, 0.5f)), "#ff0080");
}

TEST(DataTypes, EnumNamesRoundTripAndUnknownValuesPrintAsNumbers) {
    // Counting from 0 to enumCount relies on the enumerators being consecutive from zero; a gap
    // would put an undefined value into the round trip.
    for (int i = 0; i < enumCount<PowerUps>(); ++i) {
        auto v = static_cast<PowerUps>(i);
        EXPECT_EQ(enumFromName<PowerUps>(enumName(v)), v) << i;
    }
    for (int i = 0; i < enumCount<HexType>(); ++i) EXPECT_EQ(enumFromName<HexType>(enumName(hex(i))), hex(i));
    for (int i = 0; i < enumCount<BossMovement>(); ++i) {
        auto v = static_cast<BossMovement>(i);
        EXPECT_EQ(enumFromName<BossMovement>(enumName(v)), v);
    }
    // Biome names are save-file keys and must never change.
    const std::vector<const char*> biomes = {"Fire", "Earth", "Water", "Growth", "Poison", "Shadow", "Random", "Default"};
    for (int i = 0; i < 8; ++i) {
        // The index is also the enumerator's number, so this fixes the order of the biomes as well
        // as their spelling.
        EXPECT_EQ(enumName(biome(i)), biomes[static_cast<size_t>(i)]);
        EXPECT_EQ(enumFromName<BiomeType>(biomes[static_cast<size_t>(i)]), biome(i));
    }
    EXPECT_EQ(enumName(PowerUps::WaterControlBall), "WaterControlBall");
    EXPECT_EQ(enumName(PowerUps::Placeholder), "Placeholder");
    EXPECT_EQ(enumName(HexType::HighPointGrowth), "HighPointGrowth");
    EXPECT_EQ(enumName(PowerUpState::Available), "Available");
    EXPECT_EQ(enumName(CoolDownType::XHits), "XHits");
    EXPECT_EQ(enumName(BossMovement::None), "None");
    EXPECT_EQ(enumName(biome(9)), "9");
    EXPECT_EQ(enumName(static_cast<PowerUps>(-3)), "-3");
    EXPECT_EQ(enumName(static_cast<BossMovement>(9)), "9");
    EXPECT_FALSE(enumFromName<BiomeType>("fire").has_value());
    EXPECT_FALSE(enumFromName<PowerUps>("").has_value());
    // Printing numbers works one way only: enumName turns an unknown value into digits, but
    // enumFromName does not read digits back, not even those of a defined value.
    EXPECT_FALSE(enumFromName<CoolDownType>("0").has_value());
    EXPECT_TRUE(isDefined(PowerUps::Placeholder));
    EXPECT_FALSE(isDefined(static_cast<PowerUps>(55)));
    EXPECT_FALSE(isDefined(biome(-1)));
}

}  // namespace
