// Generated levels: block types and health per biome, the field's bounds, the draw sequence and
// determinism for a seed.
#include "core/LevelValidator.h"
#include "core/RandomLevelGenerator.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace tw;

namespace {

class RandomLevelGeneratorTest : public twtest::EngineFixture {
protected:
    // The generator draws from the engine's shared random source, so seeding it right before the
    // call makes the level depend on biome and seed alone. Afterwards the source stands just
    // behind the level's last draw, which the replay test makes use of.
    LevelData generate(BiomeType biome, uint32_t seed) {
        eng::random().initState(seed);
        return RandomLevelGenerator::GenerateLevel(biome);
    }
};

TEST_F(RandomLevelGeneratorTest, LevelSettingsAndLogLine) {
    eng::LogCapture cap;
    LevelData l = generate(BiomeType::Water, 1);
    // The number is the count of indexes the generator runs through. It is not the number of
    // blocks placed, which changes with the seed.
    EXPECT_TRUE(cap.contains(eng::LogLevel::Info, "childCount275"));
    EXPECT_EQ(l.levelId, -1);
    EXPECT_EQ(l.levelName, "RandomLevel");
    EXPECT_EQ(l.biomeType, BiomeType::Water);
    EXPECT_EQ(l.gridCellSize, eng::Vector3(1.2f, 1.f, 1.f));
    EXPECT_EQ(l.gridCellPosition, eng::Vector3(0.f, 0.f, 0.f));
    EXPECT_FALSE(l.isBossLevel);
    EXPECT_EQ(l.pointMultiplier, 1.f);
    EXPECT_EQ(l.movementType, BossMovement::None);
}

TEST_F(RandomLevelGeneratorTest, BlocksFollowTheBiomeAndStayInTheField) {
    // One row per biome: its element block, its plain block, and the health the element block must
    // have. Growth differs from the rest of the table with 3. Where a biome has no blocks of its
    // own, both types are Default.
    struct Case {
        BiomeType biome;
        HexType element;
        HexType plain;
        int elementHealth;
    };
    const std::vector<Case> cases = {
        {BiomeType::Fire, HexType::Fire, HexType::FireBiome, 1},
        {BiomeType::Growth, HexType::Growth, HexType::GrowthBiome, 3},
        {BiomeType::Poison, HexType::Poison, HexType::PoisonBiome, 1},
        {BiomeType::Shadow, HexType::Shadow, HexType::ShadowBiome, 1},
        // A biome without blocks fills every drawn cell with Default blocks of health 1.
        {BiomeType::Random, HexType::Default, HexType::Default, 1},
        {BiomeType::Default, HexType::Default, HexType::Default, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.biome));
        int elements = 0, plains = 0;
        std::set<int> plainHealths;
        // Forty seeds give well over a thousand blocks per biome, enough for the three plain
        // healths to turn up and for the bounds to be tried at the edges.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            LevelData l = generate(c.biome, seed);
            std::set<std::pair<int, int>> cells;
            // Starts below the field, so the first block passes the order check.
            eng::Vector3Int previous{-100, -100, 0};
            for (const HexData& h : l.hexData) {
                EXPECT_GE(h.cellLocation.x, -4);
                EXPECT_LE(h.cellLocation.x, 4);
                EXPECT_GE(h.cellLocation.y, -5);
                EXPECT_LE(h.cellLocation.y, 13);
                EXPECT_EQ(h.cellLocation.z, 0);
                // insert reports false for a cell that is already taken, which would mean two
                // blocks in one place.
                EXPECT_TRUE(cells.insert({h.cellLocation.x, h.cellLocation.y}).second);
                // Row by row from the bottom, left to right.
                EXPECT_TRUE(h.cellLocation.y > previous.y ||
                            (h.cellLocation.y == previous.y && h.cellLocation.x > previous.x));
                previous = h.cellLocation;
                EXPECT_EQ(h.points, 50);
                EXPECT_EQ(h.hexScaleFactor, eng::Vector2(1.f, 1.f));
                // For the biomes without blocks, plain and element are the same type. The second
                // condition sends those blocks to the other branch, where their health must be
                // exactly 1.
                if (h.hexType == c.plain && c.plain != HexType::Default) {
                    ++plains;
                    plainHealths.insert(h.health);
                } else {
                    ASSERT_EQ(h.hexType, c.element);
                    EXPECT_EQ(h.health, c.elementHealth);
                    ++elements;
                }
            }
        }
        EXPECT_GT(elements, 0);
        if (c.plain != HexType::Default) {
            // Compares the whole set, so a health outside 1 to 3 fails and so does one that was
            // not drawn.
            EXPECT_EQ(plainHealths, (std::set<int>{1, 2, 3}));
        }
    }
}

