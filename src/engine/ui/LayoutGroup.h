// Stacks the children of an element in a column (VerticalLayoutGroup) or a row
// (HorizontalLayoutGroup), in sibling order, with padding and spacing. Children keep their own
// size unless the group controls it; fitContent grows or shrinks the group along its axis to
// hold them all (what a scroll view's content needs). Laid out by the canvas every frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class RectTransform;

// Per-child layout settings.
class LayoutElement : public Behaviour {
public:
    // Sizes the group gives the child along its axes; negative: the child's own size.
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    // The group leaves this child where it is.
    bool ignoreLayout = false;
};

class LayoutGroup : public Behaviour {
public:
    float paddingLeft = 0.f, paddingRight = 0.f, paddingTop = 0.f, paddingBottom = 0.f;
    float spacing = 0.f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Across the axis: stretch every child to the group's inner width (column) or height (row).
    bool stretchAcross = false;
    // Along the axis: share out the room left over among the children.
    bool expandAlong = false;
    bool fitContent = false;

    void setPadding(float all) { paddingLeft = paddingRight = paddingTop = paddingBottom = all; }
    // Positions (and sizes) the children.
    virtual void apply() = 0;

protected:
    void arrange(bool vertical);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    void apply() override { arrange(true); }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    void apply() override { arrange(false); }
};

}  // namespace eng::ui
