// One process at a time in a folder: a second taker is turned away and told who holds it, the lock
// goes with its holder however the holder ends, and a program the holder starts does not keep it.
#include "engine/FolderLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FolderLock;

TEST(FolderLock, ASecondTakerIsTurnedAwayUntilTheFirstLetsGo) {
    twtest::TempDir dir;
    {
        FolderLock first(dir.str());
        ASSERT_EQ(first.state(), FolderLock::State::Held) << first.error();
        FolderLock second(dir.str());
        EXPECT_EQ(second.state(), FolderLock::State::InUse);
        EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));
    }
    FolderLock again(dir.str());
    EXPECT_EQ(again.state(), FolderLock::State::Held);
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    twtest::TempDir dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held(dir.str());
        const char c = held.state() == FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    {
        FolderLock taken(dir.str());
        EXPECT_EQ(taken.state(), FolderLock::State::InUse);
        EXPECT_EQ(taken.holder(), static_cast<long>(child));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FolderLock free(dir.str());
    EXPECT_EQ(free.state(), FolderLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, AProgramTheHolderStartsDoesNotKeepIt) {
    twtest::TempDir dir;
    pid_t child = -1;
    {
        FolderLock held(dir.str());
        ASSERT_EQ(held.state(), FolderLock::State::Held);
        // As the web page opener would be: started by the game, outliving its lock. The pipe
        // closes when the program has started (at its exec), which is when the question is asked.
        int started[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(started[1]);
        char c;
        EXPECT_EQ(::read(started[0], &c, 1), 0);
        ::close(started[0]);
    }
    FolderLock after(dir.str());
    EXPECT_EQ(after.state(), FolderLock::State::Held);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileSaysWhy) {
    FolderLock none("/nonexistent-tarnwick-folder");
    EXPECT_EQ(none.state(), FolderLock::State::Unavailable);
    EXPECT_NE(none.error().find("/nonexistent-tarnwick-folder/tarnwick.lock"), std::string::npos) << none.error();
}

}  // namespace
