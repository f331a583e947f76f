// A map that remembers the order in which keys were first added: the save file writes its maps in
// that order, so a profile read back and saved again keeps its layout. Profile maps are small (six
// biomes, a dozen levels, a few paddles), so lookups walk the list. Entries live in list nodes:
// a reference to a value stays valid while other entries are added.
#pragma once

#include <list>
#include <utility>

namespace tw {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    // The value under the key, or null.
    V* find(const K& key) {
        for (auto& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    const V* find(const K& key) const {
        for (auto& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }

    // The value under the key, added at the end (value-initialised) when missing.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return entries_.emplace_back(key, V{}).second;
    }
    // Stores the value under the key: in place when the key is there, else at the end.
    V& set(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        return entries_.emplace_back(key, std::move(value)).second;
    }
    // Removes the key; true when it was there.
    bool erase(const K& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::list<Entry> entries_;
};

}  // namespace tw
