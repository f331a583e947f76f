/*
 * Keeps a slider's value within its range and draws it by moving anchors. Pointer positions become
 * a fraction of the track, then a value through setValue, which updates the visuals and tells
 * listeners only of a real change. Fill and handle are placed again every frame from the stored
 * value.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

void Slider::setValue(float v, bool notify) {
    // The limits are sorted because std::clamp needs them in order, while minValue may be the
    // larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float nv = std::clamp(v, lo, hi);
    if (wholeNumbers) nv = std::round(nv);
    if (nv == value_) {
        updateVisuals();
        return;
    }
    value_ = nv;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Works for a reversed range too: from 10 to 0, a value of 7.5 gives 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t, bool notify) { setValue(minValue + (maxValue - minValue) * t, notify); }

void Slider::setFromPointer(Vector2 screen) {
    RectTransform* track = nullptr;
    // The handle's parent is the track, since the handle's anchors are fractions of that
    // rectangle.
    if (RectTransform* h = handleRect.get()) track = h->parentRectTransform();
    if (!track) track = gameObject().getComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->rect();
    if (r.width <= 0.f) return;
    const Vector2 p = track->screenToLocal(screen);
    setNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->setAnchors({0.f, 0.f}, {t, 1.f});
    }
    if (RectTransform* h = handleRect.get()) {
        const Vector2 keep = h->sizeDelta();
        // Pins the handle at fraction t of the track's width and stretches it over the height. The
        // zero anchored position below puts its pivot on that point.
        h->setAnchors({t, 0.f}, {t, 1.f});
        h->setSizeDelta({keep.x, keep.y});
        h->setAnchoredPosition({0.f, 0.f});
    }
}

void Slider::start() {
    Selectable::start();
    // Brings the initial value into range without calling listeners.
    setValue(value_, false);
}

void Slider::lateUpdate() { updateVisuals(); }

}  // namespace eng::ui
