// The base of the widgets a finger uses (buttons, toggles, sliders): whether it can be used now
// (its own interactable flag, which the game calls "tappable", and every canvas group above it),
// and how it looks while normal, pressed and disabled. Looks are tints of the target graphic,
// faded on real time so they work while the game is paused; a sprite may also be swapped.
#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace eng::ui {

class Selectable : public Behaviour, public PointerReceiver {
public:
    struct ColorBlock {
        Color normal = Color::white();
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;
    };

    // The graphic whose tint shows the state (the object's own one when not set).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Shown on an Image target instead of its sprite while pressed or disabled, when set.
    Sprite pressedSprite;
    Sprite disabledSprite;

    // The widget's own flag ("tappable").
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own flag and every canvas group above it allow use.
    bool isInteractable() const;
    // A finger is down on it.
    bool isPressed() const { return pressed_; }

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onDisable() override;
    void start() override;
    void update() override;

protected:
    enum class State { Normal, Pressed, Disabled };
    State currentState() const;
    void applyState(bool instant);
    Graphic* graphic();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
    Sprite normalSprite_;
    bool haveNormalSprite_ = false;
};

}  // namespace eng::ui
