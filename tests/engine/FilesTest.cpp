// Atomic writes, preferences round trip, analytics lines, the random source.
#include "engine/Analytics.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace eng;

namespace {

class FilesTest : public twtest::EngineFixture {
protected:
    ~FilesTest() override { files::setWriteFault(files::WriteFault::None); }
};

TEST_F(FilesTest, AtomicWriteFailingBeforeRenameLeavesTheOldFile) {
    const std::string path = saveDir.file("save.json");
    ASSERT_TRUE(files::writeAtomic(path, "old contents"));
    for (auto fault : {files::WriteFault::BeforeWrite, files::WriteFault::AfterWriteBeforeRename}) {
        LogCapture cap;
        files::setWriteFault(fault);
        EXPECT_FALSE(files::writeAtomic(path, "new contents that never land"));
        EXPECT_EQ(files::readText(path).value_or(""), "old contents");
        EXPECT_TRUE(cap.contains(LogLevel::Error, "save.json"));
    }
    files::setWriteFault(files::WriteFault::None);
    // The next good write replaces both the file and any temp file left behind.
    ASSERT_TRUE(files::writeAtomic(path, "new"));
    EXPECT_EQ(files::readText(path).value_or(""), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FilesTest, WriteIntoMissingFolderCreatesIt) {
    const std::string path = saveDir.file("a/b/c.txt");
    EXPECT_TRUE(files::writeAtomic(path, "x"));
    EXPECT_TRUE(files::exists(path));
    EXPECT_FALSE(files::readText(saveDir.file("missing.txt")).has_value());
}

TEST_F(FilesTest, PreferencesRoundTripThroughTheFile) {
    EXPECT_FLOAT_EQ(prefs::getFloat("musicVolume", 0.8f), 0.8f);
    prefs::setFloat("musicVolume", 0.25f);
    prefs::setInt("skillIconsOnBot", 1);
    prefs::setString("lastRandPurchase", "2026-12-22T10:00:00Z");
    EXPECT_TRUE(prefs::dirty());
    frames(1);  // written at the end of the frame
    EXPECT_FALSE(prefs::dirty());
    prefs::reload();
    EXPECT_FLOAT_EQ(prefs::getFloat("musicVolume", 0.8f), 0.25f);
    EXPECT_EQ(prefs::getInt("skillIconsOnBot", 0), 1);
    EXPECT_EQ(prefs::getString("lastRandPurchase"), "2026-12-22T10:00:00Z");
    // A key of another type gives the default.
    EXPECT_EQ(prefs::getInt("lastRandPurchase", 7), 7);
}

TEST_F(FilesTest, OnlyRegularFilesOfBoundedSizeAreRead) {
    namespace fs = std::filesystem;
    using Kind = files::ReadFailure::Kind;
    const std::string path = saveDir.file("outside");
    struct Case {
        const char* name;
        std::function<void()> make;
        Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"nothing there", [] {}, Kind::Missing, "does not exist"},
        {"a folder", [&] { fs::create_directory(path); }, Kind::Unusable, "is a folder, not a file"},
        // With no writer, a plain open would wait for one for ever.
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, Kind::Unusable, "is not a regular file"},
        // Read to the end, it would fill the memory.
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }, Kind::Unusable, "is not a regular file"},
        {"one byte too many", [&] { ASSERT_TRUE(files::writeAtomic(path, std::string(17, 'x'))); }, Kind::Unusable,
         "is larger than 16 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path);
        c.make();
        files::ReadFailure why;
        EXPECT_FALSE(files::readText(path, &why, 16));
        EXPECT_EQ(why.kind, c.kind);
        EXPECT_EQ(why.message, c.message);
    }
    fs::remove_all(path);
    ASSERT_TRUE(files::writeAtomic(path, std::string(16, 'x')));
    EXPECT_EQ(files::readText(path, nullptr, 16), std::string(16, 'x'));
    EXPECT_EQ(files::kMaxReadBytes, size_t{64} << 20);
}

TEST_F(FilesTest, ATempFileLeftByAKilledWriteGoesButNotOneBeingWritten) {
    const std::string path = saveDir.file("save.json");
    const std::string tmp = path + ".tmp";
    ASSERT_TRUE(files::writeAtomic(path, "whole"));
    // What a kill between the write and the rename leaves.
    ASSERT_TRUE(files::writeAtomic(tmp, "half"));
    files::removeLeftoverTemp(path);
    EXPECT_FALSE(std::filesystem::exists(tmp));
    // A write in progress (here: one that holds its lock) keeps its file.
    ASSERT_TRUE(files::writeAtomic(tmp, "in flight"));
    const int held = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    files::removeLeftoverTemp(path);
    EXPECT_TRUE(std::filesystem::exists(tmp));
    ::close(held);
    EXPECT_EQ(files::readText(path), "whole");
}

