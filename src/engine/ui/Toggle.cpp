/*
 * Keeps an on/off state per toggle and lets a group hold it to one at a time. A click goes through
 * setIsOn(), which stores the state, fades the graphic, has the group switch the others off and
 * then tells the listeners. Toggle and group refer to each other through Refs, and setGroup() and
 * onDestroy() keep the group's list in step.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng::ui {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->add(*this);
        // A toggle that joins while on wins over the one already on in the group.
        if (isOn_) g->turnedOn(*this, true);
    }
}

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one on.
    isOn_ = on;
    showGraphic(false);
    if (on) {
        if (ToggleGroup* g = group_.get()) g->turnedOn(*this, notify);
    }
    if (notify) onValueChanged.invoke(on);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    ToggleGroup* g = group_.get();
    // Only taps are refused here; setIsOn(false) from code can still leave the group with none on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void Toggle::showGraphic(bool instant) {
    if (Graphic* gr = graphic.get()) gr->crossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::start() {
    Selectable::start();
    // Snaps to the current state, so no fade plays at the start.
    showGraphic(true);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
    for (const auto& r : toggles_) {
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto r : toggles_) {
        if (Toggle* t = r.get()) t->setIsOn(false, notify);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::start() {
    // A one-of-many group starts with one on.
    if (!allowSwitchOff && !anyTogglesOn()) {
        for (const auto& r : toggles_) {
            if (Toggle* t = r.get()) {
                t->setIsOn(true);
                break;
            }
        }
    }
}

void ToggleGroup::add(Toggle& t) {
    // Expired entries are dropped here, and joining twice keeps the first place in the order.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    for (auto& r : toggles_) {
        if (r.get() == &t) return;
    }
    toggles_.emplace_back(t);
}

void ToggleGroup::remove(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& on, bool notify) {
    // Copy: switching one off may make a listener change the group.
    const std::vector<Ref<Toggle>> all = toggles_;
    for (const auto& r : all) {
        Toggle* t = r.get();
        // Switching off does not call back into turnedOn(), so this cannot recurse by itself.
        if (t && t != &on && t->isOn()) t->setIsOn(false, notify);
    }
}

}  // namespace eng::ui
