#include "engine/ContextStore.h"

namespace eng {

uint32_t ContextStore::newSlot() {
    // Numbers names, like a type index: the one counter of this kind in the program.
    static uint32_t next = 0;
    return next++;
}

void ContextStore::clear() {
    while (!owned_.empty()) {
        auto [slot, holder] = std::move(owned_.back());
        owned_.pop_back();
        // Unfiled before it goes: a value that looks itself up while dying gets a fresh one,
        // which this loop then destroys too.
        values_[slot] = nullptr;
        holder.reset();
    }
    values_.clear();
}

}  // namespace eng
