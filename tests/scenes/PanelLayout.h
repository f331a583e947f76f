// Where the end panels' pieces sit once their canvas has laid them out, for the tests that show
// the panels close up over what they leave out.
#pragma once

#include "engine/GameObject.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace twtest {

// The spacing the panels' cards stack their rows with.
inline constexpr float kStackSpacing = 26.f;

// An element's rectangle on its canvas (canvas units, y up), laid out as the next frame draws it.
inline eng::Rect canvasRect(eng::GameObject& g) {
    auto* rt = g.getComponent<eng::ui::RectTransform>();
    EXPECT_NE(rt, nullptr) << g.name;
    if (!rt) return {};
    if (eng::ui::Canvas* c = rt->canvas()) c->layout();
    const eng::Affine2 m = rt->canvasMatrix();
    const eng::Rect r = rt->rect();
    const eng::Vector3 a = m.apply({r.x, r.y, 0.f}), b = m.apply({r.x + r.width, r.y + r.height, 0.f});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The gap from the bottom of the upper element down to the top of the lower one.
inline float gapBetween(eng::GameObject& upper, eng::GameObject& lower) {
    const eng::Rect u = canvasRect(upper), l = canvasRect(lower);
    return u.y - (l.y + l.height);
}

// The first object of that name under root, at any depth.
inline eng::GameObject& named(eng::GameObject& root, const char* name) {
    for (eng::Transform* t : root.transform().children()) {
        if (t->gameObject().name == name) return t->gameObject();
    }
    for (eng::Transform* t : root.transform().children()) {
        eng::GameObject& found = named(t->gameObject(), name);
        if (found.name == name) return found;
    }
    return root;
}

}  // namespace twtest
