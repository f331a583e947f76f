#include "shell/InputHelper.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace tw {

namespace {
// The engine's one touch list, reused every frame: filling it allocates nothing once it has held
// the most fingers seen.
struct SharedTouches {
    SharedTouches() { list.reserve(10); }
    std::vector<eng::Touch> list;
};
}  // namespace

std::vector<eng::Touch>& InputHelper::GetTouches() {
    std::vector<eng::Touch>& shared = eng::Engine::current().state<SharedTouches>().list;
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