TEST_F(RandomLevelGeneratorTest, GeneratedLevelsKeepTheContentRulesOfHandMadeOnes) {
    // Inside the walls, clear of the paddle's rows, one block per cell, usable grid and blocks.
    for (BiomeType biome : kElementBiomes) {
        for (uint32_t seed = 1; seed <= 25; ++seed) {
            GameData d;
            d.allLevelData.push_back(generate(biome, seed));
            // Generated levels carry id -1, which the catalogue does not allow.
            d.allLevelData[0].levelId = 1;
            for (const LevelFileProblem& p : LevelValidator::check(d)) {
                // A catalogue of one level is incomplete by the validator's rules. Only problems
                // tied to index 0 concern the generated level, and the others are passed over.
                if (p.levelIndex == 0) ADD_FAILURE() << "seed " << seed << ": " << LevelValidator::describe(d, p);
            }
        }
    }
}

// Checks the two chances over 300 levels, as a single level may stray far from the average.
TEST_F(RandomLevelGeneratorTest, AboutAFifthOfTheCellsAndFifteenPercentElements) {
    int blocks = 0, elements = 0;
    const int runs = 300;
    for (uint32_t seed = 0; seed < runs; ++seed) {
        LevelData l = generate(BiomeType::Earth, seed * 7919u + 3u);
        blocks += static_cast<int>(l.hexData.size());
        for (const HexData& h : l.hexData) elements += h.hexType == HexType::Earth ? 1 : 0;
    }
    // 171 cells at one in five give 34.2 blocks on average, so 32.7 to 35.7 passes. The margin is
    // about five times the expected spread of an average over 300 levels. The element share is
    // taken over roughly ten thousand blocks.
    EXPECT_NEAR(blocks / double(runs), 171 * 0.2, 1.5);
    EXPECT_NEAR(elements / double(blocks), 0.15, 0.02);
}

TEST_F(RandomLevelGeneratorTest, CellIndexMapping) {
    struct Case {
        int i;
        eng::Vector3Int cell;
    };
    // The column is i % 9 - 4 and the row i / 9 - 5: 85 gives 4 - 4 = 0 and 9 - 5 = 4. Index 171
    // is answered as well, with a row above the field, so keeping to the field is up to the
    // caller.
    for (const Case& c : std::vector<Case>{{0, {-4, -5, 0}}, {8, {4, -5, 0}}, {9, {-4, -4, 0}}, {81, {-4, 4, 0}}, {85, {0, 4, 0}},
                                           {170, {4, 13, 0}}, {171, {-4, 14, 0}}}) {
        EXPECT_EQ(RandomLevelGenerator::getCellLocation(c.i), c.cell) << c.i;
    }
}

// Guards the draw sequence itself. An additional or missing draw would change the level that a
// given seed produces, even if the result still looked right.
TEST_F(RandomLevelGeneratorTest, SameSeedSameLevelAndOneDrawPerIndex) {
    EXPECT_EQ(generate(BiomeType::Fire, 42), generate(BiomeType::Fire, 42));
    EXPECT_NE(generate(BiomeType::Fire, 42), generate(BiomeType::Fire, 43));

    // Replaying the draws by hand: one per index for all 275 indexes (also past the last row),
    // then one for the type and one more for a plain block's health.
    LevelData l = generate(BiomeType::Fire, 7);
    // Has to follow the generation directly. It is the next value of the shared source, and it
    // matches the replay's next value if both made the same number of draws.
    const float after = eng::random().value();
    eng::Random replay(7);
    size_t placed = 0;
    for (int i = 0; i < 275; ++i) {
        // The draw must stay on the left of the condition, because indexes from 171 on use up a
        // value too. With the tests swapped, the replay would skip those draws and fall out of
        // step with the generator.
        if (replay.value() > 0.2f || i >= 171) continue;
        // The second draw takes place just for a filled cell. A value up to 0.15 makes it an
        // element.
        const bool element = 0.15f >= replay.value();
        ASSERT_LT(placed, l.hexData.size());
        EXPECT_EQ(l.hexData[placed].hexType, element ? HexType::Fire : HexType::FireBiome);
        if (!element) {
            // The upper end is excluded, so this gives 1 to 3. Element blocks take no health draw,
            // and drawing for them would shift what follows.
            EXPECT_EQ(l.hexData[placed].health, replay.range(1, 4));
        }
        ++placed;
    }
    // Catches blocks the generator placed beyond those replayed, which the loop above would not
    // notice.
    EXPECT_EQ(placed, l.hexData.size());
    EXPECT_EQ(after, replay.value());
}

}  // namespace
