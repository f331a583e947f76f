// What the skill tree asks of its screen's biome path (which lives in the selection layer above
// this one): to redraw from the profile after a change. The path reads isDirty every frame.
#pragma once

#include "engine/Behaviour.h"

namespace tw {

class SkillTreePath : public eng::Behaviour {
public:
    // The path must be redrawn.
    bool isDirty = false;

    void setDirty(bool state) { isDirty = state; }
};

}  // namespace tw
