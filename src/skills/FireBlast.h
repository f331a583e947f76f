// The fire blast: a burning trigger area its creator pushes up the field from the paddle. Each
// block it enters loses 1 health; without pass-through the first block ends it, with it (the
// massive fireball) it burns through everything in its way. It goes by itself 4 s after it starts.
#pragma once

#include "engine/Behaviour.h"
#include "match/SkillActorLinks.h"

namespace tw {

class FireBlast : public FireBlastLink {
public:
    // Game seconds until it goes by itself.
    float lifetime = 4.f;

    void start() override;
    void onTriggerEnter2D(eng::Collider2D& other) override;

private:
    // Set once a blast without pass-through has struck: it is gone, even before the frame ends.
    bool spent_ = false;
};

}  // namespace tw
