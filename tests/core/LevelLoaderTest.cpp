// The level file reader and the catalogue: defaults, copies, id lists, missing and broken files.
#include "core/DataController.h"
#include "core/LevelFile.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace tw;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// Fire levels listed as 5, 1, 3, a duplicate Fire 3, and one Water level.
const char* kThreeFireLevels = R"({
  // comments are allowed
  "allLevelData": [
    {"levelId": 5, "biomeType": 0, "hexData": [{"hexType": 7}], "isBossLevel": true, "movementType": 4},
    {"levelId": 1, "levelName": "one", "biomeType": 0, "unknownKey": [1, 2],
     "hexData": [{"hexType": 7, "health": 3, "points": 75, "hexScaleFactor": {"x": 1, "y": 1},
                  "cellLocation": {"x": -2, "y": 7, "z": 0}}, {"hexType": 1}],
     "gridCellSize": {"x": 1.2, "y": 1, "z": 1}, "pointMultiplier": 1.5},
    {"levelId": 3, "levelName": "first three", "biomeType": 0},
    {"levelId": 3, "levelName": "second three", "biomeType": 0},
    {"levelId": 2, "biomeType": 2, "levelName": null}
  ]
})";

class LevelLoaderTest : public twtest::EngineFixture {
protected:
    LevelLoaderTest() { eng::files::setDataPath(dataDir.str()); }

    void writeLevels(const std::string& text) { ASSERT_TRUE(eng::files::writeAtomic(dataDir.file("gameData.json"), text)); }
    LevelLoader& makeLoader() { return eng::createObject("Loader").addComponent<LevelLoader>(); }

    twtest::TempDir dataDir;
};

TEST_F(LevelLoaderTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    auto five = loader.LoadLevelData(5, BiomeType::Fire);
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->isBossLevel);
    EXPECT_EQ(five->movementType, BossMovement::VerticalWave);
    EXPECT_EQ(five->hexData.at(0).health, 1);
    EXPECT_EQ(five->hexData.at(0).points, 50);
    EXPECT_EQ(five->hexData.at(0).hexScaleFactor, eng::Vector2(0.f, 0.f));
    EXPECT_EQ(five->hexData.at(0).cellLocation, eng::Vector3Int(0, 0, 0));
    EXPECT_EQ(five->pointMultiplier, 1.f);
    EXPECT_EQ(five->gridCellSize, eng::Vector3(0.f, 0.f, 0.f));

    auto three = loader.LoadLevelData(3, BiomeType::Fire);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->movementType, BossMovement::None);
    EXPECT_FALSE(three->isBossLevel);
    EXPECT_TRUE(three->hexData.empty());

    auto one = loader.LoadLevelData(1, BiomeType::Fire);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->levelName, "one");
    EXPECT_EQ(one->pointMultiplier, 1.5f);
    EXPECT_EQ(one->gridCellSize, eng::Vector3(1.2f, 1.f, 1.f));
    ASSERT_EQ(one->hexData.size(), 2u);
    EXPECT_EQ(one->hexData[0], (HexData{HexType::FireBiome, 3, 75, {1.f, 1.f}, {-2, 7, 0}}));
    EXPECT_EQ(one->hexData[1].hexType, HexType::Fire);
    EXPECT_EQ(one->hexData[1].health, 1);

    // A null value counts as absent.
    auto water = loader.LoadLevelData(2, BiomeType::Water);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->levelName, "");
}

TEST_F(LevelLoaderTest, LevelsAreDeepCopies) {
    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    auto a = loader.LoadLevelData(1, BiomeType::Fire);
    auto b = loader.LoadLevelData(1, BiomeType::Fire);
    ASSERT_TRUE(a && b);
    a->hexData[0].health = 99;
    a->hexData.push_back(HexData{});
    EXPECT_EQ(b->hexData[0].health, 3);
    EXPECT_EQ(b->hexData.size(), 2u);
    EXPECT_EQ(loader.gameData->allLevelData[1].hexData[0].health, 3);
    EXPECT_EQ(loader.LoadLevelData(1, BiomeType::Fire)->hexData[0].health, 3);
    // The copy functions copy every field.
    const LevelData& original = loader.gameData->allLevelData[1];
    EXPECT_EQ(LevelLoader::copyLevelData(original), original);
}

