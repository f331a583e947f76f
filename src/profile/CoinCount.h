// Two small coin labels. CoinCount (the lose panel's) shows "Current coins: N" from the start and
// every frame, so a continue bought with coins shows at once; coinDisplay shows "Coins: N" each
// time it is switched on.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <string>

namespace eng::ui {
class Text;
}

namespace tw {

class CoinCount : public eng::Behaviour {
public:
    // The label (the object's own text when not set).
    eng::Ref<eng::ui::Text> text;

    void start() override;
    void update() override;

private:
    int shown_ = -1;
    std::string scratch_;
};

class coinDisplay : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Text> text;

    void onEnable() override;
};

}  // namespace tw
