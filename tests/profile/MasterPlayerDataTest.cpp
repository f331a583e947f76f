// Every profile operation: what it changes, what it refuses, and whether it saves.
#include "ProfileFixture.h"
#include "core/LevelLoader.h"
#include "engine/Log.h"
#include "profile/FinalRewards.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tw;
using eng::LogCapture;

namespace {

// Runs the profile's operations one at a time on a fresh profile and checks the value returned,
// the record in memory and, where it matters, the text of the saved file. The fixture starts the
// profile before each test body, and the tests reach it through one shared reference, so the steps
// inside a test build on each other and their order matters. Whether something was saved is judged
// from the file's content, not from a flag. Several tests also capture the log, because a refused
// call may leave no other trace than its message.
constexpr BiomeType kBiomes[] = {BiomeType::Fire,   BiomeType::Earth,  BiomeType::Water,
                                 BiomeType::Growth, BiomeType::Poison, BiomeType::Shadow};

class MasterPlayerDataTest : public twtest::ProfileFixture {
protected:
    MasterPlayerDataTest() : m(startProfile()) {}

    // True when the operation wrote the file: a change held only in memory beforehand shows up.
    bool saves(const std::function<void()>& op) {
        // The marker is put in memory by a call that does not itself save, so it turns up in the
        // file only if op writes. It grows on each call, 1001 and then 1002, so a marker written
        // by an earlier operation cannot pass for this one. If setLastLevelPlayed ever saved by
        // itself, this helper would return true for everything.
        m.setLastLevelPlayed(BiomeType::Shadow, ++marker);
        op();
        // The comma closes the number, so that 1001 is not found inside a longer number such as
        // 10010. It also means that another field has to follow lastLevelIdPlayed in the file.
        return fileText().find("\"lastLevelIdPlayed\":" + std::to_string(marker) + ",") != std::string::npos;
    }
    // Reads the stored record past the getters, which turn scores into text. The biome must have
    // an entry, since the result of find is dereferenced unchecked.
    const LevelScoreData& level(BiomeType b) { return *m.GetPlayerData().levels.find(b); }

