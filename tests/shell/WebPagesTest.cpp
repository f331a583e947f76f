// Only web addresses and pages shipped with the game are ever handed to the browser.
#include "engine/Files.h"
#include "engine/Log.h"
#include "shell/ShellSettings.h"
#include "shell/WebPages.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using tw::WebPages::Kind;

namespace {

TEST(WebPagesTest, OnlyHttpAddressesAndShippedPagesAreOpened) {
    twtest::TempDir data;
    eng::files::setDataPath(data.str());
    ASSERT_TRUE(eng::files::writeAtomic(data.file("privacy.html"), "<p>hi</p>"));
    const std::pair<const char*, Kind> cases[] = {
        {"https://www.example.org/tarnwick/", Kind::Web},
        {"HTTP://example.org", Kind::Web},
        {"privacy.html", Kind::Shipped},
        {"missing.html", Kind::Refused},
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
        EXPECT_EQ(tw::WebPages::classify(address, url), kind) << address;
        EXPECT_EQ(tw::WebPages::open(address), kind != Kind::Refused) << address;
    }
    tw::WebPages::setOpenerForTests({});
    eng::files::resetPaths();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].rfind("file:///", 0), 0u);
    EXPECT_NE(opened[2].find("/privacy.html"), std::string::npos);
}

TEST(ShellSettingsTest, ReadsTheFileAndKeepsDefaultsForWhatIsWrong) {
    eng::LogCapture log;
    const tw::ShellSettings s = tw::ShellSettings::parse(R"({
        // comments are allowed
        "developerPage": "https://example.org/dev", "gameId": 42, "testMode": false })");
    EXPECT_EQ(s.developerPage, "https://example.org/dev");
    EXPECT_EQ(s.gameId, "tarnwick-local");
    EXPECT_FALSE(s.testMode);
    EXPECT_EQ(s.privacyPolicy, "privacy.html");
    EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "'gameId' must be a text"));

    const tw::ShellSettings broken = tw::ShellSettings::parse("{ not json");
    EXPECT_TRUE(broken.testMode);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "settings.json is not a JSON object"));
}

// Every page the settings screen opens is one the game ships: no address that may lead nowhere.
TEST(ShellSettingsTest, TheShippedFileIsValid) {
    eng::files::setDataPath(TW_TEST_DATA_DIR);
    eng::LogCapture log;
    const auto text = eng::files::readText(std::string(TW_TEST_DATA_DIR) + tw::ShellSettings::kFileName);
    ASSERT_TRUE(text);
    const tw::ShellSettings s = tw::ShellSettings::parse(*text);
    EXPECT_TRUE(log.lines().empty());
    std::string url;
    for (const std::string& page : {s.privacyPolicy, s.developerPage, s.artistPage}) {
        EXPECT_EQ(tw::WebPages::classify(page, url), Kind::Shipped) << page;
    }
    eng::files::resetPaths();
}

}  // namespace
