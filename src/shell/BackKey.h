// What Escape (and a phone's back button) does where it sits: on a screen, what its back button
// does; on an open panel, closing it; over a match, pausing. Of the BackKeys switched on, the one
// switched on last is asked first; one that declines (its action returns false) passes the key
// on to the next. Nothing is asked while a screen switch runs, and a screen with none (the main
// menu) does nothing.
#pragma once

#include "engine/Behaviour.h"

#include <cstdint>
#include <functional>

namespace eng::ui {
class Button;
}

namespace tw {

class BackKey : public eng::Behaviour {
public:
    // Does what Escape means here; false when it means nothing here now (the key goes on).
    std::function<bool()> onBack;

    // Escape presses the button, as a tap would: only while the button is shown, tappable and
    // not covered (by the guide, a panel, the video), and with its click sound.
    static BackKey& pressing(eng::GameObject& on, eng::ui::Button& button);
    // On a panel that a tap anywhere closes: Escape closes it too (switches its object off).
    static BackKey& closing(eng::GameObject& panel);

    void onEnable() override;
    void update() override;

private:
    uint64_t enabledFrame_ = 0;
};

}  // namespace tw
