// The level list: what is listed for a biome and what each row says.
#include "profile/ProfileFixture.h"
#include "selection/LevelRows.h"

#include <gtest/gtest.h>

using tw::BiomeType;
using tw::PowerUps;
namespace rows = tw::LevelRows;

namespace {

// Built on the shared profile fixture. Each test asks startProfile for its profile and changes it
// directly, so the rows are checked against profile state alone, with no screen or scene involved.
class LevelRowsTest : public twtest::ProfileFixture {
protected:
    // The ids offered for listing, given in ascending order. The profile decides which of them
    // appear, and -1 is left out because the generated row is added by listedLevels.
    const std::vector<int> catalogue{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};

TEST_F(LevelRowsTest, LockedLevelsAreAbsentAndTheGeneratedRowComesFirstOnceLevelTenIsOpen) {
    auto& p = startProfile();
    // Level 1 is listed on a fresh profile, although nothing here has unlocked it.
    EXPECT_EQ(rows::listedLevels(BiomeType::Water, catalogue, p), (std::vector<int>{1}));
    p.changeHighScore(BiomeType::Water, 1, 500);
    p.unlockLevel(BiomeType::Water, 2);
    p.unlockLevel(BiomeType::Water, 5);  // a hole in the chain is listed as it is
    EXPECT_EQ(rows::listedLevels(BiomeType::Water, catalogue, p), (std::vector<int>{1, 2, 5}));
    // Unlocks belong to one biome: opening Water 2 and 5 leaves Fire with level 1 alone.
    EXPECT_EQ(rows::listedLevels(BiomeType::Fire, catalogue, p), (std::vector<int>{1}));
    p.unlockLevel(BiomeType::Water, 10);
    EXPECT_EQ(rows::listedLevels(BiomeType::Water, catalogue, p), (std::vector<int>{-1, 1, 2, 5, 10}));
    // A stray -1 in the catalogue is never listed as a level of its own.
    EXPECT_EQ(rows::listedLevels(BiomeType::Water, {-1, 1}, p), (std::vector<int>{-1, 1}));
}

// The same profile is read twice, first for ordinary rows and then for the generated one, because
// the generated row's texts change once scores are recorded under id -1.
TEST_F(LevelRowsTest, RowTextsForPlayedAndUnplayedLevels) {
    auto& p = startProfile();
    p.unlockLevel(BiomeType::Earth, 2);
    p.changeHighScore(BiomeType::Earth, 1, 1234);
    p.changeBestTime(BiomeType::Earth, 1, 75.5f);
    p.unlockLevel(BiomeType::Earth, 10);
    struct Case {
        int id;
        const char* num;
        const char* score;
        const char* time;
    };
    // The stored 75.5 seconds are one minute and 15.5 seconds, hence 1:15.50. Level 2 is open but
    // unplayed, so its texts are empty rather than showing a zero.
    const Case before[] = {
        {1, "1", "Best Score: 1234", "Best Time: 1:15.50"},
        {2, "2", "", ""},
        {-1, "?", "", ""},
    };
    for (const Case& c : before) {
        const tw::LevelRow r = rows::rowFor(BiomeType::Earth, c.id, p);
        EXPECT_EQ(r.levelNum, c.num) << c.id;
        EXPECT_EQ(r.bestScore, c.score) << c.id;
        EXPECT_EQ(r.bestTime, c.time) << c.id;
    }
    // The profile's running figure for three generated levels of 100 points.
    for (int i = 0; i < 3; ++i) p.changeHighScore(BiomeType::Earth, -1, 100);
    // For id -1 the two text fields carry other figures: the score line is labelled as an average
    // and the time line counts the levels played, 3 after three recorded scores.
    const tw::LevelRow generated = rows::rowFor(BiomeType::Earth, -1, p);
    EXPECT_EQ(generated.bestScore, "Average Score: 183");
    EXPECT_EQ(generated.bestTime, "Levels played: 3");
}

TEST_F(LevelRowsTest, AtMostSixBestRunSkillsInTheirOrder) {
    auto& p = startProfile();
    const std::vector<PowerUps> seven = {PowerUps::FireBallSpeedUp1, PowerUps::FireBallDamageUp1, PowerUps::FireBlast,
                                         PowerUps::WaterExtraLife1,  PowerUps::WaterExtraLife2,   PowerUps::EarthHeavyBall,
                                         PowerUps::ShadowLaunch};
    // The list is written straight into the profile data, so that it holds one skill more than a
    // row shows.
    p.GetPlayerData().levels[BiomeType::Fire].bestSkills.set(1, seven);
    const tw::LevelRow r = rows::rowFor(BiomeType::Fire, 1, p);
    // The first six stay in stored order and the seventh, ShadowLaunch, is cut off. Level 2 has no
    // stored run and gives an empty list.
    EXPECT_EQ(r.skills, std::vector<PowerUps>(seven.begin(), seven.begin() + 6));
    EXPECT_TRUE(rows::rowFor(BiomeType::Fire, 2, p).skills.empty());
}

TEST(LevelRowsNumbers, PlainNumbersDropTrailingZeros) {
    // A fraction that matters stays (2.5), zero still gives a digit, and a negative number keeps
    // its sign.
    const std::pair<float, const char*> cases[] = {{3.f, "3"}, {2.5f, "2.5"}, {0.f, "0"}, {12.f, "12"}, {-1.f, "-1"}};
    for (auto [v, text] : cases) EXPECT_EQ(rows::plainNumber(v), text);
}

}  // namespace
