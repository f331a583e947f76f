/*
 * Lays out a group's children in one column or row. A first pass gathers the active children that
 * take part, with the size each should get; their total length then decides whether the group
 * resizes, whether spare room is shared out, and where the first child starts. Only the last pass
 * writes to the children, through their RectTransform. The list lives in engine state shared by
 * all groups, so its contents are good for one call only.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace eng::ui {

namespace {
struct Child {
    RectTransform* rt;
    Vector2 size;
};

// 0 at the start of an axis, 0.5 in the middle, 1 at the end (x: left to right, y: top to bottom).
Vector2 alignmentOf(TextAnchor a) {
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives {1, 0.5}, the
    // right edge at middle height.
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// Reused by every layout of the engine (a layout never nests another).
struct Scratch {
    std::vector<Child> kids;
};
std::vector<Child>& scratch() { return Engine::current().state<Scratch>().kids; }
}  // namespace

void LayoutGroup::arrange(bool vertical) {
    auto* self = gameObject().getComponent<RectTransform>();
    if (!self) return;
    auto& kids = scratch();
    kids.clear();
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        if (!g.activeSelf()) continue;
        auto* rt = g.getComponent<RectTransform>();
        if (!rt) continue;
        const auto* le = g.getComponent<LayoutElement>();
        if (le && le->ignoreLayout) continue;
        Vector2 s = rt->size();
        if (le && le->preferredWidth >= 0.f) s.x = le->preferredWidth;
        if (le && le->preferredHeight >= 0.f) s.y = le->preferredHeight;
        kids.push_back({rt, s});
    }
    Vector2 size = self->size();
    const float innerAcross = vertical ? size.x - paddingLeft - paddingRight : size.y - paddingTop - paddingBottom;
    float along = 0.f;
    for (auto& k : kids) {
        if (stretchAcross) (vertical ? k.size.x : k.size.y) = innerAcross;
        along += vertical ? k.size.y : k.size.x;
    }
    // The empty check also keeps the unsigned size() - 1 from wrapping round.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    const float padAlong = vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    // Done before room is measured, so a fitted group has no room left to share or align. The size
    // across the axis is kept, so innerAcross stays valid.
    if (fitContent) {
        const Vector2 want = vertical ? Vector2{size.x, along + padAlong} : Vector2{along + padAlong, size.y};
        if (want != size) {
            self->setSize(want);
            size = want;
        }
    }
    const float room = (vertical ? size.y : size.x) - padAlong;
    if (expandAlong && along < room && !kids.empty()) {
        // With room 300 and two children taking 200 in all, each grows by 50.
        const float extra = (room - along) / static_cast<float>(kids.size());
        for (auto& k : kids) (vertical ? k.size.y : k.size.x) += extra;
        along = room;
    }
    const Vector2 align = alignmentOf(childAlignment);
    // Offsets from the group's top-left corner (y counts downwards here).
    float cursor = (vertical ? paddingTop : paddingLeft) + std::max(0.f, room - along) * (vertical ? align.y : align.x);
    for (auto& k : kids) {
        RectTransform& rt = *k.rt;
        // Anchors come before the size, because setSize works out sizeDelta from the current
        // anchors.
        if (rt.anchorMin() != Vector2{0.f, 1.f} || rt.anchorMax() != Vector2{0.f, 1.f}) rt.setAnchors({0.f, 1.f}, {0.f, 1.f});
        if (rt.size() != k.size) rt.setSize(k.size);
        float x, y;
        if (vertical) {
            x = paddingLeft + (innerAcross - k.size.x) * align.x;
            y = cursor;
            cursor += k.size.y + spacing;
        } else {
            x = cursor;
            y = paddingTop + (innerAcross - k.size.y) * align.y;
            cursor += k.size.x + spacing;
        }
        const Vector2 p = rt.pivot();
        // Turns a top-left corner into a pivot position with y up: a 100 x 40 child at x 10, y 20
        // with a centred pivot goes to {60, -40}.
        rt.setAnchoredPosition({x + p.x * k.size.x, -(y + (1.f - p.y) * k.size.y)});
    }
}

}  // namespace eng::ui
