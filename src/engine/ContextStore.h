// Typed values that belong to an engine instead of to the process: registries, caches and the
// game's own per-engine values, one of each type, made on first use and destroyed newest first.
// Engine::state<T>() and Engine::cache<T>() reach the two stores of the current engine; a value
// that must be found under a name rather than a type (a singleton's handle) takes a slot of its
// own from newSlot().
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class ContextStore {
public:
    ContextStore() = default;
    ~ContextStore() { clear(); }
    ContextStore(const ContextStore&) = delete;
    ContextStore& operator=(const ContextStore&) = delete;

    // A slot number no type or other caller uses. Slots number every store alike: they name what
    // is kept, as a type does, and hold no value themselves.
    static uint32_t newSlot();
    // The slot of type T.
    template <class T>
    static uint32_t slotOf() {
        static const uint32_t slot = newSlot();
        return slot;
    }

    // The value of type T, default-made on first use.
    template <class T>
    T& get() {
        return get<T>(slotOf<T>());
    }
    // The value of type T kept in slot, default-made on first use.
    template <class T>
    T& get(uint32_t slot) {
        if (slot < values_.size() && values_[slot]) return *static_cast<T*>(values_[slot]);
        return make<T>(slot);
    }
    // The value of type T if it was made, else null.
    template <class T>
    T* find() const {
        const uint32_t slot = slotOf<T>();
        return slot < values_.size() ? static_cast<T*>(values_[slot]) : nullptr;
    }
    // Destroys every value, newest first.
    void clear();

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T>
    struct Box final : Holder {
        T value;
    };

    template <class T>
    T& make(uint32_t slot) {
        // Made before it is filed: its constructor may make other values, which grows the lists.
        auto box = std::make_unique<Box<T>>();
        T& value = box->value;
        if (slot >= values_.size()) values_.resize(slot + 1, nullptr);
        values_[slot] = &value;
        owned_.emplace_back(slot, std::move(box));
        return value;
    }

    std::vector<void*> values_;  // by slot; null where nothing was made
    std::vector<std::pair<uint32_t, std::unique_ptr<Holder>>> owned_;  // in order of making
};

}  // namespace eng
