// The level file reader and the catalogue: defaults, copies, id lists, missing and broken files.
#include "core/DataController.h"
#include "core/LevelFile.h"
#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace tw;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// Fire levels listed as 5, 1, 3, a duplicate Fire 3, and one Water level; each follows the level
// rules, as the loader plays only such levels.
const char* kThreeFireLevels = R"({
  // comments are allowed
  "allLevelData": [
    {"levelId": 5, "biomeType": 0, "isBossLevel": true, "movementType": 4, "gridCellSize": {"x": 1.2, "y": 1, "z": 1},
     "hexData": [{"hexType": 7, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": 0, "y": 8, "z": 0}}]},
    {"levelId": 1, "levelName": "one", "biomeType": 0, "unknownKey": [1, 2],
     "hexData": [{"hexType": 7, "health": 3, "points": 75, "hexScaleFactor": {"x": 1, "y": 1},
                  "cellLocation": {"x": -2, "y": 7, "z": 0}},
                 {"hexType": 1, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": 0, "y": 7, "z": 0}}],
     "gridCellSize": {"x": 1.2, "y": 1, "z": 1}, "pointMultiplier": 1.5},
    {"levelId": 3, "levelName": "first three", "biomeType": 0, "gridCellSize": {"x": 1.2, "y": 1, "z": 1},
     "hexData": [{"hexType": 7, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": 0, "y": 8, "z": 0}}]},
    {"levelId": 3, "levelName": "second three", "biomeType": 0, "gridCellSize": {"x": 1.2, "y": 1, "z": 1},
     "hexData": [{"hexType": 7, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": 0, "y": 8, "z": 0}}]},
    {"levelId": 2, "biomeType": 2, "levelName": null, "gridCellSize": {"x": 1.2, "y": 1, "z": 1},
     "hexData": [{"hexType": 9, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": 0, "y": 8, "z": 0}}]}
  ]
})";

// One block of a level that follows the rules, at the given cell, with more members.
std::string block(int x, int y, const std::string& more = "") {
    // The caller's `more` goes straight after the cell's closing brace, so it must bring its own
    // leading comma, as in `, "health": 2`. The scale is written out because an absent one reads
    // as (0, 0), which the validator refuses.
    return R"({"hexType": 7, "hexScaleFactor": {"x": 1, "y": 1}, "cellLocation": {"x": )" + std::to_string(x) +
           R"(, "y": )" + std::to_string(y) + R"(, "z": 0})" + more + "}";
}

// A Fire level with that id, its blocks and its grid.
std::string level(int id, const std::string& blocks = block(0, 8),
                  const std::string& grid = R"("gridCellSize": {"x": 1.2, "y": 1, "z": 1})") {
    // `grid` is member text without outer commas, so a case can put a pointMultiplier into the
    // same argument. `blocks` may hold several blocks joined by commas. With its defaults,
    // level(1) is a Fire level with one block at (0, 8) and cells of 1.2 by 1 by 1.
    return R"({"levelId": )" + std::to_string(id) + R"(, "biomeType": 0, )" + grid + R"(, "hexData": [)" + blocks + "]}";
}

// Points the data folder at a fresh temporary folder, so the tests read what they wrote
// themselves. The loader reads the file while it is being added, so a test writes the levels first
// and makes the loader second, unless the missing file is the point.
class LevelLoaderTest : public twtest::EngineFixture {
protected:
    // dataDir is a member and therefore exists by the time this body runs. The path is in place
    // before the test body can create a loader.
    LevelLoaderTest() { eng::files::setDataPath(dataDir.str()); }

    // ASSERT_TRUE returns from this helper alone. After a failed write the test goes on and fails
    // at its later checks.
    void writeLevels(const std::string& text) { ASSERT_TRUE(eng::files::writeAtomic(dataDir.file("gameData.json"), text)); }
    // The log lines of a missing or broken file appear during this call, so a LogCapture has to be
    // alive before it.
    LevelLoader& makeLoader() { return eng::createObject("Loader").addComponent<LevelLoader>(); }

    twtest::TempDir dataDir;
};

// The first half calls the parser directly, because these levels lack a cell size and would not
// get past the loader's rules. The second half takes a file that keeps the rules through the
// loader, to show that a full record arrives unchanged.
TEST_F(LevelLoaderTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const std::optional<GameData> data = LevelFile::parse(R"({"allLevelData": [
        {"levelId": 5, "biomeType": 0, "hexData": [{"hexType": 7}], "isBossLevel": true, "movementType": 4},
        {"levelId": 3, "unknownKey": [1, 2]},
        {"levelId": 2, "biomeType": 2, "levelName": null}]})");
    ASSERT_TRUE(data);
    // at() throws when the parser returned fewer levels than expected, which the test framework
    // reports as a failure instead of reading past the end.
    const LevelData& five = data->allLevelData.at(0);
    EXPECT_TRUE(five.isBossLevel);
    // The file holds the plain number 4, which the reader turns into the enumerator with that
    // value.
    EXPECT_EQ(five.movementType, BossMovement::VerticalWave);
    EXPECT_EQ(five.hexData.at(0).health, 1);
    EXPECT_EQ(five.hexData.at(0).points, 50);
    // The defaults of scale and cell size are zero, not one. A block or level that leaves them out
    // can be parsed but would be refused by the validator, which wants components above zero.
    EXPECT_EQ(five.hexData.at(0).hexScaleFactor, eng::Vector2(0.f, 0.f));
    EXPECT_EQ(five.hexData.at(0).cellLocation, eng::Vector3Int(0, 0, 0));
    EXPECT_EQ(five.pointMultiplier, 1.f);
    EXPECT_EQ(five.gridCellSize, eng::Vector3(0.f, 0.f, 0.f));
    const LevelData& three = data->allLevelData.at(1);
    EXPECT_EQ(three.movementType, BossMovement::None);
    EXPECT_FALSE(three.isBossLevel);
    EXPECT_TRUE(three.hexData.empty());
    // A null value counts as absent.
    EXPECT_EQ(data->allLevelData.at(2).levelName, "");

    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    auto one = loader.LoadLevelData(1, BiomeType::Fire);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->levelName, "one");
    // Exact comparison is fine here: 1.5 has an exact float form, and the 1.2 in the file ends up
    // as the same float as the literal 1.2f.
    EXPECT_EQ(one->pointMultiplier, 1.5f);
    EXPECT_EQ(one->gridCellSize, eng::Vector3(1.2f, 1.f, 1.f));
    ASSERT_EQ(one->hexData.size(), 2u);
    // Blocks keep their order in the file, so index 0 is the block with health 3 and 75 points,
    // and index 1 is the one that falls back to health 1.
    EXPECT_EQ(one->hexData[0], (HexData{HexType::FireBiome, 3, 75, {1.f, 1.f}, {-2, 7, 0}}));
    EXPECT_EQ(one->hexData[1].hexType, HexType::Fire);
    EXPECT_EQ(one->hexData[1].health, 1);
}

// Play changes a level's blocks, so a loaded level must share nothing with the catalogue. Two
// copies are taken first, then one is changed, and the other copy, the catalogue and a later load
// are compared with the file's values.
TEST_F(LevelLoaderTest, LevelsAreDeepCopies) {
    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    auto a = loader.LoadLevelData(1, BiomeType::Fire);
    auto b = loader.LoadLevelData(1, BiomeType::Fire);
    ASSERT_TRUE(a && b);
    // One change to an existing block and one to the list's length, since a copy could share the
    // blocks even where the lists are separate.
    a->hexData[0].health = 99;
    a->hexData.push_back(HexData{});
    EXPECT_EQ(b->hexData[0].health, 3);
    EXPECT_EQ(b->hexData.size(), 2u);
    // The catalogue keeps the order of the file, 5, 1, 3, 3, 2, so level 1 sits at index 1.
    EXPECT_EQ(loader.gameData->allLevelData[1].hexData[0].health, 3);
    EXPECT_EQ(loader.LoadLevelData(1, BiomeType::Fire)->hexData[0].health, 3);
    // The copy functions copy every field.
    const LevelData& original = loader.gameData->allLevelData[1];
    EXPECT_EQ(LevelLoader::copyLevelData(original), original);
}

// The sorting concerns the id list alone. Lookups go through the catalogue in file order, which
// decides between two levels with the same id.
TEST_F(LevelLoaderTest, IdListsAreSortedAndLookupsTakeTheFirstMatch) {
    writeLevels(kThreeFireLevels);
    LevelLoader& loader = makeLoader();
    // The Fire ids stand in the file as 5, 1, 3, 3. Sorting gives 1, 3, 3, 5, and the duplicate
    // stays in the list.
    EXPECT_EQ(loader.getLevelList(BiomeType::Fire), (std::vector<int>{1, 3, 3, 5}));
    EXPECT_EQ(loader.getLevelList(BiomeType::Water), (std::vector<int>{2}));
    EXPECT_TRUE(loader.getLevelList(BiomeType::Earth).empty());
    EXPECT_TRUE(loader.getLevelList(BiomeType::Random).empty());
    EXPECT_EQ(loader.LoadLevelData(3, BiomeType::Fire)->levelName, "first three");
    // A generated level's id asks for level 1.
    EXPECT_EQ(loader.LoadLevelData(-1, BiomeType::Fire)->levelName, "one");
    // Id and biome must both match: id 2 exists as a Water level and id 1 as a Fire level, so the
    // crossed pairs find nothing.
    EXPECT_FALSE(loader.LoadLevelData(2, BiomeType::Fire));
    EXPECT_FALSE(loader.LoadLevelData(1, BiomeType::Water));
}

// A loader that found no file is not stuck with that result. A query made without a catalogue
// tries to read again, so a file that turns up later is used by the same loader.
TEST_F(LevelLoaderTest, MissingFileIsRetriedOnTheNextQuery) {
    LogCapture cap;
    LevelLoader& loader = makeLoader();
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "No Game Data Found, Cannot Load"));
    EXPECT_FALSE(loader.gameData);
    EXPECT_TRUE(loader.getLevelList(BiomeType::Fire).empty());
    // The first warning comes from adding the loader, the second from the getLevelList call just
    // above, which tried again and failed again.
    EXPECT_EQ(cap.count("No Game Data Found"), 2);
    writeLevels(kThreeFireLevels);
    // The same query now finds the file and lists four Fire levels. The Water level is not
    // counted.
    EXPECT_EQ(loader.getLevelList(BiomeType::Fire).size(), 4u);
    ASSERT_TRUE(loader.LoadLevelData(5, BiomeType::Fire));
}

// Covers three kinds of failure: text that is not JSON, JSON with a wrong type or an unfit number,
// and input stopped for its size or depth. The outcome is the same for them: no catalogue, one
// error line, and queries that find nothing.
TEST_F(LevelLoaderTest, BrokenFilesLogOneLineNamingTheFileAndThePlace) {
    struct Case {
        std::string text;
        const char* where;
    };
    // Columns count from 1. In the first text the second comma is the 34th character, so that is
    // the place named. In the nesting case the brackets start at column 18 and the outer object is
    // already one level deep, so the bracket at column 81, the 64th, opens level 65 and is
    // refused. Wrong values are named by a path with indexes from 0, such as
    // allLevelData[1].hexData[0].health.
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
        // What the library cannot take: the place is still named.
        {R"({"allLevelData": [{"levelId": 1e400}]})", "line 1, column 31: the number 1e400 is too large"},
        {R"({"allLevelData": [{"hexData": [{"points": 1)" + std::string(1000, '0') + "}]}]}", "column 43: the number 1000"},
        {R"({"allLevelData": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "line 1, column 81: nested deeper than 64 levels"},
        // Within a double, out of the field's range.
        {R"({"allLevelData": [{"hexData": [{"points": 1e300}]}]})",
         "allLevelData[0].hexData[0].points: expected a whole number, found the number 1e+300"},
        {R"({"allLevelData": [{"levelId": 2147483648}]})", "allLevelData[0].levelId: expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Overwrites the file of the case before, so the loader made below reads this text.
        writeLevels(c.text);
        LogCapture cap;
        auto& obj = eng::createObject("Loader");
        LevelLoader& loader = obj.addComponent<LevelLoader>();
        EXPECT_FALSE(loader.gameData);
        // Stops the test on another count, because the next lines read entry 0. It also comes
        // before the queries, so nothing they might log can enter the count.
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(cap.contains("gameData.json")) << cap.lines()[0].text;
        EXPECT_TRUE(cap.contains(c.where)) << cap.lines()[0].text;
        EXPECT_TRUE(loader.getLevelList(BiomeType::Fire).empty());
        EXPECT_FALSE(loader.LoadLevelData(1, BiomeType::Fire));
        // A loader that is added while another one lives destroys its own object. Removing this
        // one at once leaves the place free for the next case.
        eng::destroyImmediate(obj);
    }
}

// The files here parse without trouble; it is the validator that objects. One bad level must cost
// the player that level and no more, so the levels around it have to stay in the list and load.
TEST_F(LevelLoaderTest, ALevelThatBreaksTheRulesIsRefusedWithTheValidatorsWordAndTheOthersPlay) {
    // The field has 9 columns and 19 rows, which makes 171 cells. This list holds 172 blocks, one
    // above the limit.
    std::string crowd = block(0, 8);
    // Walks the cells row by row from the bottom left: i = 1 gives (-3, -5), i = 170 gives (4,
    // 13), and i = 171 gives (-4, 14), a row above the field. i = 121 lands on (0, 8) again, where
    // the first block is, so this level breaks more rules than the count.
    for (int i = 1; i < 172; ++i) {
        // Appended in two steps: GCC 12 warns falsely about a temporary of ',' + string here.
        crowd += ',';
        crowd += block(i % 9 - 4, i / 9 - 5);
    }
    // The values fit their fields' types, so the reader lets them through and the upper and lower
    // limits of the rules are what stops them. The expected text is a part of the log line, and
    // the first case shows its full form with level, index, block and cell.
    const std::pair<std::string, const char*> cases[] = {
        {level(2, block(0, 8, R"(, "health": -2147483648)")),
         "Fire level 2 (allLevelData[1]), block 0 (FireBiome at (0, 8, 0)): health -2147483648 is below 1"},
        {level(2, block(0, 8, R"(, "points": 2147483647)")), "points 2147483647 are outside 0 to 10000"},
        {level(2, block(0, 8), R"("gridCellSize": {"x": 1.2, "y": 1, "z": 1}, "pointMultiplier": 3e38)"),
         "pointMultiplier 3e+38 is above 10"},
        {level(2, block(0, 8), R"("gridCellSize": {"x": 3e38, "y": 1, "z": 1})"),
         "cell size (3e+38, 1, 1) has a component outside 0.1 to 10"},
        {level(2, crowd), "has 172 blocks; a level holds at most 171, one per cell of the field"},
        {level(2, block(0, 8, R"(, "hexScaleFactor": {"x": 1e30, "y": 1})")), "scale (1e+30, 1) has a component above 10"},
    };
    for (const auto& [broken, problem] : cases) {
        SCOPED_TRACE(problem);
        // The broken level stands between two good ones, at index 1. A loader that gave up at the
        // first problem would lose level 3, and one that ignored the problem would list level 2.
        writeLevels(R"({"allLevelData": [)" + level(1) + "," + broken + "," + level(3) + "]}");
        LogCapture cap;
        auto& obj = eng::createObject("Loader");
        LevelLoader& loader = obj.addComponent<LevelLoader>();
        // One line per refused level, even for the crowded one, which breaks several rules at
        // once.
        ASSERT_EQ(cap.lines().size(), 1u);
        EXPECT_EQ(cap.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(cap.contains(problem)) << cap.lines()[0].text;
        EXPECT_TRUE(cap.contains("the level is not played")) << cap.lines()[0].text;
        EXPECT_EQ(loader.getLevelList(BiomeType::Fire), (std::vector<int>{1, 3}));
        EXPECT_FALSE(loader.LoadLevelData(2, BiomeType::Fire));
        EXPECT_TRUE(loader.LoadLevelData(3, BiomeType::Fire));
        eng::destroyImmediate(obj);
    }
}

// The path may lead to something that cannot be read to an end. The loader has to look at what is
// there before reading, or these cases would hang the test instead of failing it.
TEST_F(LevelLoaderTest, SomethingThatIsNoFileInPlaceOfTheLevelFileIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    const fs::path path = dataDir.file("gameData.json");
    // Opening a pipe for plain reading waits for a writer, and none comes. /dev/zero delivers
    // bytes without end and is reached through a link, so the check must follow the link to its
    // target.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is not a regular file"},
        {[&] { fs::create_symlink("/dev/zero", path); }, "is not a regular file"},
        {[&] { fs::create_directory(path); }, "is a folder"},
    };
    for (const auto& [make, problem] : cases) {
        SCOPED_TRACE(problem);
        // The three makers need a free name, so what the case before left is removed first. For
        // the link this removes the link itself, not the device. With nothing there the call does
        // nothing.
        fs::remove_all(path);
        // An ASSERT inside the first function leaves just that function. If the pipe could not be
        // made, the loader would meet a missing file and the error check below would fail.
        make();
        LogCapture cap;
        auto& obj = eng::createObject("Loader");
        LevelLoader& loader = obj.addComponent<LevelLoader>();
        EXPECT_FALSE(loader.gameData);
        // The message guards against an empty log before it reads entry 0.
        EXPECT_TRUE(cap.contains(LogLevel::Error, problem)) << (cap.lines().empty() ? "" : cap.lines()[0].text);
        eng::destroyImmediate(obj);
    }
    fs::remove_all(path);
}

// The reader checks that these are whole numbers, not that they name an enumerator. The raw value
// has to survive, because the validator quotes it in its message, as in "biome 9 is not one of the
// six elements".
TEST_F(LevelLoaderTest, ValuesOutsideTheEnumerationsAreKeptForTheValidator) {
    const std::optional<GameData> data =
        LevelFile::parse(R"({"allLevelData": [{"levelId": 1, "biomeType": 9, "movementType": -1, "hexData": [{"hexType": 40}]}]})");
    ASSERT_TRUE(data);
    const LevelData& l = data->allLevelData.at(0);
    // Compared as numbers, since no enumerator stands for these values.
    EXPECT_EQ(static_cast<int>(l.biomeType), 9);
    EXPECT_EQ(static_cast<int>(l.movementType), -1);
    EXPECT_EQ(static_cast<int>(l.hexData.at(0).hexType), 40);
}

// parse gives up with one problem, while parseAll goes on past wrong values, collects them, and
// still returns the data it could read.
TEST_F(LevelLoaderTest, ParseAllListsEveryWrongValueAndKeepsDefaults) {
    std::vector<LevelFileProblem> problems;
    // Three values are wrong: the first level's id, then health and points in the second level's
    // block 1. Block 0 of that level is good and must come through untouched.
    auto data = LevelFile::parseAll(
        R"({"allLevelData": [{"levelId": "x"}, {"levelId": 2, "hexData": [{"health": 2}, {"health": true, "points": "p"}]}]})",
        problems);
    ASSERT_TRUE(data);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].where, "allLevelData[0].levelId");
    EXPECT_EQ(problems[0].levelIndex, 0);
    // A block index of -1 means the problem belongs to the level itself and not to one of its
    // blocks.
    EXPECT_EQ(problems[0].blockIndex, -1);
    EXPECT_EQ(problems[2].where, "allLevelData[1].hexData[1].points");
    EXPECT_EQ(problems[2].levelIndex, 1);
    EXPECT_EQ(problems[2].blockIndex, 1);
    // A wrong value leaves the field at its default, as if the key were absent: id 0 here, and
    // health 1 for the block whose health was `true`.
    EXPECT_EQ(data->allLevelData.at(0).levelId, 0);
    EXPECT_EQ(data->allLevelData.at(1).hexData.at(0).health, 2);
    EXPECT_EQ(data->allLevelData.at(1).hexData.at(1).health, 1);
    problems.clear();
    // Text that is not JSON leaves nothing to keep, so there is no result, and the single problem
    // carries the line in its text.
    EXPECT_FALSE(LevelFile::parseAll("{nope", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].what.find("line 1"), std::string::npos);
}

// The first loader stays the shared instance. The newcomer steps back and takes its whole object
// with it.
TEST_F(LevelLoaderTest, SecondLoaderDestroysItsOwnObject) {
    writeLevels(kThreeFireLevels);
    LevelLoader& first = makeLoader();
    auto& other = eng::createObject("Loader 2");
    other.addComponent<LevelLoader>();
    EXPECT_EQ(LevelLoader::instance(), &first);
    // The object is looked up after a frame has run, when its removal must have taken effect.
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
    // The block count appears for ordinary levels. The boss text further down leaves it out and
    // ends in a space, which is part of the expected string.
    EXPECT_EQ(l.ToString(), "Level: Poison, 4, Not Boss Level HexCount: 42");
    l.isBossLevel = true;
    EXPECT_EQ(l.ToString(), "Level: Poison, 4, Boss Level ");
}

TEST_F(LevelLoaderTest, DataControllerReadsTheFileOrSaysItIsMissing) {
    {
        // The inner scope ends this capture before the second half starts its own, so the error of
        // the missing file cannot mix with the later lines.
        LogCapture cap;
        auto& c = eng::createObject("Data").addComponent<DataController>();
        frames(1);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Could not locate GameData"));
        EXPECT_EQ(cap.lines().size(), 1u);
        EXPECT_FALSE(c.loaded);
    }
    writeLevels(kThreeFireLevels);
    LogCapture cap;
    // The file is written after the first controller has failed, and a new controller reads it.
    // Nothing here asks the first one to try again.
    auto& c = eng::createObject("Data 2").addComponent<DataController>();
    frames(1);
    // Success is logged as a warning, so a check for a line without warnings would not fit this
    // controller.
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "We found File!"));
    EXPECT_TRUE(c.loaded);
    // The list counts the file's records as they stand, with both levels of id 3 and the Water
    // level.
    EXPECT_EQ(c.allLevelData.size(), 5u);
}

}  // namespace
