// The session log file: every line of the session, the sessions before it kept one place down,
// the oldest dropped.
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTest, EachSessionStartsAFreshFileAndKeepsTheLastFew) {
    twtest::TempDir dir;
    // Two sessions more than are kept, so old files must be dropped as well as moved down.
    const int sessions = eng::log::kKeptSessions + 2;
    for (int i = 1; i <= sessions; ++i) {
        // The log lines that follow go to the file opened here, whose path is the same for each
        // session.
        const std::string path = eng::log::openSessionFile(dir.str());
        ASSERT_EQ(path, dir.file("tarnwick.log"));
        eng::log::info("session {} began", i);
        eng::log::warning("session {} warned", i);
    }
    eng::log::setFile("");

    // Newest first: tarnwick.log is this session, tarnwick.N.log the one N sessions back.
    for (int back = 0; back < eng::log::kKeptSessions; ++back) {
        const std::string name = back == 0 ? "tarnwick.log" : "tarnwick." + std::to_string(back) + ".log";
        const auto text = eng::files::readText(dir.file(name));
        ASSERT_TRUE(text) << name;
        // If three were kept there would be five sessions, and back = 2 would expect session 3 in
        // tarnwick.2.log.
        const int session = sessions - back;
        EXPECT_NE(text->find("[info] session " + std::to_string(session) + " began"), std::string::npos) << name << ":\n" << *text;
        EXPECT_NE(text->find("[warning] session " + std::to_string(session) + " warned"), std::string::npos) << name;
        // Appending to the old file would leave the previous session's lines here. The space after
        // the number keeps 1 from matching 10.
        EXPECT_EQ(text->find("session " + std::to_string(session - 1) + " "), std::string::npos) << name << " holds an older session";
    }
    EXPECT_FALSE(eng::files::exists(dir.file("tarnwick." + std::to_string(eng::log::kKeptSessions) + ".log")));
}

TEST(LogTest, AFolderThatCannotBeWrittenGivesNoFile) {
    twtest::TempDir dir;
    // A plain file in the folder's place makes the open fail even for root, which permission bits
    // would not.
    ASSERT_TRUE(eng::files::writeAtomic(dir.file("plain"), "a file, not a folder"));
    eng::LogCapture log;
    EXPECT_EQ(eng::log::openSessionFile(dir.file("plain")), "");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "it goes to the console only"));
}

}  // namespace
