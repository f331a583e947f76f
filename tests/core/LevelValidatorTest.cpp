// The level content rules: the shipped level file passes them and rises in difficulty, and
// each rule catches the fault it is there for.
#include "core/LevelFile.h"
#include "core/LevelValidator.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

using namespace tw;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. On failure the
// caller gets an empty catalogue and goes on to its own checks, with the reader's problem already
// printed.
GameData shipped() {
    auto text = eng::files::readText(std::string(TW_TEST_SOURCE_DIR) + "/data/gameData.json");
    EXPECT_TRUE(text.has_value());
    LevelFileProblem problem;
    auto data = LevelFile::parse(text.value_or(""), &problem);
    EXPECT_TRUE(data.has_value()) << problem.describe();
    return data.value_or(GameData{});
}

std::vector<std::string> describedProblems(const GameData& d) {
    std::vector<std::string> out;
    // The validator reports problems by index, so the catalogue is needed again to put the level's
    // name and the block into the text.
    for (const auto& p : LevelValidator::check(d)) out.push_back(LevelValidator::describe(d, p));
    return out;
}

// Rows count upwards, so the smallest y is the lowest shelf. A level without blocks gives the
// largest int.
int lowestRow(const LevelData& l) {
    int row = std::numeric_limits<int>::max();
    for (const HexData& b : l.hexData) row = std::min(row, b.cellLocation.y);
    return row;
}

// The 60 levels are ten for each of the six elements. Problems are added as separate failures, so
// one run lists them together.
TEST(ShippedLevels, PassEveryContentRule) {
    GameData d = shipped();
    EXPECT_EQ(d.allLevelData.size(), 60u);
    for (const std::string& p : describedProblems(d)) ADD_FAILURE() << p;
}

TEST(ShippedLevels, EachBiomeRisesInDifficultyWithTwoBosses) {
    GameData d = shipped();
    // Holds pointers into d, so d's level list must not grow or shrink while they are in use.
    std::map<BiomeType, std::vector<const LevelData*>> byBiome;
    for (const LevelData& l : d.allLevelData) byBiome[l.biomeType].push_back(&l);
    for (BiomeType b : kElementBiomes) {
        SCOPED_TRACE(enumName(b));
        // A biome without levels gets an empty list here, which the size check then reports before
        // anything is indexed.
        auto& levels = byBiome[b];
        ASSERT_EQ(levels.size(), 10u);
        // The file need not list a biome's levels by id. After sorting, index 0 is the biome's
        // first level and index 9 its last, which the checks below depend on.
        std::sort(levels.begin(), levels.end(), [](auto* x, auto* y) { return x->levelId < y->levelId; });
        int bosses = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelData& l = *levels[i];
            bosses += l.isBossLevel ? 1 : 0;
            // From one level to the next the multiplier may stay the same but must not fall. The
            // check after the loop adds that the last one is higher than the first.
            if (i > 0) {
                EXPECT_GE(l.pointMultiplier, levels[i - 1]->pointMultiplier) << l.levelId;
            }
            // Mostly the biome's own blocks: its plain block and its element.
            int own = 0, elements = 0;
            for (const HexData& h : l.hexData) {
                own += DataTypes::GetBiomeFrom(h.hexType) == b ? 1 : 0;
                elements += DataTypes::IsElement(h.hexType) ? 1 : 0;
            }
            // At least nine blocks in ten, worked out in whole numbers to avoid rounding: with 40
            // blocks the right side is 360, so 36 own blocks pass and 35 fail.
            EXPECT_GE(own * 10, static_cast<int>(l.hexData.size()) * 9) << l.levelId;
            EXPECT_GE(elements, 1) << l.levelId;
        }
        EXPECT_TRUE(levels[9]->isBossLevel);
        // With the last level known to be a boss, a count of two means one more among the first
        // nine.
        EXPECT_EQ(bosses, 2);
        // Late levels are harder by reaching lower: their bottom shelves leave less time to read
        // the ball than the first level's.
        EXPECT_LE(lowestRow(*levels[7]), lowestRow(*levels[0]));
        EXPECT_LE(lowestRow(*levels[8]), lowestRow(*levels[0]));
        EXPECT_GT(levels[9]->pointMultiplier, levels[0]->pointMultiplier);
    }
}