    MasterPlayerData& m;
    int marker = 1000;
};

TEST_F(MasterPlayerDataTest, NewProfileHasLevelOneOfEveryBiomeOpen) {
    for (BiomeType b : kBiomes) {
        EXPECT_TRUE(m.checkIfLevelUnlocked(b, 1)) << enumName(b);
        EXPECT_FALSE(m.checkIfLevelUnlocked(b, 2)) << enumName(b);
        EXPECT_EQ(m.getHighScore(b, 1), "");
        EXPECT_EQ(m.getBestTime(b, 1), "");
        // A level without a best time gives -1 seconds, while the text getters give an empty
        // string. 0 could not serve as the mark for "none", because it is accepted as a real time.
        EXPECT_EQ(m.getBestTimeSeconds(b, 1), -1.f);
    }
    EXPECT_EQ(m.getNumLevelsBeat(), 0);
    // The total is 60, and the six biomes each start with one open level: 60 - 6 = 54.
    EXPECT_EQ(m.getNumLevelsLeft(), 54);
    EXPECT_EQ(m.branchesAvailableOnActivePaddle(), 2);
    EXPECT_EQ(m.getNextPaddleId(), 1);
}

TEST_F(MasterPlayerDataTest, WhichOperationsSave) {
    struct Case {
        const char* name;
        std::function<void()> op;
        bool saves;
    };
    // The cases share one profile and run from top to bottom, so each relies on the ones before.
    // The second high score of 400 is refused because the first has just set it, and subtracting
    // 50 Water fails because 10 - 5 leaves 5. Moving or removing a row can change what later rows
    // expect. Some rows save although nothing changes, such as removing a skill that is off.
    const Case cases[] = {
        {"addCoins", [&] { m.addCoins(3); }, true},
        {"subtractCoins that succeeds", [&] { m.subtractCoins(1); }, true},
        {"subtractCoins refused", [&] { m.subtractCoins(1000); }, false},
        {"addEssence", [&] { m.addEssence(BiomeType::Water, 10); }, true},
        {"subtractEssence that succeeds", [&] { m.subtractEssence(BiomeType::Water, 5); }, true},
        {"subtractEssence refused", [&] { m.subtractEssence(BiomeType::Water, 50); }, false},
        {"unlockLevel 2", [&] { m.unlockLevel(BiomeType::Fire, 2); }, true},
        {"unlockLevel 11", [&] { m.unlockLevel(BiomeType::Fire, 11); }, false},
        {"changeHighScore of a catalogue level", [&] { m.changeHighScore(BiomeType::Fire, 2, 400); }, true},
        {"changeHighScore that is no best", [&] { m.changeHighScore(BiomeType::Fire, 2, 400); }, false},
        {"changeHighScore of a generated level", [&] { m.changeHighScore(BiomeType::Fire, -1, 400); }, false},
        {"changeBestTime", [&] { m.changeBestTime(BiomeType::Fire, 2, 30.f); }, true},
        {"changeBestTime that is no best", [&] { m.changeBestTime(BiomeType::Fire, 2, 31.f); }, false},
        {"changeBestSkills", [&] { m.changeBestSkills(BiomeType::Fire, 2); }, false},
        {"setActivePaddle by id", [&] { m.setActivePaddle(0); }, true},
        {"setActivePaddle by record", [&] { m.setActivePaddle(m.getActivePaddle()); }, false},
        {"addPaddle", [&] { m.addPaddle(); }, true},
        {"updatePaddle", [&] { m.updatePaddle(1, PaddleData{}); }, true},
        {"removePowerUp of a skill that is off", [&] { m.removePowerUpToActivePaddle(PowerUps::FireBlast); }, true},
        {"switchActive with no active on", [&] { m.switchActiveOnActivePaddle(PowerUps::EarthQuake); }, true},
        {"enableBranch", [&] { m.enableBranchOnActivePaddle(BiomeType::Earth); }, true},
        {"enableBranch already open", [&] { m.enableBranchOnActivePaddle(BiomeType::Earth); }, true},
        {"seenHint", [&] { m.seenHint(HintIds::Coins); }, true},
        {"seenHint already seen", [&] { m.seenHint(HintIds::Coins); }, true},
        {"seenConvo", [&] { m.seenConvo(ConvoIds::Biomes); }, true},
        {"seenBiomeHint false", [&] { m.seenBiomeHint(BiomeType::Water, false); }, false},
        {"seenBiomeHint true", [&] { m.seenBiomeHint(BiomeType::Water, true); }, true},
        {"purchaseSkill", [&] { m.purchaseSkillToActivePaddle(PowerUps::FireBlast); }, true},
        {"purchaseSkill already bought", [&] { m.purchaseSkillToActivePaddle(PowerUps::FireBlast); }, false},
        {"addPowerUp already on", [&] { m.addPowerUpToActivePaddle(PowerUps::FireBlast); }, false},
        {"unlockNextLevel", [&] { m.unlockNextLevel(BiomeType::Growth); }, true},
    };
    // The name is printed on failure, as the loop gives the same source line for each case.
    for (const auto& c : cases) EXPECT_EQ(saves(c.op), c.saves) << c.name;
}

// A purchase's two steps reach the file together, once, at the end of the outermost batch.
TEST_F(MasterPlayerDataTest, ASaveBatchWritesItsChangesOnceAtItsEnd) {
    m.addCoins(500);
    const std::string before = fileText();
    {
        // A batch lasts as long as the returned object, so it has to be kept in a named variable.
        // A discarded temporary would end the batch at once.
        auto outer = m.saveBatch();
        EXPECT_TRUE(m.subtractCoins(120));
        {
            // The inner batch ends first, at its own closing brace. That must not write, or the
            // file would hold the paid coins and the essence before the outer operation is
            // complete.
            auto inner = m.saveBatch();
            m.addEssence(BiomeType::Fire, 1);
        }
        EXPECT_EQ(fileText(), before) << "nothing is written while a batch is open";
        // The flag shows that a write is owed while the file still has its old text. It clears
        // once the outer batch ends.
        EXPECT_TRUE(m.hasUnsavedChanges());
    }
    // 500 - 120 = 380 coins and 1 Fire essence appear together in one text. The match also fixes
    // the field order, with coins directly before essences.
    EXPECT_NE(fileText().find(R"("coins":380,"essences":{"Fire":1,)"), std::string::npos) << fileText();
    EXPECT_FALSE(m.hasUnsavedChanges());
    // The marker from saves() is waiting in memory here, yet the batch leaves the file alone. A
    // batch writes at its end when a change inside it asked for a save, not merely because it was
    // opened.
    EXPECT_FALSE(saves([&] {
        auto batch = m.saveBatch();
        m.subtractCoins(100000);
    })) << "a batch of refused changes writes nothing";
    EXPECT_TRUE(saves([&] {
        auto batch = m.saveBatch();
        m.subtractCoins(1);
    }));
}

TEST_F(MasterPlayerDataTest, CoinsAndEssenceRefuseWhatThePlayerCannotPay) {
    m.addCoins(100);
    // The price is 101 against a balance of 100, one too many. The next lines show that a refusal
    // takes nothing, not even a part, and that paying the exact balance is allowed.
    EXPECT_FALSE(m.subtractCoins(101));
    EXPECT_EQ(m.getCoins(), 100);
    EXPECT_TRUE(m.subtractCoins(100));
    EXPECT_EQ(m.getCoins(), 0);
    m.addEssence(BiomeType::Growth, 15);
    EXPECT_TRUE(m.checkEssence(BiomeType::Growth, 15));
    EXPECT_FALSE(m.checkEssence(BiomeType::Growth, 16));
    EXPECT_FALSE(m.subtractEssence(BiomeType::Growth, 16));
    EXPECT_TRUE(m.subtractEssence(BiomeType::Growth, 15));
    // Spending the last essence leaves the biome's entry in the map with 0, so the pointer from
    // find can still be followed.
    EXPECT_EQ(*m.getEssence().find(BiomeType::Growth), 0);
    // Counts saturate rather than wrap round to a negative fortune.
    m.addCoins(2147483000);
    // The true sum would be 4294966000, above the largest int, 2147483647, so the balance stops at
    // that limit.
    m.addCoins(2147483000);
    EXPECT_EQ(m.getCoins(), 2147483647);
    m.addEssence(BiomeType::Growth, 2147483000);
    m.addEssence(BiomeType::Growth, 2147483000);
    EXPECT_EQ(m.getEssence(BiomeType::Growth), 2147483647);
    // No balance goes below 0, and a negative price pays nothing out.
    struct Case {
        const char* name;
        std::function<bool()> op;
        bool result;
        int coins, growth;
    };
    // A refused negative price matters because 7 - (-5) would otherwise pay out and give 12. A
    // negative amount to the add functions is accepted but stops at zero: 7 - 10 ends at 0, while
    // 7 - 2 ends at 5. The lowest int is tried because negating it overflows; it is written as a
    // subtraction since 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"subtractCoins of a negative price", [&] { return m.subtractCoins(-5); }, false, 7, 3},
        {"subtractCoins of the lowest int", [&] { return m.subtractCoins(-2147483647 - 1); }, false, 7, 3},
        {"subtractEssence of a negative price", [&] { return m.subtractEssence(BiomeType::Growth, -5); }, false, 7, 3},
        {"addCoins taking more than there is", [&] { m.addCoins(-10); return true; }, true, 0, 3},
        {"addEssence taking more than there is", [&] { m.addEssence(BiomeType::Growth, -2147483647 - 1); return true; },
         true, 7, 0},
        {"addCoins taking part", [&] { m.addCoins(-2); return true; }, true, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both balances are written straight into the record before each case, so unlike the table
        // of saving operations these rows do not depend on their order.
        m.GetPlayerData().coins = 7;
        *m.GetPlayerData().essences.find(BiomeType::Growth) = 3;
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(m.getCoins(), c.coins);
        EXPECT_EQ(m.getEssence(BiomeType::Growth), c.growth);
    }
    // Biomes without essence are refused, not added to the map.
    LogCapture log;
    // The capture has to exist before this call to catch its message.
    m.addEssence(BiomeType::Random, 5);
    EXPECT_EQ(m.getEssence().size(), 6u);
    EXPECT_TRUE(log.contains("not an element biome"));
}

TEST_F(MasterPlayerDataTest, UnlockRules) {
    // Level 11 is turned away without an entry being made, so it stays locked and does not enter
    // the count below.
    m.unlockLevel(BiomeType::Earth, 11);
    EXPECT_FALSE(m.checkIfLevelUnlocked(BiomeType::Earth, 11));
    // A won generated level unlocks "level 0", which no catalogue level uses.
    m.unlockLevel(BiomeType::Earth, 0);
    EXPECT_TRUE(m.checkIfLevelUnlocked(BiomeType::Earth, 0));
    // The entry for level 0 is counted like the others, so the figure drops from 54 to 53.
    EXPECT_EQ(m.getNumLevelsLeft(), 53);
    // The score itself creates the entry for level 4. Unlocking it afterwards must keep the 350
    // and not reset it to the 0 of a newly opened level.
    m.changeHighScore(BiomeType::Earth, 4, 350);
    m.unlockLevel(BiomeType::Earth, 4);
    EXPECT_EQ(m.getHighScore(BiomeType::Earth, 4), "350");
    // Unlocking a level that is already open still saves, and its score stays 0.
    EXPECT_TRUE(saves([&] { m.unlockLevel(BiomeType::Earth, 0); }));
    EXPECT_EQ(*level(BiomeType::Earth).score.find(0), 0);
}

TEST_F(MasterPlayerDataTest, NextLevelIsTheFirstCatalogueLevelAboveTheHighestKnown) {
    // The loader is not handed to the profile; unlockNextLevel finds it by itself. It therefore
    // has to exist, with its levels filled in, before the first unlock.
    auto& loader = eng::createObject("LevelLoader").addComponent<LevelLoader>();
    GameData levels;
    // The ids are out of order and have gaps, so neither "highest plus one" nor "next in the list"
    // gives the right answer. From level 1 the next is 3, then 7.
    for (int id : {7, 1, 3}) levels.allLevelData.push_back(LevelData{.levelId = id, .biomeType = BiomeType::Fire});
    levels.allLevelData.push_back(LevelData{.levelId = 2, .biomeType = BiomeType::Water});
    loader.gameData = levels;

    m.changeHighScore(BiomeType::Fire, -1, 50);  // the generated-level entry is never the highest
    m.unlockNextLevel(BiomeType::Fire);
    EXPECT_TRUE(m.checkIfLevelUnlocked(BiomeType::Fire, 3));
    EXPECT_FALSE(m.checkIfLevelUnlocked(BiomeType::Fire, 2));
    m.unlockNextLevel(BiomeType::Fire);
    EXPECT_TRUE(m.checkIfLevelUnlocked(BiomeType::Fire, 7));
    // Nothing lies above 7, so no entry is added, but the call saves all the same. The four
    // entries counted next are -1, 1, 3 and 7.
    EXPECT_TRUE(saves([&] { m.unlockNextLevel(BiomeType::Fire); }));
    EXPECT_EQ(level(BiomeType::Fire).score.size(), 4u);
    // Water has a level 2 in the catalogue, but unlocking in Fire must leave other biomes as they
    // were.
    EXPECT_FALSE(m.checkIfLevelUnlocked(BiomeType::Water, 2));
}

TEST_F(MasterPlayerDataTest, LevelCountsTellWonFromOpenAndGeneratedFromCatalogue) {
    m.changeHighScore(BiomeType::Fire, 1, 500);
    m.unlockLevel(BiomeType::Fire, 2);
    m.changeHighScore(BiomeType::Fire, -1, 120);
    m.changeHighScore(BiomeType::Water, 3, 50);
    // Fire now holds three entries with the scores 500, 0 and 120. The two above 0 count as
    // beaten, including the generated one, which leaves level 2 as the single level that is open
    // but not won.
    EXPECT_EQ(m.getLevelsUnlockedIn(BiomeType::Fire), 1);
    EXPECT_EQ(m.getNumLevelsBeat(BiomeType::Fire), 2);
    // Water adds one win, level 3. Its level 1 is open with no score and does not count.
    EXPECT_EQ(m.getNumLevelsBeat(), 3);
    // Fire: 1, 2, -1; Water: 1, 3; four other biomes: 1 each.
    EXPECT_EQ(m.getNumLevelsLeft(), 60 - 9);
}

TEST_F(MasterPlayerDataTest, GeneratedLevelsKeepACountAndARunningFigure) {
    // Each figure fits the one before plus the new score divided by the number of wins: 100, then
    // 100 + 100/2 = 150, then 150 + 100/3 = 183 with the fraction dropped.
    const int expectedScore[] = {100, 150, 183};
    for (int i = 0; i < 3; ++i) {
        // The same score of 100 is accepted three times. Level -1 is not held to the rule that a
        // score must beat the last one.
        EXPECT_TRUE(m.changeHighScore(BiomeType::Shadow, -1, 100));
        // For level -1 the time slot holds the number of wins, not seconds. Code that reads times
        // must treat this id apart.
        EXPECT_EQ(*level(BiomeType::Shadow).time.find(-1), static_cast<float>(i + 1));
        EXPECT_EQ(*level(BiomeType::Shadow).score.find(-1), expectedScore[i]);
    }
    // The slot now holds the count 3, so a time of 1 would look like an improvement and overwrite
    // it. That is why best times are refused for this id.
    EXPECT_FALSE(m.changeBestTime(BiomeType::Shadow, -1, 1.f));
}

TEST_F(MasterPlayerDataTest, BestScoresAndTheSkillsThatSetThem) {
    // Buying a skill also switches it on, so it belongs to the set that is stored with the next
    // best score.
    m.purchaseSkillToActivePaddle(PowerUps::FireBallSpeedUp1);
    m.unlockLevel(BiomeType::Fire, 2);
    EXPECT_FALSE(m.changeHighScore(BiomeType::Fire, 2, 0)) << "an open level's 0 is no score to beat with 0";
    EXPECT_TRUE(m.changeHighScore(BiomeType::Fire, 2, 800));
    EXPECT_EQ(m.getBestSkills(BiomeType::Fire, 2), std::vector<PowerUps>{PowerUps::FireBallSpeedUp1});

    m.purchaseSkillToActivePaddle(PowerUps::FireBallDamageUp1);
    // Two skills are on by now, but the stored list still has one. A refused score must leave the
    // skills of the old best alone.
    EXPECT_FALSE(m.changeHighScore(BiomeType::Fire, 2, 800)) << "a tie is no new best";
    EXPECT_EQ(m.getBestSkills(BiomeType::Fire, 2).size(), 1u);
    EXPECT_TRUE(m.changeHighScore(BiomeType::Fire, 2, 801));
    EXPECT_EQ(m.getBestSkills(BiomeType::Fire, 2),
              (std::vector<PowerUps>{PowerUps::FireBallSpeedUp1, PowerUps::FireBallDamageUp1}));
    EXPECT_EQ(m.getHighScore(BiomeType::Fire, 2), "801");
    // The stored list is a copy: switching skills later leaves it.
    m.removePowerUpToActivePaddle(PowerUps::FireBallSpeedUp1);
    EXPECT_EQ(m.getBestSkills(BiomeType::Fire, 2).size(), 2u);
    // A level without an entry gives an empty list, and asking for it is no error.
    EXPECT_TRUE(m.getBestSkills(BiomeType::Fire, 9).empty());
    // A winning score for a level without an entry opens it.
    EXPECT_TRUE(m.changeHighScore(BiomeType::Earth, 5, 10));
    EXPECT_TRUE(m.checkIfLevelUnlocked(BiomeType::Earth, 5));
}

TEST_F(MasterPlayerDataTest, BestTimesOnlyImprove) {
    EXPECT_TRUE(m.changeBestTime(BiomeType::Water, 3, 40.f));
    // An equal time is refused as well, so a best time has to be strictly lower.
    EXPECT_FALSE(m.changeBestTime(BiomeType::Water, 3, 40.f));
    EXPECT_FALSE(m.changeBestTime(BiomeType::Water, 3, 41.f));
    EXPECT_TRUE(m.changeBestTime(BiomeType::Water, 3, 39.9f));
    EXPECT_EQ(m.getBestTimeSeconds(BiomeType::Water, 3), 39.9f);
    // The number is written in its short form, 39.9, without the extra digits a float gains when
    // widened to double. Level 1 is open but has no time, so 3 is the sole key.
    EXPECT_NE(fileText().find(R"("time":{"3":39.9})"), std::string::npos);
    // Neither value has a form in JSON. NaN also compares false with every number, so a check for
    // "not better" alone could let it through. Both leave level 4 without a time.
    EXPECT_FALSE(m.changeBestTime(BiomeType::Water, 4, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(m.changeBestTime(BiomeType::Water, 4, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(m.getBestTimeSeconds(BiomeType::Water, 4), -1.f);
}

TEST_F(MasterPlayerDataTest, BestTimeText) {
    // Whole hours are dropped: 3605 - 3600 = 5 seconds gives "0:05.00". 3e9 seconds is more than
    // an int can hold, and what remains after the whole hours is 1200 seconds, or 20 minutes. In
    // the last group 59.996 rounds to 60.00 and so carries into the minutes, while 59.994 rounds
    // down to 59.99.
    const std::pair<float, const char*> cases[] = {
        {75.5f, "1:15.50"}, {9.2f, "0:09.20"}, {3605.f, "0:05.00"}, {5.25f, "0:05.25"},
        {600.f, "10:00.00"}, {0.f, "0:00.00"}, {3e9f, "20:00.00"},
        // Rounded before the split: never "0:60.00".
        {59.996f, "1:00.00"}, {119.999f, "2:00.00"}, {59.994f, "0:59.99"}, {3599.999f, "0:00.00"},
    };
    int id = 1;
    for (auto [t, text] : cases) {
        // Each time gets a level of its own, from 2 up to 12. On a shared level a slower time
        // would be refused and the text of the earlier one would come back.
        m.changeBestTime(BiomeType::Poison, ++id, t);
        EXPECT_EQ(m.getBestTime(BiomeType::Poison, id), text) << t;
        // The win panel's time counter writes times the same way.
        EXPECT_EQ(FinalRewards::timeText(t), text) << t;
    }
}

TEST_F(MasterPlayerDataTest, LastLevelPlayedIsRememberedForTheNextSave) {
    m.setLastLevelPlayed(BiomeType::Growth, 6);
    EXPECT_EQ(m.getLastBiomePlayed(), BiomeType::Growth);
    EXPECT_EQ(m.getLastLevelIdPlayed(), 6);
    EXPECT_EQ(fileText().find("\"lastLevelIdPlayed\":6"), std::string::npos);
    // Any saving operation writes the whole profile, so adding a coin carries the remembered level
    // along. The biome is stored as a number, 3 for Growth.
    m.addCoins(1);
    EXPECT_NE(fileText().find("\"lastBiomePlayed\":3,\"lastLevelIdPlayed\":6"), std::string::npos);
}

TEST_F(MasterPlayerDataTest, PaddleIds) {
    // Updating an id that has no paddle creates one. The ids are now 0 and 3, and the next is 4,
    // one above the highest, not 2 as the number of paddles would suggest.
    m.updatePaddle(3, PaddleData{});
    EXPECT_EQ(m.getNextPaddleId(), 4);
    const PaddleData& added = m.addPaddle();
    EXPECT_EQ(m.getActivePaddleId(), 4);
    // The addresses are compared: addPaddle returns the stored record itself, and that record is
    // already the active one.
    EXPECT_EQ(&m.getActivePaddle(), &added);
    EXPECT_EQ(m.getNextPaddleId(), 5);

    // By record: identity counts, not equal content.
    const PaddleData copy = *m.getPaddles().find(3);
    // The copy equals paddle 3 in content but lies at another address, so the call changes nothing
    // and paddle 4 stays active.
    m.setActivePaddle(copy);
    EXPECT_EQ(m.getActivePaddleId(), 4);
    m.setActivePaddle(*m.getPaddles().find(3));
    EXPECT_EQ(m.getActivePaddleId(), 3);

    // An id with no paddle would leave the match without a loadout.
    LogCapture log;
    m.setActivePaddle(9);
    EXPECT_EQ(m.getActivePaddleId(), 3);
    EXPECT_TRUE(log.contains("there is no paddle 9"));

    // Skills go to the active paddle only.
    m.purchaseSkillToActivePaddle(PowerUps::WaterExtraLife1);
    // Paddle 3 was active during the purchase, so paddle 0 has gained nothing. The same question
    // about the skill gets another answer as soon as the active paddle changes.
    EXPECT_TRUE(m.getPaddles().find(0)->skillAvailable.empty());
    EXPECT_TRUE(m.checkPowerupUnlocked(PowerUps::WaterExtraLife1));
    m.setActivePaddle(0);
    EXPECT_FALSE(m.checkPowerupUnlocked(PowerUps::WaterExtraLife1));
}

TEST_F(MasterPlayerDataTest, OneActiveSkillPerPaddle) {
    const PowerUps x = PowerUps::EarthQuake;
    const PowerUps y = PowerUps::WaterControlBall;
    // Nothing to replace: no switch, and x stays off.
    EXPECT_FALSE(m.switchActiveOnActivePaddle(x));
    EXPECT_TRUE(m.getActivePaddle().runeIds.empty());
    // Placeholder stands for "no active skill", which is why it cannot be bought at the end of
    // this test.
    EXPECT_EQ(m.getActiveOnPaddle(), PowerUps::Placeholder);
    EXPECT_FALSE(m.activePaddleHasActive());

    // Buying an active skill with none on switches it on directly.
    m.purchaseSkillToActivePaddle(PowerUps::FireBallSpeedUp1);
    EXPECT_TRUE(m.purchaseSkillToActivePaddle(x));
    EXPECT_EQ(m.getActiveOnPaddle(), x);

    // Buying a second replaces the first; the first stays bought.
    LogCapture log;
    EXPECT_TRUE(m.purchaseSkillToActivePaddle(y));
    // The replaced skill leaves the list and the new one goes to the end. FireBallSpeedUp1 is not
    // an active skill, so it keeps its place.
    EXPECT_EQ(m.getActivePaddle().runeIds, (std::vector<PowerUps>{PowerUps::FireBallSpeedUp1, y}));
    EXPECT_TRUE(m.checkPowerupUnlocked(x));
    EXPECT_TRUE(log.contains("removing current active: EarthQuake"));
    EXPECT_TRUE(log.contains("adding new active: WaterControlBall"));

    // Switching on a second active skill directly is refused; switching replaces.
    EXPECT_FALSE(m.addPowerUpToActivePaddle(x));
    EXPECT_TRUE(m.switchActiveOnActivePaddle(x));
    EXPECT_EQ(m.getActivePaddle().runeIds, (std::vector<PowerUps>{PowerUps::FireBallSpeedUp1, x}));

    // Bought without switching on.
    EXPECT_TRUE(m.purchaseSkillToActivePaddle(PowerUps::FireBlast, false));
    EXPECT_TRUE(m.checkPowerupUnlocked(PowerUps::FireBlast));
    EXPECT_EQ(m.getActivePaddle().runeIds.size(), 2u);
    // FireBlast can join a paddle that already has an active skill, so the limit of one does not
    // apply to it. Removing it a second time returns false.
    EXPECT_TRUE(m.addPowerUpToActivePaddle(PowerUps::FireBlast));
    EXPECT_TRUE(m.removePowerUpToActivePaddle(PowerUps::FireBlast));
    EXPECT_FALSE(m.removePowerUpToActivePaddle(PowerUps::FireBlast));
    EXPECT_FALSE(m.purchaseSkillToActivePaddle(PowerUps::Placeholder));
}

TEST_F(MasterPlayerDataTest, Branches) {
    m.enableBranchOnActivePaddle(BiomeType::Poison);
    // The repeat uses up no second branch: one of the two is still available.
    m.enableBranchOnActivePaddle(BiomeType::Poison);
    EXPECT_EQ(m.branchesAvailableOnActivePaddle(), 1);
    EXPECT_TRUE(m.branchEnabled(BiomeType::Poison));
    EXPECT_FALSE(m.branchEnabled(BiomeType::Fire));
    m.enableBranchOnActivePaddle(BiomeType::Fire);
    EXPECT_EQ(m.branchesAvailableOnActivePaddle(), 0);
    // Default adds nothing, so the list still holds Poison, once, and Fire.
    m.enableBranchOnActivePaddle(BiomeType::Default);
    EXPECT_EQ(m.getActivePaddle().branchesPurchased.size(), 2u);
}

TEST_F(MasterPlayerDataTest, HintsAndConversationsAreRecordedOnceInOrder) {
    m.seenHint(HintIds::BasicExplanation);
    m.seenHint(HintIds::Water);
    m.seenHint(HintIds::BasicExplanation);
    EXPECT_EQ(m.GetPlayerData().seenHints, (std::vector<HintIds>{HintIds::BasicExplanation, HintIds::Water}));
    // The form with one argument asks and the form with two records. Water was recorded through
    // seenHint above, so both ways share one list.
    EXPECT_TRUE(m.seenBiomeHint(BiomeType::Water));
    EXPECT_FALSE(m.seenBiomeHint(BiomeType::Fire));
    // Random has no hint of its own: it is the fire hint.
    m.seenBiomeHint(BiomeType::Random, true);
    EXPECT_TRUE(m.checkSeenHint(HintIds::Fire));
    m.seenConvo(ConvoIds::Final);
    m.seenConvo(ConvoIds::Final);
    EXPECT_EQ(m.GetPlayerData().seenConvo, std::vector<ConvoIds>{ConvoIds::Final});
    EXPECT_TRUE(m.checkSeenConvo(ConvoIds::Final));
    EXPECT_FALSE(m.checkSeenConvo(ConvoIds::Boss));
}

}  // namespace
