/*
 * Turns a widget's usability and press into one of three looks. Pointer events change pressed_,
 * and applyState compares the resulting state with the one last shown, then fades the tint and
 * swaps the sprite only on a change. Disabled wins over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace eng::ui {

bool Selectable::isInteractable() const { return interactable_ && groupStateOf(gameObject()).interactable; }

Graphic* Selectable::graphic() {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::applyState(bool instant) {
    const State s = currentState();
    // shownOnce_ lets the first call through even if the state equals shown_'s initial value.
    if (shownOnce_ && s == shown_) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = graphic();
    if (!g) return;
    const Color c = s == State::Pressed ? colors.pressed : (s == State::Disabled ? colors.disabled : colors.normal);
    g->crossFadeColor(c, instant ? 0.f : colors.fadeDuration, true, true);
    if (!pressedSprite && !disabledSprite) return;
    if (auto* img = dynamic_cast<Image*>(g)) {
        const Sprite swap = s == State::Pressed ? pressedSprite : (s == State::Disabled ? disabledSprite : Sprite{});
        // Must be saved before the first swap overwrites it; states without a sprite of their own
        // go back to it.
        if (!haveNormalSprite_) {
            normalSprite_ = img->sprite;
            haveNormalSprite_ = true;
        }
        img->sprite = swap ? swap : normalSprite_;
    }
}

void Selectable::start() { applyState(true); }

// Checking every frame picks up changes to the flag or to a canvas group, which send no notice
// here.
void Selectable::update() { applyState(false); }

void Selectable::onPointerDown(const PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    applyState(false);
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    applyState(false);
}

void Selectable::onDisable() {
    pressed_ = false;
    // Does nothing before the first look has been applied.
    if (shownOnce_) applyState(true);
}

}  // namespace eng::ui
