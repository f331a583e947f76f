// A template is a recipe for an object tree with its scene settings: a name and a function that
// fills a fresh root object (children, behaviours, their settings). instantiate() runs it and
// wakes the whole tree once it is complete, so awake sees every setting.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace eng {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    Template() = default;
    Template(std::string n, std::function<void(GameObject&)> b) : name(std::move(n)), build(std::move(b)) {}
    // True when the template can make something.
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace eng
