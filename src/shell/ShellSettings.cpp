/*
 * Turns the text of settings.json into a ShellSettings and keeps the result in the engine's cache.
 * Parsing starts from the built-in values and replaces them key by key, so one bad entry does not
 * cost the others. get reads the file through parse only when nothing has been read yet or the
 * path has changed.
 */
#include "shell/ShellSettings.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include "engine/JsonText.h"

namespace tw {

namespace {
// An absent key is silent, since every setting is optional; a value of another kind is logged.
// With 5 under "artistPage", out stays "artist.html".
void readString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        eng::log::warning("settings.json: '{}' must be a text; keeping '{}'", key, out);
    }
}
}  // namespace

ShellSettings ShellSettings::parse(const std::string& text) {
    ShellSettings s;
    std::string error;
    const std::optional<nlohmann::json> parsed = eng::jsontext::parse(text, error);
    if (!parsed || !parsed->is_object()) {
        eng::log::error("settings.json is not a JSON object ({}); using the built-in settings",
                        parsed ? "it holds another kind of value" : error);
        return s;
    }
    const nlohmann::json& j = *parsed;
    readString(j, "privacyPolicy", s.privacyPolicy);
    readString(j, "developerPage", s.developerPage);
    readString(j, "artistPage", s.artistPage);
    readString(j, "gameId", s.gameId);
    if (auto it = j.find("testMode"); it != j.end()) {
        if (it->is_boolean()) {
            s.testMode = it->get<bool>();
        } else {
            eng::log::warning("settings.json: 'testMode' must be true or false; keeping {}", s.testMode);
        }
    }
    return s;
}

namespace {
struct Loaded {
    ShellSettings settings;
    // The path the settings came from; another data folder gives another path and so a new read.
    std::string from;
    bool read = false;
};
}  // namespace

const ShellSettings& ShellSettings::get() {
    Loaded& l = eng::Engine::current().cache<Loaded>();
    const std::string path = eng::files::dataPath() + kFileName;
    if (l.read && l.from == path) return l.settings;
    // Marked before the attempt, so a missing file counts as read too: it is logged once, and
    // later calls return the defaults without touching the disk.
    l.read = true;
    l.from = path;
    eng::files::ReadFailure failure;
    std::optional<std::string> text = eng::files::readText(path, &failure);
    if (!text) eng::log::warning("{} {}; using the built-in settings", path, failure.message);
    l.settings = text ? parse(*text) : ShellSettings{};
    return l.settings;
}

}  // namespace tw
