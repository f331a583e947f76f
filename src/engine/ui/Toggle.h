// A toggle: a tap flips it; its graphic (a check mark) shows while it is on. In a toggle group
// only one is on at a time, and unless the group allows it the one that is on cannot be tapped off.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace eng::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    // Shown while on (faded in and out on real time).
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; with notify, the listeners hear of a change.
    void setIsOn(bool on, bool notify = true);
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* g);

    void onPointerClick(const PointerEventData&) override;
    void start() override;
    void onDestroy() override;

private:
    void showGraphic(bool instant);
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    // Lets the toggle that is on be tapped off, leaving none on.
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* activeToggle() const;
    void setAllTogglesOff(bool notify = true);
    // Toggles of the group, in the order they joined.
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    void start() override;

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng::ui
