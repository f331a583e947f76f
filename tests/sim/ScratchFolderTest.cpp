// The tool runs' scratch folders: a run's own goes with it, and what a killed run leaves is
// removed by the next start, never the folder of a run still going.
#include "engine/Files.h"
#include "sim/ScratchFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tw::sim::ScratchFolder;

// The scratch folders are made under a temporary folder of the test's own.
class ScratchFolderTest : public ::testing::Test {
protected:
    ScratchFolderTest() {
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        hadTmp_ = old != nullptr;
        setenv("TMPDIR", tmp.str().c_str(), 1);
    }
    ~ScratchFolderTest() override {
        if (hadTmp_) {
            setenv("TMPDIR", oldTmp_.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        eng::files::resetPaths();
    }

    int folders() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(tmp.str())) n += e.is_directory() ? 1 : 0;
        return n;
    }

    twtest::TempDir tmp;

private:
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(ScratchFolderTest, AKilledRunsFolderGoesAtTheNextStartAndALiveOneStays) {
    // A run that dies without tidying up, as under SIGKILL.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        new ScratchFolder(ScratchFolder::kScreenshotPrefix);  // never destroyed
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(folders(), 1);

    const ScratchFolder live(ScratchFolder::kSimPrefix);
    ASSERT_FALSE(live.path().empty());
    EXPECT_EQ(eng::files::persistentDataPath(), live.path());
    ASSERT_EQ(folders(), 2);
    EXPECT_EQ(ScratchFolder::removeLeftovers(), 1);
    EXPECT_EQ(folders(), 1);
    EXPECT_TRUE(fs::exists(live.path()));

    // One that died before it could take its lock: removed once it is clearly old, not while it
    // may be a run's folder being made.
    const fs::path unlocked = fs::path(tmp.str()) / "tarnwick-sim-unlocked";
    fs::create_directory(unlocked);
    EXPECT_EQ(ScratchFolder::removeLeftovers(), 0);
    fs::last_write_time(unlocked, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(ScratchFolder::removeLeftovers(), 1);
    EXPECT_FALSE(fs::exists(unlocked));
    // Folders of other programs are not ours to remove.
    fs::create_directory(fs::path(tmp.str()) / "tarnwick-test-other");
    fs::last_write_time(fs::path(tmp.str()) / "tarnwick-test-other", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(ScratchFolder::removeLeftovers(), 0);
}

TEST_F(ScratchFolderTest, ARunsOwnFolderGoesWithIt) {
    std::string path;
    {
        const ScratchFolder s(ScratchFolder::kSimPrefix);
        path = s.path();
        ASSERT_TRUE(eng::files::writeAtomic(path + "/analytics.jsonl", "{}\n"));
    }
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
