// Match controller: the keyboard, for players without a touch screen. The arrows (or A and D)
// steer as a drag does: the paddles follow a point that the keys move at a steady pace, and while
// a launch or a water spin is being aimed the keys turn the aim instead. Space does what a double
// tap does. Keys come in through the touches' input, so recorded sessions replay them.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "match/Ball.h"

#include <algorithm>

namespace tw {

using eng::Key;
using eng::Vector2;

namespace {
// World units a second: the field is crossed in about three quarters of a second.
constexpr float kSteerSpeed = 16.f;
// Degrees a second the aim turns.
constexpr float kAimTurnSpeed = 120.f;
// The farthest the steered point goes from the middle: the inner faces of the side walls.
constexpr float kSteerLimit = 6.1f;
}  // namespace

void GameManage::keyboardInput() {
    eng::Input& in = eng::Input::get();
    if (in.keyPressed(Key::Space)) {
        eng::log::info("space: a double tap's work");
        doubleTapped();
    }
    const int dir = static_cast<int>(in.keyHeld(Key::Right) || in.keyHeld(Key::D)) -
                    static_cast<int>(in.keyHeld(Key::Left) || in.keyHeld(Key::A));
    if (dir == 0) {
        keySteering_ = false;
        return;
    }
    // Real time, as a finger moves: slow time slows the balls, not the player's hand.
    const float step = static_cast<float>(dir) * eng::time().unscaledDeltaTime();
    const Vector2 push{static_cast<float>(dir), 0.f};
    // Angles count anticlockwise from the right, so the left arrow turns the aim up and left.
    if (geyserLaunching && !scene.paddles.empty() && scene.paddles[0]) {
        const float angle = std::clamp(geyserAngle - step * kAimTurnSpeed, 0.f, 180.f);
        dragTo(scene.paddles[0]->transform().position().xy() + rotateVectorBy(Vector2::right(), angle), push, true);
        return;
    }
    if (pickingWaterElementDirection) {
        dragTo(waterAimCentre() + rotateVectorBy(Vector2::right(), waterElementAngle - step * kAimTurnSpeed), push, true);
        return;
    }
    if (scene.paddles.empty() || !scene.paddles[0]) return;
    if (!keySteering_) {
        keySteering_ = true;
        // From where the paddles stand, so that the first press does not make them jump.
        const eng::Transform& first = scene.paddles[0]->transform();
        keyAimX_ = first.position().x + (scene.paddles.size() > 1 ? 2.f * first.localScale().x : 0.f);
    }
    keyAimX_ = std::clamp(keyAimX_ + step * kSteerSpeed, -kSteerLimit, kSteerLimit);
    dragTo({keyAimX_, scene.paddles[0]->transform().position().y}, push, true);
}

}  // namespace tw
