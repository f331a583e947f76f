/*
 * Finds an object's scene through its root, and hands activation and newly attached behaviours to
 * the current engine.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"

namespace eng {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().scene_;
}

void GameObject::setActive(bool active) { Engine::current().setObjectActive(*this, active); }

void GameObject::attach(std::unique_ptr<Behaviour> c) {
    c->owner_ = this;
    Behaviour& b = *c;
    components_.push_back(std::move(c));
    // Done before the engine call, so a lookup made from there finds the new behaviour.
    componentsChanged();
    Engine::current().attachBehaviour(*this, b);
}

}  // namespace eng
