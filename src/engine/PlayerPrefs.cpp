#include "engine/PlayerPrefs.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/SaveWriter.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <variant>

namespace eng::prefs {
namespace {

using Value = std::variant<int, float, std::string>;

// One engine's preferences.
struct Store {
    bool loaded = false;
    bool dirty = false;
    std::string path;
    std::map<std::string, Value> values;
    // Real time of the last write; the first change is written at the end of its frame.
    double lastWrite = -std::numeric_limits<double>::infinity();
};

std::string prefsPath() { return files::persistentDataPath() + "/prefs.json"; }

// Fills values from the file's object; a value the store cannot hold (a list, a number out of
// its type's range) is dropped with a warning naming its key. True when any was dropped.
bool readValues(const nlohmann::json& j, const std::string& path, std::map<std::string, Value>& values) {
    bool dropped = false;
    auto drop = [&](const std::string& key, const nlohmann::json& v, const char* why) {
        std::string shown = v.is_structured() ? (v.is_array() ? "a list" : "an object") : v.dump();
        if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
        log::warning("Preferences file {}: \"{}\": {} {}; dropped", path, key, shown, why);
        dropped = true;
    };
    for (const auto& [k, v] : j.items()) {
        if (v.is_number_integer()) {
            const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                                     : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                           v.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                values[k] = static_cast<int>(v.get<int64_t>());
            } else {
                drop(k, v, "is out of range for a whole number");
            }
        } else if (v.is_number()) {
            const double d = v.get<double>();
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
                values[k] = static_cast<float>(d);
            } else {
                drop(k, v, "is out of range for a number");
            }
        } else if (v.is_string()) {
            values[k] = v.get<std::string>();
        } else {
            drop(k, v, "is not a number or a text");
        }
    }
    return dropped;
}

// The current engine's values, read from the file when first asked for (or when the persistent
// folder changed). Without an engine there is nothing to keep them in: reads give the defaults
// and changes are dropped, which only a mistake of the caller leads to.
Store* loaded() {
    Engine* e = Engine::currentOrNull();
    TW_ASSERT(e);
    if (!e) return nullptr;
    Store& s = e->state<Store>();
    const std::string path = prefsPath();
    if (s.loaded && s.path == path) return &s;
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    s.path = path;
    // A write killed half-way leaves its temporary file; the file itself is whole. One still
    // with the writer lands first.
    files::finishSaves();
    files::removeLeftoverTemp(path);
    files::ReadFailure failure;
    const std::optional<std::string> text = files::readText(path, &failure);
    if (!text) {
        if (failure.kind == files::ReadFailure::Kind::Unusable) {
            log::warning("Preferences file {} {}; using defaults", path, failure.message);
            // The next write would replace it: keep it for whoever wants to look.
            files::moveAside(path, "unreadable");
        }
        return &s;
    }
    std::string error;
    const std::optional<nlohmann::json> j = jsontext::parse(*text, error);
    if (!j || !j->is_object()) {
        log::warning("Preferences file {} is unreadable ({}); using defaults", path, j ? "not a JSON object" : error);
        files::keepAside(path, "corrupt", *text, true);
        return &s;
    }
    if (readValues(*j, path, s.values)) files::keepAside(path, "edited", *text, false);
    return &s;
}

const Value* find(const std::string& key) {
    const Store* s = loaded();
    if (!s) return nullptr;
    auto it = s->values.find(key);
    return it == s->values.end() ? nullptr : &it->second;
}

void set(const std::string& key, Value v) {
    Store* s = loaded();
    if (!s) return;
    auto it = s->values.find(key);
    if (it != s->values.end() && it->second == v) return;
    s->values[key] = std::move(v);
    s->dirty = true;
}

}  // namespace

float getFloat(const std::string& key, float def) {
    const Value* v = find(key);
    if (!v) return def;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return def;
}

int getInt(const std::string& key, int def) {
    const Value* v = find(key);
    if (auto* i = v ? std::get_if<int>(v) : nullptr) return *i;
    return def;
}

std::string getString(const std::string& key, const std::string& def) {
    const Value* v = find(key);
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return def;
}

void setFloat(const std::string& key, float value) { set(key, value); }
void setInt(const std::string& key, int value) { set(key, value); }
void setString(const std::string& key, const std::string& value) { set(key, value); }

bool hasKey(const std::string& key) { return find(key) != nullptr; }

void deleteKey(const std::string& key) {
    Store* s = loaded();
    if (s && s->values.erase(key) > 0) s->dirty = true;
}

bool save() {
    Store* s = loaded();
    if (!s) return false;
    if (!s->dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    // A named key, not a structured binding: clang before 16 cannot capture one in a lambda.
    for (auto& entry : s->values) {
        const std::string& key = entry.first;
        std::visit([&](auto& x) { j[key] = x; }, entry.second);
    }
    s->lastWrite = Engine::current().time().unscaledTimeAsDouble();
    if (!files::writeSoon(s->path, j.dump(2) + "\n")) return false;
    s->dirty = false;
    return true;
}

bool dirty() {
    const Engine* e = Engine::currentOrNull();
    const Store* s = e ? e->findState<Store>() : nullptr;
    return s && s->loaded && s->dirty;
}

void reload() {
    if (Engine* e = Engine::currentOrNull()) e->state<Store>() = Store{};
}

void saveIfDue(double now, bool urgent) {
    if (!dirty()) return;
    // A failed write counts as one: it is tried again an interval later, not every frame.
    const Store* s = Engine::current().findState<Store>();
    if (urgent || now - s->lastWrite >= kMinSecondsBetweenWrites) save();
}

}  // namespace eng::prefs
