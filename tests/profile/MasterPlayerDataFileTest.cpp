// The profile singleton and its file: creation at first start, reloads, atomic saves and the
// files it keeps aside.
#include "ProfileFixture.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "profile/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using namespace tw;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// Starts the profile on a prepared save folder and compares three things: the profile in memory,
// the bytes of the file and the captured log. A load may read, correct or reject the file, and in
// the last two cases the player's original is kept under another name before a save can replace
// it. Write faults and background saving are switched on to show that a failed or waiting save is
// not lost. This header is what the game writes before the JSON, so whole-file comparisons start
// with it.
constexpr const char* kHeader =
    "// Thank you for playing Tarnwick. \n"
    "// We have left this easily editable for you. Hopefully you don't break too much ;) \n"
    "// If you like this app please tell your friends about it. \n"
    "\n";

// Adds a count of files by prefix to the profile fixture. Kept copies carry more text after a
// known beginning of their name, so tests can count them without knowing the full name.
class MasterPlayerDataFileTest : public twtest::ProfileFixture {
protected:
    // Files in the save folder whose name starts with the prefix.
    int filesStartingWith(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match just at the start of the name, which makes
        // this a starts-with test.
        for (const auto& e : std::filesystem::directory_iterator(saveDir.str()))
            n += e.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(MasterPlayerDataFileTest, FirstStartCreatesTheFileWithHeaderAndCompactNewProfile) {
    // Has to exist before the profile starts, as the messages checked below are logged during the
    // start.
    LogCapture log;
    MasterPlayerData& m = startProfile();
    EXPECT_EQ(MasterPlayerData::instance(), &m);
    EXPECT_TRUE(log.contains("made it here"));
    EXPECT_EQ(fileText(), std::string(kHeader) + SaveFile::toJson(PlayerData{}));
    // Also pins the literal beginning of the JSON, since the comparison above uses the same writer
    // for its expected text and would follow a change in it.
    EXPECT_EQ(fileText().substr(std::string(kHeader).size(), 40), R"({"prettified":false,"levels":{"Fire":{"s)");
    EXPECT_EQ(m.saveText(), fileText());
}

TEST_F(MasterPlayerDataFileTest, LaterStartsReadTheFileAndLogIt) {
    // The header's comment lines are not part of standard JSON, so the reader has to get past
    // them.
    writeFile(std::string(kHeader) + R"({"coins":7,"levels":{"Earth":{"score":{"2":300}}}})");
    LogCapture log;
    MasterPlayerData& m = startProfile();
    EXPECT_EQ(m.getCoins(), 7);
    EXPECT_TRUE(m.checkIfLevelUnlocked(BiomeType::Earth, 2));
    EXPECT_TRUE(log.contains(saveDir.str()));
    EXPECT_TRUE(log.contains(R"({"coins":7,)"));
    EXPECT_TRUE(log.contains("coins: 7"));
    // Loading does not write: the file is still the player's text until the next change.
    EXPECT_EQ(fileText(), std::string(kHeader) + R"({"coins":7,"levels":{"Earth":{"score":{"2":300}}}})");
}

TEST_F(MasterPlayerDataFileTest, PrettifiedFileIsWrittenIndentedAfterTheSameHeader) {
    // This file has no header; the next save puts it in front.
    writeFile(R"({"prettified": true, "coins": 3})");
    MasterPlayerData& m = startProfile();
    m.addCoins(2);
    const std::string text = fileText();
    EXPECT_EQ(text.substr(0, std::string(kHeader).size()), kHeader);
    EXPECT_EQ(text.substr(std::string(kHeader).size(), 50), "{\n  \"prettified\": true,\n  \"levels\": {\n    \"Fire\": ");
    // 3 coins from the file and 2 added, saved at once by the change.
    EXPECT_NE(text.find("\n  \"coins\": 5,\n"), std::string::npos);
}

TEST_F(MasterPlayerDataFileTest, EmptyFileKeepsTheProfileInMemoryUntilTheNextSave) {
    writeFile("");
    LogCapture log;
    MasterPlayerData& m = startProfile();
    EXPECT_TRUE(log.contains("json does not exist"));
    EXPECT_EQ(m.GetPlayerData(), PlayerData{});
    // Starting does not fill the empty file; the first change does.
    EXPECT_EQ(fileText(), "");
    m.addCoins(1);
    EXPECT_EQ(fileText(), m.saveText());
}

TEST_F(MasterPlayerDataFileTest, FailedWritesLeaveTheOldFileAndTheNextSaveCatchesUp) {
    MasterPlayerData& m = startProfile();
    m.addCoins(10);
    const std::string good = fileText();
    // The two faults stop a save before anything is written, and after the new text is written but
    // before it takes the old file's place. In both the old file must stay whole.
    for (auto fault : {eng::files::WriteFault::BeforeWrite, eng::files::WriteFault::AfterWriteBeforeRename}) {
        LogCapture log;
        eng::files::setWriteFault(fault);
        m.addCoins(5);
        EXPECT_EQ(fileText(), good);
        EXPECT_TRUE(log.contains(LogLevel::Error, "not written"));
    }
    // Failed saves do not undo the change in memory: 10 + 5 + 5.
    EXPECT_EQ(m.getCoins(), 20);
    eng::files::setWriteFault(eng::files::WriteFault::None);
    // A change to something else is enough, because a save writes the whole profile, the waiting
    // coins included.
    m.addEssence(BiomeType::Fire, 1);
    EXPECT_EQ(fileText(), m.saveText());
    EXPECT_NE(fileText().find(R"("coins":20,)"), std::string::npos);
}

TEST_F(MasterPlayerDataFileTest, UnparseableFileIsKeptAsideBeforeTheNextSaveReplacesIt) {
    // A save torn mid-way by an older version, or a hand edit gone wrong.
    const std::string torn = std::string(kHeader) + R"({"prettified":false,"levels":{"Fire":{"score":{"1":0)";
    writeFile(torn);
    LogCapture log;
    MasterPlayerData& m = startProfile();
    EXPECT_TRUE(log.contains(LogLevel::Error, "could not be read as a profile: parse error at line 5, column"));
    EXPECT_EQ(m.GetPlayerData(), PlayerData{});
    // Copied out as a string because the profile object is destroyed further down.
    const std::string kept = m.lastKeptAside();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(std::filesystem::path(kept).filename().string().rfind("playerData.json.corrupt-", 0), 0u);
    EXPECT_EQ(eng::files::readText(kept).value_or(""), torn);
    EXPECT_TRUE(log.contains(kept));

    // Starting again before anything was saved does not pile up copies.
    destroyImmediate(&m.gameObject());
    startProfile();
    EXPECT_EQ(filesStartingWith("playerData.json.corrupt-"), 1);

    // The first profile is gone by now, so its reference m must not be used; the instance is asked
    // for again.
    MasterPlayerData::instance()->addCoins(4);
    EXPECT_EQ(fileText(), MasterPlayerData::instance()->saveText());
    EXPECT_EQ(eng::files::readText(kept).value_or(""), torn);
}

TEST_F(MasterPlayerDataFileTest, UnparseableFileMovesAsideWhenNoCopyCanBeWritten) {
    // A full disk: no copy can be made, yet the next save that gets through must not replace the
    // only copy of the player's progress.
    const std::string torn = std::string(kHeader) + R"({"coins":900,"levels":{"Fire":)";
    writeFile(torn);
    // Set before the start, because the copy is tried while loading. With writing blocked, the
    // file can still be renamed, and that is what has to happen.
    eng::files::setWriteFault(eng::files::WriteFault::BeforeWrite);
    LogCapture log;
    MasterPlayerData& m = startProfile();
    const std::string kept = m.lastKeptAside();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(std::filesystem::path(kept).filename().string().rfind("playerData.json.corrupt-", 0), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "moved to " + kept));
    EXPECT_EQ(eng::files::readText(kept).value_or(""), torn);

    eng::files::setWriteFault(eng::files::WriteFault::None);
    // The broken file no longer sits at the save path, so this save creates a new one and the
    // moved file keeps its text.
    m.addCoins(4);
    EXPECT_EQ(fileText(), m.saveText());
    EXPECT_EQ(eng::files::readText(kept).value_or(""), torn);
}

// Saves a player or a crash can leave that once stopped the game at its start: each is kept
// aside, the game starts on a new profile, and the next save does not touch the kept copy.
TEST_F(MasterPlayerDataFileTest, SavesTheGameCannotUseAreKeptAsideAndTheGameStarts) {
    namespace fs = std::filesystem;
    // make puts the unusable save in place, error is part of the expected message, and keptAs is
    // how the kept file's name begins: corrupt for text that cannot be parsed, unreadable for
    // something that is not a file to read.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* error;
        const char* keptAs;
    };
    // The first bracket is at column 25 and, inside the outer object, is level 2. Level 64 is then
    // at column 87, and the bracket at column 88 is the first one too deep.
    const std::string deep = R"({"coins": 40, "levels": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A double ends near 1.8e308, so 1e400 does not fit. Opening a FIFO to read can wait for a
    // writer that does not come, so it has to be recognised by its type before it is read.
    const Case cases[] = {
        {"nested 100 000 levels deep", [&] { writeFile(deep); }, "line 1, column 88: nested deeper than 64 levels",
         "playerData.json.corrupt-"},
        {"a number no double holds", [&] { writeFile(R"({"coins": 40, "essences": {"Fire": 1e400}})"); },
         "line 1, column 36: the number 1e400 is too large", "playerData.json.corrupt-"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(savePath().c_str(), 0600), 0); }, "is not a regular file",
         "playerData.json.unreadable-"},
        {"a folder", [&] { fs::create_directory(savePath()); }, "is a folder", "playerData.json.unreadable-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case kept, or the count of one kept file below would be wrong. The
        // save may be a folder, so the removal is recursive.
        for (const auto& e : fs::directory_iterator(saveDir.str())) fs::remove_all(e.path());
        c.make();
        LogCapture log;
        MasterPlayerData& m = startProfile();
        EXPECT_EQ(m.GetPlayerData(), PlayerData{});
        EXPECT_NE(m.loadError().find(c.error), std::string::npos) << m.loadError();
        EXPECT_TRUE(log.contains(LogLevel::Error, c.error));
        EXPECT_EQ(filesStartingWith(c.keptAs), 1);
        const std::string kept = m.lastKeptAside();
        ASSERT_FALSE(kept.empty());
        // A FIFO or folder has no text to compare, so its type stands for it, taken before and
        // after the save.
        const fs::file_type before = fs::symlink_status(kept).type();
        m.addCoins(4);
        EXPECT_EQ(fileText(), m.saveText());
        EXPECT_EQ(fs::symlink_status(kept).type(), before);
        // Without this the next case's start would be a second instance, which gives way to the
        // first and does not load.
        eng::destroyImmediate(&m.gameObject());
    }
}

