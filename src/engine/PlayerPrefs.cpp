#include "engine/PlayerPrefs.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <variant>

namespace eng::prefs {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    bool dirty = false;
    std::string path;
    std::map<std::string, Value> values;
};

Store& store() {
    static Store s;
    return s;
}

std::string prefsPath() { return files::persistentDataPath() + "/prefs.json"; }

Store& loaded() {
    Store& s = store();
    const std::string path = prefsPath();
    if (s.loaded && s.path == path) return s;
    s.values.clear();
    s.loaded = true;
    s.dirty = false;
    s.path = path;
    auto text = files::readText(path);
    if (!text) return s;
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
    } catch (const std::exception& e) {
        log::warning("Preferences file {} is unreadable ({}); using defaults", path, e.what());
        s.values.clear();
    }
    return s;
}

void set(const std::string& key, Value v) {
    Store& s = loaded();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty = true;
}

}  // namespace

float getFloat(const std::string& key, float def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return def;
}

int getInt(const std::string& key, int def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

std::string getString(const std::string& key, const std::string& def) {
    auto& v = loaded().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void setFloat(const std::string& key, float value) { set(key, value); }
void setInt(const std::string& key, int value) { set(key, value); }
void setString(const std::string& key, const std::string& value) { set(key, value); }

bool hasKey(const std::string& key) { return loaded().values.count(key) > 0; }

void deleteKey(const std::string& key) {
    Store& s = loaded();
    if (s.values.erase(key) > 0) s.dirty = true;
}

bool save() {
    Store& s = loaded();
    if (!s.dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) {
        std::visit([&](auto& x) { j[k] = x; }, v);
    }
    if (!files::writeAtomic(s.path, j.dump(2) + "\n")) return false;
    s.dirty = false;
    return true;
}

bool dirty() { return store().loaded && store().dirty; }

void reload() { store() = Store{}; }

}  // namespace eng::prefs