// Pace: the ball is never far from a block. Every level reaches from just above the paddle's
// room to the top rows, with no band of more than two empty rows for the ball to cross for nothing.
TEST(ShippedLevels, FillTheFieldFromThePaddlesRoomToTheTop) {
    // The loop's hidden reference binds to a member of the temporary catalogue, which keeps the
    // whole catalogue alive until the loop ends.
    for (const LevelData& l : shipped().allLevelData) {
        SCOPED_TRACE(l.ToString());
        // A set drops repeated rows and sorts the rest, so neighbours in it are consecutive filled
        // rows.
        std::set<int> rows;
        for (const HexData& h : l.hexData) rows.insert(h.cellLocation.y);
        // Must stop the level's checks here, because the lines below read the first and last
        // entries, which an empty set does not have.
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(*rows.begin(), -2);
        EXPECT_GE(*rows.rbegin(), 11);
        // Counts the empty rows between two filled ones: rows 3 and 6 leave 6 - 3 - 1 = 2, which
        // passes, and rows 3 and 7 leave 3, which fails.
        for (auto it = rows.begin(); std::next(it) != rows.end(); ++it) EXPECT_LE(*std::next(it) - *it - 1, 2) << "above row " << *it;
    }
}

// A shape is the set of occupied columns and rows. Block order, type and health are left out, so
// recolouring a level does not make it a new shape.
TEST(ShippedLevels, NoTwoLevelsShareAShape) {
    GameData d = shipped();
    std::map<std::set<std::pair<int, int>>, std::string> seen;
    for (const LevelData& l : d.allLevelData) {
        std::set<std::pair<int, int>> cells;
        for (const HexData& h : l.hexData) cells.insert({h.cellLocation.x, h.cellLocation.y});
        // When the shape is already known, emplace adds nothing and returns the existing entry, so
        // the message can name the earlier level.
        auto [it, fresh] = seen.emplace(cells, l.ToString());
        EXPECT_TRUE(fresh) << l.ToString() << " has the shape of " << it->second;
    }
}