// Each kind of preferences file the game cannot use: the defaults are used, the warning names the
// file and the place, and the original is kept aside rather than overwritten by the next write.
TEST_F(FilesTest, PreferencesTheGameCannotReadAreKeptAside) {
    namespace fs = std::filesystem;
    const std::string path = saveDir.file("prefs.json");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
        const char* keptAs;
    };
    const Case cases[] = {
        {"not JSON", "{ not json", "parse error at line 1, column 4", "prefs.json.corrupt-"},
        {"no object", "[1, 2]", "not a JSON object", "prefs.json.corrupt-"},
        {"a number no double holds", "{\"musicVolume\": 1e400}", "line 1, column 17: the number 1e400", "prefs.json.corrupt-"},
        {"nested deep", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64",
         "prefs.json.corrupt-"},
        {"a number too large for its kind", R"({"effectsVolume": 0.25, "musicVolume": 1e300, "skillIconsOnBot": 9999999999})",
         "\"musicVolume\": 1e+300 is out of range for a number; dropped", "prefs.json.edited-"},
        {"a list", R"({"effectsVolume": 0.25, "musicVolume": [1]})", "\"musicVolume\": a list is not a number or a text",
         "prefs.json.edited-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(saveDir.str())) fs::remove_all(e.path());
        ASSERT_TRUE(files::writeAtomic(path, c.text));
        prefs::reload();
        LogCapture cap;
        EXPECT_FLOAT_EQ(prefs::getFloat("musicVolume", 0.5f), 0.5f);
        EXPECT_FALSE(prefs::hasKey("skillIconsOnBot"));
        EXPECT_TRUE(cap.contains(LogLevel::Warning, "prefs.json")) << (cap.lines().empty() ? "" : cap.lines()[0].text);
        EXPECT_TRUE(cap.contains(c.says)) << (cap.lines().empty() ? "" : cap.lines()[0].text);
        std::string kept;
        for (const auto& e : fs::directory_iterator(saveDir.str())) {
            if (e.path().filename().string().rfind(c.keptAs, 0) == 0) kept = e.path().string();
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(files::readText(kept), c.text);
        // The next write replaces the file, not the copy.
        prefs::setFloat("musicVolume", 0.75f);
        ASSERT_TRUE(prefs::save());
        EXPECT_EQ(files::readText(kept), c.text);
    }
    // Something that cannot even be read is moved out of the way.
    for (const auto& e : fs::directory_iterator(saveDir.str())) fs::remove_all(e.path());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    prefs::reload();
    LogCapture cap;
    EXPECT_FLOAT_EQ(prefs::getFloat("musicVolume", 0.5f), 0.5f);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "is not a regular file"));
    EXPECT_FALSE(fs::exists(path));
    prefs::setFloat("musicVolume", 0.75f);
    EXPECT_TRUE(prefs::save());
}

// A volume slider dragged for three seconds sets the preference every frame; the file is written
// when the drag starts and then once a second, and whatever ends the game writes the last value
// at once, without waiting for the second to pass.
struct DragEnd {
    const char* name;
    std::function<void(Engine&)> end;
};

class PreferencesWhileDragging : public FilesTest, public ::testing::WithParamInterface<DragEnd> {};

TEST_P(PreferencesWhileDragging, AreWrittenOnceASecondAndTheLastValueIsKept) {
    const std::string path = saveDir.file("prefs.json");
    int writes = 0;
    std::string last;
    auto look = [&] {
        const std::string now = files::readText(path).value_or("");
        if (now != last) ++writes;
        last = now;
    };
    const int frameCount = 180;
    for (int f = 1; f <= frameCount; ++f) {
        prefs::setFloat("musicVolume", static_cast<float>(f) / frameCount);
        frames(1);
        look();
    }
    // At 1/60 s, 0, 1, 2 (and, by rounding, 3) seconds into the drag: not 180 writes.
    EXPECT_GE(writes, 3);
    EXPECT_LE(writes, 4);
    EXPECT_TRUE(prefs::dirty()) << "the last values wait for the next second";
    GetParam().end(*engine);
    // Read back by another engine on the same folder, while this one is still there.
    Engine reader;
    EXPECT_FLOAT_EQ(prefs::getFloat("musicVolume", 0.f), 1.f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PreferencesWhileDragging,
    ::testing::Values(DragEnd{"quit", [](Engine& e) { e.quit(); e.step(1.0 / 60.0); }},
                      DragEnd{"window hidden", [](Engine& e) { e.setApplicationPaused(true); }},
                      DragEnd{"engine shut down", [](Engine& e) { e.shutdown(); }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n) c = c == ' ' ? '_' : c;
        return n;
    });

TEST_F(FilesTest, AnalyticsEventAppendsOneJsonLine) {
    analytics::customEvent("skillsPlayed", {{"slot0", std::string("FireBlast")}, {"slot1", 3}});
    analytics::customEvent("levelStart");
    auto text = files::readText(analytics::filePath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"event\":\"skillsPlayed\""), std::string::npos);
    EXPECT_NE(text->find("\"slot0\":\"FireBlast\""), std::string::npos);
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 2);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(7), b(7);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextU32(), b.nextU32());
    for (int i = 0; i < 2000; ++i) {
        const int r = a.range(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
        seen.insert(r);
        const float v = a.value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(a.range(5, 5), 5);
    a.initState(7);
    b.initState(7);
    EXPECT_EQ(a.range(0.f, 10.f), b.range(0.f, 10.f));
}

}  // namespace
