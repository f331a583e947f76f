// The message bag: shared between screens, and forgiving of the caller mistakes it reports.
#include "engine/Log.h"
#include "shell/GenericDictionary.h"

#include <gtest/gtest.h>

using tw::BiomeType;
using tw::GenericDictionary;

namespace {

TEST(GenericDictionaryTest, StoresEachKeyOnceAndReportsDuplicates) {
    auto bag = GenericDictionary::make();
    eng::LogCapture log;
    EXPECT_TRUE(bag->Add("levelId", 4));
    EXPECT_FALSE(bag->Add("levelId", 9));
    EXPECT_EQ(bag->GetValue<int>("levelId"), 4);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "'levelId' is already present"));
}

TEST(GenericDictionaryTest, MissingKeyAndWrongTypeGiveTheDefault) {
    auto bag = GenericDictionary::forLevel(-1, BiomeType::Shadow);
    eng::LogCapture log;
    EXPECT_EQ(bag->GetValue<bool>("continueGame"), false);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "'continueGame' is not present"));
    // The biome is stored as a BiomeType, not as its number.
    EXPECT_EQ(bag->GetValue<int>("biome"), 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "'biome' holds another type"));
    EXPECT_EQ(bag->GetValue<BiomeType>("biome"), BiomeType::Shadow);
    EXPECT_EQ(bag->GetValue<int>("levelId"), -1);
    EXPECT_FALSE(bag->TryGetValue<int>("biome"));
    EXPECT_FALSE(bag->TryGetValue<int>("nothing"));
}

TEST(GenericDictionaryTest, RemoveSaysWhetherTheKeyWasThere) {
    auto bag = GenericDictionary::forLevel(2, BiomeType::Fire);
    bag->Add("continueGame", true);
    auto sameBag = bag;  // screens share the bag, they never copy it
    EXPECT_TRUE(sameBag->Remove("continueGame"));
    EXPECT_FALSE(bag->Remove("continueGame"));
    EXPECT_FALSE(bag->ContainsKey("continueGame"));
    EXPECT_EQ(bag->Count(), 2u);
}

}  // namespace
