// Saves handed to the writer's thread: they land whole, the newest text of a file wins, a failure
// is reported and remembered until a later save of the file lands, and without the thread a save
// is written at once as before.
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

using namespace eng;

namespace {

class SaveWriterTest : public twtest::EngineFixture {
protected:
    SaveWriterTest() { files::setSavesInBackground(true); }
    ~SaveWriterTest() override {
        files::setSavesInBackground(false);
        files::setWriteFault(files::WriteFault::None);
    }
};

TEST_F(SaveWriterTest, HandedOverSavesLandWholeAndTheNewestTextOfEachFileWins) {
    const std::string a = saveDir.file("a.json"), b = saveDir.file("sub/b.json");
    for (int k = 0; k < 200; ++k) {
        // Sizes change with k, so a torn or stale file cannot pass for the last one.
        EXPECT_TRUE(files::writeSoon(a, std::string(static_cast<size_t>(k % 37 + 1), 'a') + std::to_string(k)));
        if (k % 3 == 0) {
            // Appended rather than "b" + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
            std::string text = "b";
            text += std::to_string(k);
            EXPECT_TRUE(files::writeSoon(b, std::move(text)));
        }
    }
    EXPECT_TRUE(files::finishSaves());
    EXPECT_EQ(files::readText(a).value_or(""), std::string(199 % 37 + 1, 'a') + "199");
    EXPECT_EQ(files::readText(b).value_or(""), "b198");
    EXPECT_FALSE(std::filesystem::exists(a + ".tmp"));
    EXPECT_FALSE(files::saveFailed(a));
}

TEST_F(SaveWriterTest, AFailedSaveIsReportedAndRememberedUntilTheNextOneLands) {
    const std::string path = saveDir.file("save.json");
    ASSERT_TRUE(files::writeAtomic(path, "old"));
    for (auto fault : {files::WriteFault::BeforeWrite, files::WriteFault::AfterWriteBeforeRename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        LogCapture cap;
        files::setWriteFault(fault);
        EXPECT_TRUE(files::writeSoon(path, "never lands")) << "handed over";
        EXPECT_FALSE(files::finishSaves());
        EXPECT_TRUE(cap.contains(LogLevel::Error, "save.json"));
        EXPECT_TRUE(files::saveFailed(path));
        EXPECT_EQ(files::readText(path).value_or(""), "old");
        // Reported once: the next wait has nothing new to say.
        EXPECT_TRUE(files::finishSaves());
        EXPECT_TRUE(files::saveFailed(path));
    }
    files::setWriteFault(files::WriteFault::None);
    EXPECT_TRUE(files::writeSoon(path, "new"));
    EXPECT_TRUE(files::finishSaves());
    EXPECT_FALSE(files::saveFailed(path));
    EXPECT_EQ(files::readText(path).value_or(""), "new");
}

TEST_F(SaveWriterTest, WithoutTheThreadASaveIsWrittenAtOnce) {
    files::setSavesInBackground(false);
    const std::string path = saveDir.file("save.json");
    EXPECT_TRUE(files::writeSoon(path, "now"));
    EXPECT_EQ(files::readText(path).value_or(""), "now");
    LogCapture cap;
    files::setWriteFault(files::WriteFault::BeforeWrite);
    EXPECT_FALSE(files::writeSoon(path, "never"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "save.json"));
    EXPECT_EQ(files::readText(path).value_or(""), "now");
}

}  // namespace
