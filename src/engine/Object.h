// Base of everything in a scene (objects and their behaviours) and the lifetime-safe handle Ref<T>.
// Each Object takes a slot in its engine's registry with a generation number; a Ref holds slot and
// generation, so it reads as null once its object has been deleted (at the end of the frame in
// which it was destroyed), never points at a newer object that reused the slot, and resolves in
// the current engine only: a handle from another engine reads as null there.
#pragma once

#include "engine/Assert.h"

#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace eng {

namespace detail {
class ObjectRegistry;
}

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Slot and generation identify this object for handles.
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return gen_; }

private:
    detail::ObjectRegistry* registry_ = nullptr;  // of the engine that made it, which outlives it
    uint32_t slot_;
    uint32_t gen_;
};

namespace detail {
inline constexpr uint32_t kNoSlot = 0xffffffffu;

// A generation no handle in the program has had yet. Objects, routines and tweens of every
// engine draw from it, so a handle kept from one engine can never match something of another;
// it is the one number the engines of a process share.
uint32_t nextGeneration();

// One engine's objects by slot: what its handles resolve through.
class ObjectRegistry {
public:
    // Files the object under a free slot with its generation; returns the slot.
    uint32_t add(Object* o, uint32_t gen);
    // Frees the object's slot.
    void remove(uint32_t slot, const Object* o);
    Object* resolve(uint32_t slot, uint32_t gen) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.gen == gen ? s.object : nullptr;
    }
    // Objects filed now.
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t gen = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// The object in a slot of the current engine if its generation still matches, else null.
Object* resolveHandle(uint32_t slot, uint32_t gen);
}  // namespace detail

// A handle to an Object (or a class derived from it) that turns null when the object is gone.
// Cheap to copy; resolve it again after every wait instead of keeping the raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* p) {             // NOLINT(google-explicit-constructor)
        if (p) {
            slot_ = p->handleSlot();
            gen_ = p->handleGeneration();
        }
    }
    Ref(T& p) : Ref(&p) {}  // NOLINT(google-explicit-constructor)
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT(google-explicit-constructor)

    // The object, or null once it has been deleted.
    T* get() const { return static_cast<T*>(detail::resolveHandle(slot_, gen_)); }
    // Dereferencing a handle that reads as null is a mistake of the caller: check it first.
    T* operator->() const {
        T* p = get();
        TW_ASSERT(p);
        return p;
    }
    T& operator*() const {
        T* p = get();
        TW_ASSERT(p);
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    // Forgets the object.
    void reset() { slot_ = detail::kNoSlot; gen_ = 0; }

private:
    uint32_t slot_ = detail::kNoSlot;
    uint32_t gen_ = 0;
};

}  // namespace eng
