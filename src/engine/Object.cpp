#include "engine/Object.h"

#include "engine/Engine.h"

namespace eng {

uint32_t detail::nextGeneration() {
    // Zero is never handed out: it marks an empty handle.
    static uint32_t next = 1;
    const uint32_t g = next++;
    if (next == 0) next = 1;
    return g;
}

uint32_t detail::ObjectRegistry::add(Object* o, uint32_t gen) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot] = {o, gen};
    return slot;
}

void detail::ObjectRegistry::remove(uint32_t slot, const Object* o) {
    TW_ASSERT(slot < slots_.size() && slots_[slot].object == o);
    if (slot >= slots_.size() || slots_[slot].object != o) return;
    slots_[slot] = {};
    free_.push_back(slot);
}

Object* detail::resolveHandle(uint32_t slot, uint32_t gen) {
    const Engine* e = Engine::currentOrNull();
    return e ? e->objectRegistry().resolve(slot, gen) : nullptr;
}

Object::Object() : slot_(detail::kNoSlot), gen_(0) {
    // Objects are made by an engine (createObject, addComponent): it is the current one then.
    Engine* e = Engine::currentOrNull();
    TW_ASSERT(e);
    if (!e) return;
    registry_ = &e->objectRegistry();
    gen_ = detail::nextGeneration();
    slot_ = registry_->add(this, gen_);
}

Object::~Object() {
    if (registry_) registry_->remove(slot_, this);
}

}  // namespace eng
