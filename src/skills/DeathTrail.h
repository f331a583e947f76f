// The death trail: a trigger area on a ball (its "DeathTrail" child), shown by the hit-count
// skill. Each block it enters while shown loses 1 health; it hides itself 3 s after each showing.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace tw {

class DeathTrail : public eng::Behaviour {
public:
    // Game seconds it stays after each showing.
    float showSeconds = 3.f;

    void onEnable() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine hideLater();
};

}  // namespace tw