// Starts from the shipped catalogue, which passes the rules, and breaks one thing per case. The
// expected text must then come from that change.
TEST(LevelValidator, EachRuleNamesTheLevelAndBlock) {
    const GameData good = shipped();
    // Index 0 is Fire level 1; its block 0 sits at the left end of the top shelf.
    struct Case {
        const char* name;
        std::function<void(GameData&)> breakIt;
        const char* expected;
    };
    // The cases rely on the order of the shipped file: indexes 0 to 9 are Fire levels 1 to 10, so
    // index 4 is the boss level 5 and index 9 the last one. Erasing index 2 removes id 3, hence
    // "missing 3". Moving or reordering shipped levels, or their first blocks, means changing
    // these indexes and texts too.
    const std::vector<Case> cases = {
        {"block outside the field", [](GameData& d) { d.allLevelData[0].hexData[0].cellLocation = {5, 2, 0}; },
         "Fire level 1 (allLevelData[0]), block 0 (FireBiome at (5, 2, 0)): cell (5, 2, 0) is outside the field"},
        {"block above the field", [](GameData& d) { d.allLevelData[0].hexData[0].cellLocation.y = 14; },
         "is outside the field"},
        {"block on another layer", [](GameData& d) { d.allLevelData[0].hexData[0].cellLocation.z = 1; },
         "is outside the field"},
        {"two blocks in a cell",
         [](GameData& d) { d.allLevelData[0].hexData[1].cellLocation = d.allLevelData[0].hexData[0].cellLocation; },
         "block 1 (FireBiome at (-4, 13, 0)): shares its cell with block 0"},
        {"no health", [](GameData& d) { d.allLevelData[0].hexData[2].health = 0; }, "block 2 (FireBiome at (-1, 12, 0)): health 0 is below 1"},
        {"unknown block type", [](GameData& d) { d.allLevelData[0].hexData[0].hexType = static_cast<HexType>(15); },
         "block type 15 is unknown"},
        {"test block", [](GameData& d) { d.allLevelData[0].hexData[0].hexType = HexType::Test; }, "Test has no look"},
        {"zero cell size", [](GameData& d) { d.allLevelData[3].gridCellSize.y = 0.f; },
         "Fire level 4 (allLevelData[3]): cell size (1.2, 0, 1) has a zero or negative component"},
        {"negative cell size", [](GameData& d) { d.allLevelData[3].gridCellSize.z = -1.f; }, "zero or negative"},
        {"unknown biome", [](GameData& d) { d.allLevelData[0].biomeType = static_cast<BiomeType>(9); },
         "biome 9 is not one of the six elements"},
        {"random biome", [](GameData& d) { d.allLevelData[0].biomeType = BiomeType::Random; }, "Random is not one of"},
        {"boss without a pattern", [](GameData& d) { d.allLevelData[4].movementType = BossMovement::None; },
         "Fire level 5 (allLevelData[4]): boss level with movementType None"},
        {"boss with an unknown pattern", [](GameData& d) { d.allLevelData[4].movementType = static_cast<BossMovement>(12); },
         "movementType 12"},
        {"pattern left out", [](GameData& d) { d.allLevelData[39].movementType = BossMovement::AllUpDown; },
         "no boss level uses RotateAroundElements"},
        {"last level not a boss", [](GameData& d) { d.allLevelData[9].isBossLevel = false; },
         "the last level of Fire must be a boss level"},
        {"duplicate id", [](GameData& d) { d.allLevelData[1].levelId = 1; }, "id 1 is already used by allLevelData[0]"},
        {"missing level", [](GameData& d) { d.allLevelData.erase(d.allLevelData.begin() + 2); },
         "Fire has 9 levels, needs 10 with ids 1 to 10 (missing 3)"},
        {"negative id", [](GameData& d) { d.allLevelData[0].levelId = -1; }, "id -1 is not a positive number"},
        {"no blocks", [](GameData& d) { d.allLevelData[0].hexData.clear(); }, "has no blocks"},
        {"flat block", [](GameData& d) { d.allLevelData[0].hexData[0].hexScaleFactor = {1.f, 0.f}; },
         "scale (1, 0) has a zero or negative component"},
        // The drake sways a cell to the right: a block in the right-most column would enter the wall.
        {"boss sways into the wall", [](GameData& d) { d.allLevelData[4].hexData[0].cellLocation = {4, 12, 0}; },
         "Fire level 5 (allLevelData[4]), block 0 (FireBiome at (4, 12, 0)): moves into the side wall"},
        {"boss bobs into the top wall", [](GameData& d) { d.allLevelData[14].hexData[0].cellLocation = {0, 13, 0}; },
         "moves into the top wall"},
        {"grid moved into the wall", [](GameData& d) { d.allLevelData[0].gridCellPosition.x = 4.f; },
         "overlaps the side wall"},
        {"grid moved down", [](GameData& d) { d.allLevelData[0].gridCellPosition.y = -9.f; }, "sits too low"},
        {"no score", [](GameData& d) { d.allLevelData[0].pointMultiplier = 0.f; }, "pointMultiplier 0 is not above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for this case, so that earlier damage does not add up.
        GameData broken = good;
        c.breakIt(broken);
        auto problems = describedProblems(broken);
        bool found = false;
        // One change can break several rules, so it is enough that some problem contains the
        // expected text. Other problems do not fail the case.
        for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem found") : problems.front());
    }
}

// A problem found by the reader carries a path instead of a finished sentence. describe puts biome
// and id in front of it, which works because parseAll still returns the level with its good
// values. The empty block raises no problem, as absent keys are allowed.
TEST(LevelValidator, ReaderProblemsAreNamedWithTheirLevel) {
    std::vector<LevelFileProblem> problems;
    auto data = LevelFile::parseAll(
        R"({"allLevelData": [{"levelId": 4, "biomeType": 2, "hexData": [{}, {"health": "lots"}]}]})", problems);
    ASSERT_TRUE(data);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(LevelValidator::describe(*data, problems[0]),
              "Water level 4: allLevelData[0].hexData[1].health: expected a whole number, found the text \"lots\"");
}

}  // namespace
