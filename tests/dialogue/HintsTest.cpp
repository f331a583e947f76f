// The guide's catalogues: texts that must stay exact, lookups outside the enumerations, and the
// entry of each biome.
#include "dialogue/Convos.h"
#include "dialogue/Hints.h"

#include <gtest/gtest.h>

using namespace tw;

namespace {

TEST(HintsTest, TextsThatOthersBuildOnKeepTheirExactEnds) {
    // The skill tree appends a biome name and the match appends "<biome> essence!".
    EXPECT_EQ(Hints::getHintFrom(HintIds::SkillTreeSuggest), "I suggest you start with ");
    // The space at the end counts: with "Fire essence!" appended, the line ends in "100 Fire
    // essence!".
    EXPECT_EQ(Convos::getHintFrom(ConvoIds::Reward), "For that accomplishment you have been rewarded 100 ");
    EXPECT_EQ(Convos::getHintFrom(ConvoIds::Final),
              "Congratulations! You have beat all biomes!. \n\nNow try to beat your high scores.");
    EXPECT_EQ(Hints::getHintFrom(HintIds::BasicExplanation),
              "Double tap to launch the ball. Drag your finger to move the paddle. Collect the floaty essence. Good "
              "luck!");
    EXPECT_EQ(Hints::getHintFrom(HintIds::Random),
              "You can now play in the wilderness where there are randomly generated maps.");
    EXPECT_EQ(Convos::getHintFrom(ConvoIds::Biomes),
              "There are so many places to explore! They have different essence which you can use for more skills.");
}

TEST(HintsTest, EveryIdHasItsOwnTextAndUnknownIdsSaySo) {
    // The casts rely on the ids running from 0 to the count minus one without gaps.
    for (int i = 0; i < kHintCount; ++i) {
        EXPECT_FALSE(Hints::getHintFrom(static_cast<HintIds>(i)).empty());
        // Comparing with the smaller ids alone covers each pair once: id 3 is held against 0, 1
        // and 2. Two ids that both fell through to the fallback text would be equal and fail here.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(Hints::getHintFrom(static_cast<HintIds>(i)), Hints::getHintFrom(static_cast<HintIds>(j)));
    }
    for (int i = 0; i < kConvoCount; ++i) {
        for (int j = 0; j < i; ++j)
            EXPECT_NE(Convos::getHintFrom(static_cast<ConvoIds>(i)), Convos::getHintFrom(static_cast<ConvoIds>(j)));
    }
    // The casts produce ids on both sides of the valid range; each must give the fixed text and
    // not read outside the catalogue.
    for (int bad : {15, -1, 1000}) EXPECT_EQ(Hints::getHintFrom(static_cast<HintIds>(bad)), "NO HINT AVAILABLE FOR THIS ID");
    for (int bad : {10, -1}) EXPECT_EQ(Convos::getHintFrom(static_cast<ConvoIds>(bad)), "NO HINT AVAILABLE FOR THIS ID");
}

TEST(HintsTest, EachBiomeHasItsHintAndConversation) {
    // One biome with the two ids expected for it, so that both catalogues are held to the same
    // mapping.
    struct Case {
        BiomeType biome;
        HintIds hint;
        ConvoIds convo;
    };
    // The six elements map to their own entries. Random, Default and 42, a value outside the named
    // biomes, all fall back to Fire.
    const Case cases[] = {
        {BiomeType::Fire, HintIds::Fire, ConvoIds::Fire},
        {BiomeType::Earth, HintIds::Earth, ConvoIds::Earth},
        {BiomeType::Water, HintIds::Water, ConvoIds::Water},
        {BiomeType::Growth, HintIds::Growth, ConvoIds::Growth},
        {BiomeType::Poison, HintIds::Poison, ConvoIds::Poison},
        {BiomeType::Shadow, HintIds::Shadow, ConvoIds::Shadow},
        {BiomeType::Random, HintIds::Fire, ConvoIds::Fire},
        {BiomeType::Default, HintIds::Fire, ConvoIds::Fire},
        {static_cast<BiomeType>(42), HintIds::Fire, ConvoIds::Fire},
    };
    for (const auto& c : cases) {
        // The biome's name is streamed only when the comparison fails.
        EXPECT_EQ(Hints::getHintIdFromBiome(c.biome), c.hint) << enumName(c.biome);
        EXPECT_EQ(Convos::getHintIdFromBiome(c.biome), c.convo) << enumName(c.biome);
    }
    EXPECT_EQ(Hints::getHintStringFromBiome(BiomeType::Water),
              "Water blocks can control your ball but with skills you can learn to control them.");
    // For Random the text follows the id lookup and is Fire's hint.
    EXPECT_EQ(Hints::getHintStringFromBiome(BiomeType::Random), Hints::getHintFrom(HintIds::Fire));
    EXPECT_EQ(Convos::getHintStringFromBiome(BiomeType::Shadow),
              "This might have been your toughest challenge. I am glad you made it.");
    // Default is where the two lookups part: its id is Fire's, as the table above shows, but
    // asking for the string gives a message that names the biome. A caller cannot swap one lookup
    // for the other here.
    EXPECT_EQ(Hints::getHintStringFromBiome(BiomeType::Default), "No hint for biome: Default");
    EXPECT_EQ(Convos::getHintStringFromBiome(BiomeType::Default), "No hint for biome: Default");
}

}  // namespace
