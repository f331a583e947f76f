// A scene object: name, label (what contact rules test: "Hex", "Ball"...), physics layer, active
// flag, transform and the behaviours attached to it. Objects are created through the engine
// (createObject, instantiate) and removed with destroy at the end of the frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;

class GameObject final : public Object {
public:
    GameObject(std::string name);
    ~GameObject() override;

    std::string name;
    // The scene label that contact and query rules compare.
    std::string label;
    // Physics layer, 0 to 31 (the game uses 8, 11 and 12).
    int layer = 0;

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
    // The first behaviour of type T (or derived), or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Appends every behaviour of type T to out.
    template <class T>
    void getComponents(std::vector<T*>& out) const {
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

    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Scene* scene_ = nullptr;  // set on top-level objects; children ask their root
    size_t storageIndex_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace eng
