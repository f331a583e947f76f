/*
 * Taps and presses from code share one gate before the listeners run.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

}  // namespace eng::ui
