// The shell's own settings, read from settings.json in the packed-data folder: the addresses of
// the three pages the settings screen opens and the rewarded-video service's game identifier and
// test mode. A missing or broken file is logged and the defaults below are used.
#pragma once

#include <string>

namespace tw {

struct ShellSettings {
    static constexpr const char* kFileName = "/settings.json";

    // An http(s) address, or the name of a page shipped in the packed-data folder.
    std::string privacyPolicy = "privacy.html";
    std::string developerPage = "developer.html";
    std::string artistPage = "artist.html";
    std::string gameId = "tarnwick-local";
    bool testMode = true;

    // Reads the file when first asked for (and again when the data folder changes); kept in the
    // current engine's cache store, so later calls return the same values.
    static const ShellSettings& get();
    // Parses the file's text; problems are logged and leave the defaults in place.
    static ShellSettings parse(const std::string& text);
};

}  // namespace tw
