#include "shell/InputHelper.h"

#include "engine/input/Input.h"

namespace tw {

std::vector<eng::Touch>& InputHelper::GetTouches() {
    // Reused every frame: filling it allocates nothing once it has held the most fingers seen.
    static std::vector<eng::Touch> shared = [] {
        std::vector<eng::Touch> v;
        v.reserve(10);
        return v;
    }();
    shared.clear();
    const auto& now = eng::Input::get().touches();
    shared.insert(shared.end(), now.begin(), now.end());
    return shared;
}

bool InputHelper::firstTouchBegan() {
    const std::vector<eng::Touch>& t = GetTouches();
    return !t.empty() && t.front().phase == eng::TouchPhase::Began;
}

}  // namespace tw
