// Base of everything in a scene (objects and their behaviours) and the lifetime-safe handle Ref<T>.
// Each Object takes a slot in a registry with a generation number; a Ref holds slot and
// generation, so it reads as null once its object has been deleted (at the end of the frame in
// which it was destroyed) and never points at a newer object that reused the slot.
#pragma once

#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace eng {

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
    uint32_t slot_;
    uint32_t gen_;
};

namespace detail {
// The object in a slot if its generation still matches, else null.
Object* resolveHandle(uint32_t slot, uint32_t gen);
inline constexpr uint32_t kNoSlot = 0xffffffffu;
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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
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
