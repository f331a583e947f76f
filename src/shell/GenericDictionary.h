// The message bag that one screen hands to the next: string keys to values of any type. Bags are
// shared, never copied: the screens of one flow (a match, the skill tree after it) add keys to
// and remove keys from the very bag MasterManager holds, so everyone passes a MessageBag pointer.
//
// Adding a key twice or reading a key that is absent are mistakes of the caller: they are logged
// as errors and the call returns safely (false, or the type's default) instead of throwing.
#pragma once

#include "core/DataTypes.h"
#include "engine/Log.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The keys the screens use, with their value types.
namespace BagKeys {
inline constexpr const char* levelId = "levelId";            // int32_t; -1 is a generated level
inline constexpr const char* biome = "biome";                // BiomeType
inline constexpr const char* continueGame = "continueGame";  // bool, always true
}  // namespace BagKeys

class GenericDictionary;
using MessageBag = std::shared_ptr<GenericDictionary>;

class GenericDictionary {
public:
    GenericDictionary() = default;
    GenericDictionary(const GenericDictionary&) = delete;
    GenericDictionary& operator=(const GenericDictionary&) = delete;

    // A new, empty, shareable bag.
    static MessageBag make() { return std::make_shared<GenericDictionary>(); }
    // A new bag holding a level to play: "levelId" and "biome".
    static MessageBag forLevel(int levelId, BiomeType biome) {
        MessageBag b = make();
        b->Add(BagKeys::levelId, levelId);
        b->Add(BagKeys::biome, biome);
        return b;
    }

    // Adds the pair. A key already present is refused (logged as an error; the old value stays).
    template <class T>
    bool Add(const std::string& key, T value) {
        if (_dict.count(key)) {
            logDuplicate(key);
            return false;
        }
        _dict.emplace(key, std::any(std::move(value)));
        return true;
    }

    // The stored value if it is a T, else T's default. An absent key is logged as an error (the
    // flows guarantee the keys they read); a value of another type is logged as a warning.
    template <class T>
    T GetValue(const std::string& key) const {
        auto it = _dict.find(key);
        if (it == _dict.end()) {
            logMissing(key);
            return T{};
        }
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        logWrongType(key, it->second.type().name());
        return T{};
    }

    // The stored value when the key is present and holds a T; nothing otherwise (no log).
    template <class T>
    std::optional<T> TryGetValue(const std::string& key) const {
        auto it = _dict.find(key);
        if (it == _dict.end()) return std::nullopt;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return std::nullopt;
    }

    bool ContainsKey(const std::string& key) const { return _dict.count(key) != 0; }
    // Removes the key; true when it was present.
    bool Remove(const std::string& key) { return _dict.erase(key) != 0; }
    size_t Count() const { return _dict.size(); }

private:
    static void logDuplicate(const std::string& key);
    static void logMissing(const std::string& key);
    static void logWrongType(const std::string& key, std::string_view storedType);

    std::map<std::string, std::any> _dict;
};

}  // namespace tw
