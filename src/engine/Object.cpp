#include "engine/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t gen = 0;
};

// Process-wide: one main thread. Generations come from one counter for the whole run, so a handle
// kept from an earlier engine (tests make many) can never match an object of a later one.
struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    uint32_t nextGen = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    auto& r = registry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    gen_ = r.nextGen++;
    if (r.nextGen == 0) r.nextGen = 1;
    r.slots[slot_] = {this, gen_};
}

Object::~Object() {
    auto& r = registry();
    r.slots[slot_] = {nullptr, 0};
    r.freeSlots.push_back(slot_);
}

Object* detail::resolveHandle(uint32_t slot, uint32_t gen) {
    auto& r = registry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.gen == gen ? s.object : nullptr;
}

}  // namespace eng
