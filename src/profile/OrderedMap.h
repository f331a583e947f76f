// A map that remembers the order in which keys were first added: the save file writes its maps in
// that order, so a profile read back and saved again keeps its layout. Entries live in list nodes
// (a reference to a value stays valid while other entries are added), found through a hash index:
// a hand-edited save may hold 100 000 level scores, and walking the list for each would make
// reading it quadratic.
#pragma once

#include <list>
#include <unordered_map>
#include <utility>

namespace tw {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    // The index points into the other map's list: a copy builds its own.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { reindex(); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            reindex();
        }
        return *this;
    }
    // Moving a list keeps its nodes, so the index moves with it.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    // The value under the key, or null.
    V* find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const V* find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    bool contains(const K& key) const { return index_.count(key) > 0; }

    // The value under the key, added at the end (value-initialised) when missing.
    V& operator[](const K& key) {
        if (V* v = find(key)) return *v;
        return append(key, V{});
    }
    // Stores the value under the key: in place when the key is there, else at the end.
    V& set(const K& key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return *v;
        }
        return append(key, std::move(value));
    }
    // Removes the key; true when it was there.
    bool erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    V& append(const K& key, V value) {
        auto it = entries_.emplace(entries_.end(), key, std::move(value));
        index_.emplace(key, it);
        return it->second;
    }
    void reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<Entry> entries_;
    std::unordered_map<K, iterator> index_;
};

}  // namespace tw
