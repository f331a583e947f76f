// A handle under one name for the whole program whose value each engine keeps for itself: the
// game's singletons and the few "current" objects (the match's grid, the master camera) are named
// by a static EngineRef, yet an engine made inside another, or after it, never sees the other's.
//   static inline eng::EngineRef<Camera> masterCamera;   masterCamera = &cam;   masterCamera.get()
#pragma once

#include "engine/Object.h"

#include <cstdint>

namespace eng {

namespace detail {
// The current engine's handle kept under slot (given one on first use), or null with no engine.
Ref<Object>* engineRef(uint32_t& slot);
}  // namespace detail

template <class T>
class EngineRef {
public:
    constexpr EngineRef() = default;
    EngineRef(const EngineRef&) = delete;
    EngineRef& operator=(const EngineRef&) = delete;

    // The current engine's object, or null (none set, gone, or no engine).
    T* get() const {
        const Ref<Object>* r = detail::engineRef(slot_);
        return r ? static_cast<T*>(r->get()) : nullptr;
    }
    // Sets the current engine's object.
    EngineRef& operator=(T* p) {
        Ref<Object>* r = detail::engineRef(slot_);
        TW_ASSERT(r);
        if (r) *r = p;
        return *this;
    }
    void reset() {
        if (Ref<Object>* r = detail::engineRef(slot_)) r->reset();
    }
    T* operator->() const {
        T* p = get();
        TW_ASSERT(p);
        return p;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    // A constant until first use, so a static EngineRef needs no start-up code.
    mutable uint32_t slot_ = detail::kNoSlot;
};

}  // namespace eng
