#include "engine/PlayerPrefs.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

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
    auto text = files::readText(path);
    if (!text) return &s;
    try {
        auto j = nlohmann::json::parse(*text, nullptr, true, true);
        if (!j.is_object()) throw std::runtime_error("not an object");
        for (auto& [k, v] : j.items()) {
            if (v.is_number_integer()) {
                s.values[k] = v.get<int>();
            } else if (v.is_number()) {
                s.values[k] = v.get<float>();
            } else if (v.is_string()) {
                s.values[k] = v.get<std::string>();
            }
        }
    } catch (const std::exception& ex) {
        log::warning("Preferences file {} is unreadable ({}); using defaults", path, ex.what());
        s.values.clear();
    }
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
    for (auto& [k, v] : s->values) {
        std::visit([&](auto& x) { j[k] = x; }, v);
    }
    s->lastWrite = Engine::current().time().unscaledTimeAsDouble();
    if (!files::writeAtomic(s->path, j.dump(2) + "\n")) return false;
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