TEST_F(LevelLoaderTest, IdListsAreSortedAndLookupsTakeTheFirstMatch) {
    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    EXPECT_EQ(loader.getLevelList(BiomeType::Fire), (std::vector<int>{1, 3, 3, 5}));
    EXPECT_EQ(loader.getLevelList(BiomeType::Water), (std::vector<int>{2}));
    EXPECT_TRUE(loader.getLevelList(BiomeType::Earth).empty());
    EXPECT_TRUE(loader.getLevelList(BiomeType::Random).empty());
    EXPECT_EQ(loader.LoadLevelData(3, BiomeType::Fire)->levelName, "first three");
    // A generated level's id asks for level 1.
    EXPECT_EQ(loader.LoadLevelData(-1, BiomeType::Fire)->levelName, "one");
    EXPECT_FALSE(loader.LoadLevelData(2, BiomeType::Fire));
    EXPECT_FALSE(loader.LoadLevelData(1, BiomeType::Water));
}

TEST_F(LevelLoaderTest, MissingFileIsRetriedOnTheNextQuery) {
    LogCapture cap;
    LevelLoader& loader = makeLoader();
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "No Game Data Found, Cannot Load"));
    EXPECT_FALSE(loader.gameData);
    EXPECT_TRUE(loader.getLevelList(BiomeType::Fire).empty());
    EXPECT_EQ(cap.count("No Game Data Found"), 2);
    writeLevels(kThreeFireLevels);
    EXPECT_EQ(loader.getLevelList(BiomeType::Fire).size(), 4u);
    ASSERT_TRUE(loader.LoadLevelData(5, BiomeType::Fire));
}

TEST_F(LevelLoaderTest, BrokenFilesLogOneLineNamingTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"{\"allLevelData\": [ {\"levelId\": 1,, } ]}", "line 1, column 34"},
        {"{\"allLevelData\": [\n  {\"levelId\": 1",  "line 2"},
        {"", "not valid JSON: the file is empty"},
        {" \n\t\n", "not valid JSON: the file is empty"},
        {R"({"allLevelData": [{"levelId": 1}, {"levelId": 2, "hexData": [{"health": "three"}]}]})",
         "allLevelData[1].hexData[0].health: expected a whole number, found the text \"three\""},
        {R"({"allLevelData": [{"levelId": 1.5}]})", "allLevelData[0].levelId"},
        {R"({"allLevelData": [{"isBossLevel": 1}]})", "allLevelData[0].isBossLevel"},
        {R"({"allLevelData": [{"gridCellSize": [1, 2, 3]}]})", "allLevelData[0].gridCellSize"},
        {R"({"allLevelData": [{"hexData": [{"cellLocation": {"x": 0.5}}]}]})", "hexData[0].cellLocation.x"},
        {R"({"allLevelData": [{"gridCellSize": {"x": 1.2, "y": 1e39, "z": 1}}]})",
         "allLevelData[0].gridCellSize.y: expected a number a 32-bit float can hold"},
        {R"({"allLevelData": [{"hexData": [{"hexScaleFactor": {"x": -1e300, "y": 1}}]}]})", "hexScaleFactor.x"},
        {R"({"allLevelData": {"levelId": 1}})", "allLevelData: expected a list"},
        {R"([1, 2])", "must hold one object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeLevels(c.text);
        LogCapture cap;
        auto& obj = eng::createObject("Loader");
        LevelLoader& loader = obj.addComponent<LevelLoader>();
        EXPECT_FALSE(loader.gameData);
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(cap.contains("gameData.json")) << cap.lines()[0].text;
        EXPECT_TRUE(cap.contains(c.where)) << cap.lines()[0].text;
        EXPECT_TRUE(loader.getLevelList(BiomeType::Fire).empty());
        EXPECT_FALSE(loader.LoadLevelData(1, BiomeType::Fire));
        eng::destroyImmediate(obj);
    }
}

