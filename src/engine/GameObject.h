// A scene object: name, label (what contact rules test: "Hex", "Ball"...), physics layer, active
// flag, transform and the behaviours attached to it. Objects are created through the engine
// (createObject, instantiate) and removed with destroy at the end of the frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

// A physics layer, 0 to 31, read and written like an int. Changes are counted (across engines:
// a count too many costs one look), so physics looks at its colliders' layers only in a step
// after some object changed its layer, not every step.
class PhysicsLayer {
public:
    PhysicsLayer() = default;
    PhysicsLayer(const PhysicsLayer&) = default;
    PhysicsLayer& operator=(int v) {
        if (v != value_) {
            value_ = v;
            changes_.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }
    PhysicsLayer& operator=(const PhysicsLayer& o) { return *this = o.value_; }
    operator int() const { return value_; }
    // Layer changes of every object so far.
    static uint64_t changes() { return changes_.load(std::memory_order_relaxed); }

private:
    int value_ = 0;
    static inline std::atomic<uint64_t> changes_{0};
};

class GameObject final : public Object {
public:
    GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    // The scene label that contact and query rules compare.
    std::string label;
    // Physics layer, 0 to 31 (the game uses 8, 11 and 12).
    PhysicsLayer layer;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The scene this object belongs to (that of its top-level parent).
    Scene* scene() const;

    // Own active flag.
    bool activeSelf() const { return activeSelf_; }
    // Active and every parent active too.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; enable and disable callbacks cascade to the children.
    void setActive(bool active);
    // True once destroy has been called on it (it is deleted at the end of the frame).
    bool isDestroying() const { return destroying_; }
    bool compareLabel(std::string_view l) const { return label == l; }

    // Adds a behaviour. Outside a template build it is awoken and enabled at once (if the object
    // is active); inside one, when the build finishes.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first behaviour of type T (or derived), or null. The answer (a miss too) is remembered
    // until the object's behaviours change: per-frame walks ask the same few questions of every
    // object, and a type test is a walk of the class tree comparing names.
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(lookup<T>().found);
    }
    // Appends every behaviour of type T to out.
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        const Lookup& l = lookup<T>();
        if (!l.found) return;
        if (!l.more) {
            out.push_back(static_cast<T*>(l.found));
            return;
        }
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // The first T on this object or below it (depth first); inactive children only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children()) {
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Every T on this object and below it.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents<T>(out);
        for (Transform* ch : transform_.children()) ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    // The first T on this object or above it.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Behaviour> c);
    // Every change to components_ goes through here or calls it: the remembered lookups are stale.
    void componentsChanged() { lookups_ = {}; }

    // One distinct address per type asked for.
    template <class T>
    static constexpr char kLookupKey = 0;
    struct Lookup {
        const void* key = nullptr;
        void* found = nullptr;  // the first T, as a T*
        bool more = false;      // another T follows it
    };
    static constexpr size_t kLookups = 8;
    template <class T>
    const Lookup& lookup() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_) {
            if (l.key == key) return l;
        }
        Lookup& slot = lookups_[nextLookup_];
        nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % kLookups);
        slot = {key, nullptr, false};
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (slot.found) {
                    slot.more = true;
                    break;
                }
                slot.found = const_cast<void*>(static_cast<const void*>(t));
            }
        }
        return slot;
    }

    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    mutable std::array<Lookup, kLookups> lookups_{};
    mutable uint8_t nextLookup_ = 0;
    Scene* scene_ = nullptr;  // set on top-level objects; children ask their root
    size_t storageIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace eng
