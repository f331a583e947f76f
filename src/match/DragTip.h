// The tip that teaches a new player to slide the paddle: a dot that blinks, then arrows that
// appear while the tip sways left and right, then it fades and removes itself. The groups are
// faded through the alpha of every sprite under them.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <vector>

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class DragTip : public eng::Behaviour {
public:
    // Scene settings. allGroup is not animated.
    eng::Ref<eng::GameObject> allGroup, arrowsGroup, dotGroup;

    void start() override;

    // The current opacity of a group (1 when it has no sprites).
    float groupAlpha(int group) const;
    void setGroupAlpha(int group, float alpha);

    static constexpr int kArrows = 0;
    static constexpr int kDot = 1;

private:
    std::vector<eng::Ref<eng::SpriteRenderer>> sprites_[2];
};

}  // namespace tw
