/*
 * Builds a random level in one pass over cell indexes, from the bottom row up. GenerateLevel draws
 * a number for each index; where it is low enough, getBiomeHexType draws again for the block type,
 * and getCellLocation turns the index into the cell. Both draw from the engine's random source, so
 * changing the order or number of draws changes the level that a seed gives.
 */
#include "core/RandomLevelGenerator.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace tw {
namespace {

constexpr float kElementChance = 0.15f;
constexpr int kRowOffset = -5;
constexpr int kLastRow = 13;

}  // namespace

LevelData RandomLevelGenerator::GenerateLevel(BiomeType biome) {
    LevelData level;
    level.levelId = -1;
    level.levelName = "RandomLevel";
    level.biomeType = biome;
    level.gridCellSize = {1.2f, 1.f, 1.f};
    level.gridCellPosition = {0.f, 0.f, 0.f};
    level.isBossLevel = false;
    level.pointMultiplier = 1.f;
    level.movementType = BossMovement::None;

    // In single precision on purpose: 55 / 0.2f lands on 275.
    const float quotient = 55.f / chanceOfSpawn;
    const int count = static_cast<int>(quotient);
    eng::log::info("childCount{}", count);

    eng::Random& rng = eng::random();
    for (int i = 0; i < count; ++i) {
        // Drawn for every index, so the sequence after the field matches whatever the row limit.
        const float r = rng.value();
        // Index 170 is cell (4, 13), the last that can hold a block; 171 to 274 only use up a
        // draw.
        if (r > chanceOfSpawn || i / xRange + kRowOffset > kLastRow) continue;
        // The working values of the block being made.
        const HexType hexType = getBiomeHexType(biome, kElementChance);
        int health = 1;
        if (DataTypes::IsBiome(hexType)) {
            health = rng.range(1, 4);
        } else if (hexType == HexType::Growth) {
            health = 3;
        }
        HexData hex;
        hex.hexType = hexType;
        hex.health = health;
        hex.points = 50;
        hex.hexScaleFactor = {1.f, 1.f};
        hex.cellLocation = getCellLocation(i);
        level.hexData.push_back(hex);
    }
    return level;
}

HexType RandomLevelGenerator::getBiomeHexType(BiomeType biome, float chanceOfEssence) {
    const float r = eng::random().value();
    return chanceOfEssence >= r ? DataTypes::getHexEssenceFrom(biome) : DataTypes::getHexFrom(biome);
}

eng::Vector3Int RandomLevelGenerator::getCellLocation(int i) {
    // Index 13 gives column 13 % 9 - 4 = 0 and row 13 / 9 - 5 = -4.
    return {i % xRange - xRange / 2, i / xRange + kRowOffset, 0};
}

}  // namespace tw
