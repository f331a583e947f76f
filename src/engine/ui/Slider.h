// A slider: a value between minValue and maxValue set by pressing or dragging along the bar. The
// fill rectangle stretches from the left to the value and the handle sits on it. Values set from
// code are clamped into the range as well.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class RectTransform;

class Slider : public Selectable, public DragReceiver {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    // Anchored from the left to the value.
    Ref<RectTransform> fillRect;
    // Anchored at the value; its parent's rectangle is the track the finger slides along.
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped, rounded for whole numbers); listeners hear of a change with notify.
    void setValue(float v, bool notify = true);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void start() override;
    void lateUpdate() override;

private:
    void setFromPointer(Vector2 screen);
    void updateVisuals();
    float value_ = 0.f;
};

}  // namespace eng::ui