TEST_F(MasterPlayerDataFileTest, AMisspeltMemberIsNamedAndTheOriginalKept) {
    const std::string edited = R"({"coinz": 900, "coins": 12})";
    writeFile(edited);
    LogCapture log;
    MasterPlayerData& m = startProfile();
    // The misspelt member does not spoil the rest: coins is still read.
    EXPECT_EQ(m.getCoins(), 12);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Save file: coinz: the profile has no such member; dropped"));
    ASSERT_FALSE(m.lastKeptAside().empty());
    // The next save would write the profile without the dropped member, so the player's text has
    // to survive elsewhere.
    EXPECT_EQ(eng::files::readText(m.lastKeptAside()).value_or(""), edited);
}

TEST_F(MasterPlayerDataFileTest, ATempFileLeftByAKilledSaveIsRemovedAtTheStart) {
    writeFile(R"({"coins": 12})");
    // Puts a cut-off text where a save keeps its unfinished file. It must be neither read nor left
    // behind: the coins come from the real file.
    ASSERT_TRUE(eng::files::writeAtomic(savePath() + ".tmp", R"({"coins": 1)"));
    MasterPlayerData& m = startProfile();
    EXPECT_EQ(m.getCoins(), 12);
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".tmp"));
}

TEST_F(MasterPlayerDataFileTest, CorrectedFileIsLoggedAndItsOriginalKept) {
    const std::string edited = R"({"coins": -40, "essences": {"Fire": 12}, "activePaddle": 3})";
    writeFile(edited);
    LogCapture log;
    MasterPlayerData& m = startProfile();
    // Values are corrected one at a time: negative coins become 0 and the unknown paddle becomes
    // paddle 0, while the good essence count stays at 12.
    EXPECT_EQ(m.getCoins(), 0);
    EXPECT_EQ(m.getEssence(BiomeType::Fire), 12);
    EXPECT_EQ(m.getActivePaddleId(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Save file: coins: -40 is below zero"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "there is no paddle 3"));
    ASSERT_FALSE(m.lastKeptAside().empty());
    EXPECT_EQ(eng::files::readText(m.lastKeptAside()).value_or(""), edited);
}

TEST_F(MasterPlayerDataFileTest, SecondActiveSkillOnAPaddleIsSwitchedOff) {
    // 17 EarthQuake and 53 WaterControlBall are active skills, 1 FireBallSpeedUp1 is not.
    writeFile(R"({"paddles":{"0":{"skillAvailable":[17,1,53],"runeIds":[17,1,53]},"2":{"runeIds":[53]}}})");
    LogCapture log;
    MasterPlayerData& m = startProfile();
    // The list's order decides: 17 is the first active skill and stays, 1 is not active and stays,
    // 53 is the second active one and goes.
    EXPECT_EQ(m.getActivePaddle().runeIds, (std::vector<PowerUps>{PowerUps::EarthQuake, PowerUps::FireBallSpeedUp1}));
    // Switching a skill off does not take it from the player: all three remain available.
    EXPECT_EQ(m.getActivePaddle().skillAvailable.size(), 3u);
    // The limit is per paddle, so the same skill stays on where it is the only active one.
    EXPECT_EQ(m.getPaddles().find(2)->runeIds, std::vector<PowerUps>{PowerUps::WaterControlBall});
    EXPECT_TRUE(log.contains(LogLevel::Warning, "paddles.0.runeIds: WaterControlBall is a second active skill"));
}

TEST_F(MasterPlayerDataFileTest, LoadReplacesTheWholeProfile) {
    MasterPlayerData& m = startProfile();
    m.addCoins(50);
    // The file written next does not mention hints, so this one must fall back to unseen instead
    // of surviving the load.
    m.seenHint(HintIds::Boss);
    writeFile(R"({"coins": 9})");
    EXPECT_TRUE(m.loadPlayerDataAsync());
    EXPECT_EQ(m.getCoins(), 9);
    EXPECT_FALSE(m.checkSeenHint(HintIds::Boss));
}

TEST_F(MasterPlayerDataFileTest, SecondInstanceDestroysItsOwnObjectAndLeavesTheFileAlone) {
    MasterPlayerData& first = startProfile();
    // Leaves the first profile ahead of its file, so a save caused by the second instance would
    // show as a changed file.
    first.setLastLevelPlayed(BiomeType::Water, 4);  // in memory only
    const std::string before = fileText();
    startProfile();
    // Lets the frame pass in which the second object goes away.
    frames(1);
    EXPECT_EQ(MasterPlayerData::instance(), &first);
    EXPECT_EQ(fileText(), before);
}

TEST_F(MasterPlayerDataFileTest, ChangesWaitingForTheNextSaveAreWrittenAtTheBackgroundOrTheEnd) {
    struct Case {
        const char* name;
        std::function<void(MasterPlayerData&)> change;
        // What the file says once the change is written.
        std::string written;
        // Chooses which of the two moments must write the change: the pause, or the end of the
        // engine.
        bool atPause;
    };
    const Case cases[] = {
        {"generated level won", [](MasterPlayerData& m) { m.changeHighScore(BiomeType::Water, -1, 120); },
         R"("-1":120)", false},
        {"level started", [](MasterPlayerData& m) { m.setLastLevelPlayed(BiomeType::Shadow, 7); },
         R"("lastLevelIdPlayed":7)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine has to go before the file is removed, because ending it can write waiting
        // changes and bring the file back.
        engine.reset();
        std::filesystem::remove(savePath());
        engine = std::make_unique<eng::Engine>();
        MasterPlayerData& m = startProfile();
        // Creating the file at the first start counts as a save, so nothing is waiting yet.
        EXPECT_FALSE(m.hasUnsavedChanges());
        c.change(m);
        EXPECT_EQ(fileText().find(c.written), std::string::npos) << "not saved by the change itself";
        EXPECT_TRUE(m.hasUnsavedChanges());
        if (c.atPause) {
            engine->setApplicationPaused(true);
        } else {
            // This ends the profile as well, so m must not be used from here on; the check below
            // reads the file.
            engine.reset();
        }
        EXPECT_NE(fileText().find(c.written), std::string::npos) << fileText();
    }

    // Nothing waiting: ending the game leaves the player's own text alone.
    engine.reset();
    writeFile(R"({"coins": 9})");
    engine = std::make_unique<eng::Engine>();
    // Loads and changes nothing, so the end that follows has nothing to write and the text stays
    // without a header.
    startProfile();
    engine.reset();
    EXPECT_EQ(fileText(), R"({"coins": 9})");
}

TEST_F(MasterPlayerDataFileTest, AProfileSaveTheWriterFailedIsWrittenAgainAtTheBackgroundOrTheEnd) {
    // Background saving is a global switch, so a scope object turns it off again however the test
    // ends.
    struct Background {
        Background() { eng::files::setSavesInBackground(true); }
        ~Background() { eng::files::setSavesInBackground(false); }
    } background;
    for (const bool atPause : {true, false}) {
        SCOPED_TRACE(atPause ? "at the background" : "at the end");
        engine.reset();
        std::filesystem::remove(savePath());
        engine = std::make_unique<eng::Engine>();
        MasterPlayerData& m = startProfile();
        eng::files::setWriteFault(eng::files::WriteFault::BeforeWrite);
        m.addCoins(250);
        // Waits for the writer and reports the failure. The fault must not be lifted earlier, or
        // the queued save could still get through.
        EXPECT_FALSE(eng::files::finishSaves());
        EXPECT_EQ(fileText().find(R"("coins":250)"), std::string::npos);
        // The disk is back; nothing else changes before the game goes.
        eng::files::setWriteFault(eng::files::WriteFault::None);
        if (atPause) {
            // No change is made after the failure, so the profile itself has to remember that its
            // last save did not reach the disk.
            engine->setApplicationPaused(true);
        } else {
            engine.reset();
        }
        EXPECT_NE(fileText().find(R"("coins":250)"), std::string::npos) << fileText();
    }
}

TEST_F(MasterPlayerDataFileTest, AReloadReadsTheSaveStillWithTheWriter) {
    // With background saving on, a change returns while its text may still be with the writer,
    // which is the state the reload has to cope with.
    struct Background {
        Background() { eng::files::setSavesInBackground(true); }
        ~Background() { eng::files::setSavesInBackground(false); }
    } background;
    MasterPlayerData& m = startProfile();
    for (int coins : {250, 900, 31}) {
        // Adds the difference to reach the exact amount: +250, +650, then -869. The drop at the
        // end shows that the newest save counts, not the largest.
        m.addCoins(coins - m.getCoins());
        // The main menu reads the file again as it shows.
        ASSERT_TRUE(m.loadPlayerDataAsync());
        // Nothing waits for the writer in between, so a reload that took an older file would bring
        // back the amount of the round before.
        EXPECT_EQ(m.getCoins(), coins);
    }
}

}  // namespace
