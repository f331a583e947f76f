// A button: a tap on it (finger down and up again on it, not dragged away into a scroll) calls
// its click listeners, if it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    // Clicks it from code, as a tap would (nothing when it is not interactable).
    void press();
    void onPointerClick(const PointerEventData&) override;
};

}  // namespace eng::ui
