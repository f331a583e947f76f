// Only web addresses and pages shipped with the game are ever handed to the browser.
#include "engine/Files.h"
#include "engine/Log.h"
#include "shell/ShellSettings.h"
#include "shell/WebPages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using tw::WebPages::Kind;

namespace {

TEST(WebPagesTest, OnlyHttpAddressesAndShippedPagesAreOpened) {
    twtest::TempDir data;
    twtest::TempDir elsewhere;
    // The data path is shared by the whole process, so it is pointed at the temporary folder here
    // and reset at the end for the tests that follow.
    eng::files::setDataPath(data.str());
    ASSERT_TRUE(eng::files::writeAtomic(data.file("privacy.html"), "<p>hi</p>"));
    ASSERT_TRUE(eng::files::writeAtomic(data.file("licenses.txt"), "MIT"));
    // What a hand edit could name inside the data folder: a program the desktop would start,
    // and links out of the folder.
    ASSERT_TRUE(eng::files::writeAtomic(data.file("run.desktop"), "[Desktop Entry]\nExec=sh"));
    ASSERT_TRUE(eng::files::writeAtomic(data.file("run.sh"), "#!/bin/sh"));
    ASSERT_TRUE(eng::files::writeAtomic(elsewhere.file("secret.html"), "<p>not ours</p>"));
    // Both links have names inside the data folder with the same endings as the accepted pages.
    // Only following them shows that their targets lie elsewhere.
    std::filesystem::create_symlink(elsewhere.file("secret.html"), data.file("linked.html"));
    std::filesystem::create_symlink("/etc/passwd", data.file("passwd.txt"));
    const std::pair<const char*, Kind> cases[] = {
        {"https://www.example.org/tarnwick/", Kind::Web},
        {"HTTP://example.org", Kind::Web},
        {"privacy.html", Kind::Shipped},
        {"licenses.txt", Kind::Shipped},
        {"missing.html", Kind::Refused},
        {"run.desktop", Kind::Refused},
        {"run.sh", Kind::Refused},
        {"linked.html", Kind::Refused},
        {"passwd.txt", Kind::Refused},
        {"settings.json", Kind::Refused},
        {"../privacy.html", Kind::Refused},
        {"/etc/passwd", Kind::Refused},
        {"file:///etc/passwd", Kind::Refused},
        {"javascript:alert(1)", Kind::Refused},
        {"https:///nohost", Kind::Refused},
        {"https://example.org/a b", Kind::Refused},
        {"https://example.org/\";rm -rf ~", Kind::Refused},
        {"ftp://example.org", Kind::Refused},
        {"", Kind::Refused},
    };
    std::vector<std::string> opened;
    tw::WebPages::setOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (auto [address, kind] : cases) {
        std::string url;
        // classify() decides and open() must agree with it: both accepted kinds are opened, and a
        // refused address never reaches the opener.
        EXPECT_EQ(tw::WebPages::classify(address, url), kind) << address;
        EXPECT_EQ(tw::WebPages::open(address), kind != Kind::Refused) << address;
    }
    tw::WebPages::setOpenerForTests({});
    eng::files::resetPaths();
    // Two web addresses and two shipped pages get through, in table order, so index 2 is
    // privacy.html. Moving rows in the table changes these indexes. A shipped page reaches the
    // opener as a full file address, not as the bare name.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[2].rfind("file:///", 0), 0u);
    EXPECT_NE(opened[2].find("/privacy.html"), std::string::npos);
}

TEST(ShellSettingsTest, ReadsTheFileAndKeepsDefaultsForWhatIsWrong) {
    eng::LogCapture log;
    // One wrong value costs only its own key. The number given for gameId is dropped with a
    // warning and the default stays, while the other two keys are still taken from the same text.
    // The missing privacyPolicy keeps its default too.
    const tw::ShellSettings s = tw::ShellSettings::parse(R"({
        // comments are allowed
        "developerPage": "https://example.org/dev", "gameId": 42, "testMode": false })");
    EXPECT_EQ(s.developerPage, "https://example.org/dev");
    EXPECT_EQ(s.gameId, "tarnwick-local");
    EXPECT_FALSE(s.testMode);
    EXPECT_EQ(s.privacyPolicy, "privacy.html");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "'gameId' must be a text"));

    // Files the game cannot use: the built-in settings, and one line naming the place.
    const std::pair<std::string, const char*> broken[] = {
        {"{ not json", "settings.json is not a JSON object (parse error at line 1, column 4"},
        {"[1]", "settings.json is not a JSON object (it holds another kind of value)"},
        {"{\"testMode\": false, \"x\": 1e400}", "(line 1, column 26: the number 1e400 is too large"},
        {"{\"testMode\": false, \"x\": " + std::string(100000, '[') + "}", "nested deeper than 64 levels"},
    };
    for (const auto& [text, says] : broken) {
        SCOPED_TRACE(says);
        // Each case has its own capture, so an error logged for one text cannot satisfy the check
        // for another.
        eng::LogCapture cap;
        // The built-in testMode is true. The last two texts set it to false before the bad part,
        // so true here shows that the whole file was dropped and not half applied. The places can
        // be counted by hand: in "{ not json" the n could begin null, so reading fails at the o,
        // column 4, and 1e400 starts at column 26.
        EXPECT_TRUE(tw::ShellSettings::parse(text).testMode);
        EXPECT_TRUE(cap.contains(eng::LogLevel::Error, says)) << (cap.lines().empty() ? "" : cap.lines()[0].text);
    }
}

// Every page the settings screen opens is one the game ships: no address that may lead nowhere.
TEST(ShellSettingsTest, TheShippedFileIsValid) {
    // The real data folder is needed here, because a page counts as shipped only if its file is
    // found under the data path.
    eng::files::setDataPath(TW_TEST_DATA_DIR);
    eng::LogCapture log;
    const auto text = eng::files::readText(std::string(TW_TEST_DATA_DIR) + tw::ShellSettings::kFileName);
    ASSERT_TRUE(text);
    const tw::ShellSettings s = tw::ShellSettings::parse(*text);
    // An empty log rules out warnings as well, so no key in the shipped file fell back to its
    // default because of a wrong type.
    EXPECT_TRUE(log.lines().empty());
    std::string url;
    for (const std::string& page : {s.privacyPolicy, s.developerPage, s.artistPage}) {
        EXPECT_EQ(tw::WebPages::classify(page, url), Kind::Shipped) << page;
    }
    eng::files::resetPaths();
}

}  // namespace