TEST_F(LevelLoaderTest, ValuesOutsideTheEnumerationsAreKeptForTheValidator) {
    writeLevels(R"({"allLevelData": [{"levelId": 1, "biomeType": 9, "movementType": -1, "hexData": [{"hexType": 40}]}]})");
    LevelLoader& loader = makeLoader();
    ASSERT_TRUE(loader.gameData);
    const LevelData& l = loader.gameData->allLevelData.at(0);
    EXPECT_EQ(static_cast<int>(l.biomeType), 9);
    EXPECT_EQ(static_cast<int>(l.movementType), -1);
    EXPECT_EQ(static_cast<int>(l.hexData.at(0).hexType), 40);
}

TEST_F(LevelLoaderTest, ParseAllListsEveryWrongValueAndKeepsDefaults) {
    std::vector<LevelFileProblem> problems;
    auto data = LevelFile::parseAll(
        R"({"allLevelData": [{"levelId": "x"}, {"levelId": 2, "hexData": [{"health": 2}, {"health": true, "points": "p"}]}]})",
        problems);
    ASSERT_TRUE(data);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].where, "allLevelData[0].levelId");
    EXPECT_EQ(problems[0].levelIndex, 0);
    EXPECT_EQ(problems[0].blockIndex, -1);
    EXPECT_EQ(problems[2].where, "allLevelData[1].hexData[1].points");
    EXPECT_EQ(problems[2].levelIndex, 1);
    EXPECT_EQ(problems[2].blockIndex, 1);
    EXPECT_EQ(data->allLevelData.at(0).levelId, 0);
    EXPECT_EQ(data->allLevelData.at(1).hexData.at(0).health, 2);
    EXPECT_EQ(data->allLevelData.at(1).hexData.at(1).health, 1);
    problems.clear();
    EXPECT_FALSE(LevelFile::parseAll("{nope", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].what.find("line 1"), std::string::npos);
}

TEST_F(LevelLoaderTest, SecondLoaderDestroysItsOwnObject) {
    writeLevels(kThreeFireLevels);
    LevelLoader& first = makeLoader();
    auto& other = eng::createObject("Loader 2");
    other.addComponent<LevelLoader>();
    EXPECT_EQ(LevelLoader::instance(), &first);
    frames(1);
    EXPECT_EQ(engine->find("Loader 2"), nullptr);
    EXPECT_EQ(LevelLoader::instance(), &first);
    EXPECT_EQ(LevelLoader::getAppDataPath(), dataDir.str());
}

TEST_F(LevelLoaderTest, ToStringNamesBiomeIdAndBlockCount) {
    LevelData l;
    l.levelId = 4;
    l.biomeType = BiomeType::Poison;
    l.hexData.resize(42);
    EXPECT_EQ(l.ToString(), "Level: Poison, 4, Not Boss Level HexCount: 42");
    l.isBossLevel = true;
    EXPECT_EQ(l.ToString(), "Level: Poison, 4, Boss Level ");
}

TEST_F(LevelLoaderTest, DataControllerReadsTheFileOrSaysItIsMissing) {
    {
        LogCapture cap;
        auto& c = eng::createObject("Data").addComponent<DataController>();
        frames(1);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not locate GameData"));
        EXPECT_EQ(cap.lines().size(), 1u);
        EXPECT_FALSE(c.loaded);
    }
    writeLevels(kThreeFireLevels);
    LogCapture cap;
    auto& c = eng::createObject("Data 2").addComponent<DataController>();
    frames(1);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "We found File!"));
    EXPECT_TRUE(c.loaded);
    EXPECT_EQ(c.allLevelData.size(), 5u);
}

}  // namespace
