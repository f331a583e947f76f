#include "shell/ScreenShake.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePacer.h"
#include "shell/MasterSettings.h"

#include <algorithm>
#include <cmath>

namespace tw {

void ScreenShake::shake(float strength) {
    eng::Camera* cam = eng::Camera::main();
    ScreenShake* s = cam ? cam->gameObject().getComponent<ScreenShake>() : nullptr;
    if (!s) return;
    // The live setting when the game has its settings; else the stored one, read when the camera
    // was made (reading the stored file costs, and explosions come in chains).
    const MasterSettings* settings = MasterSettings::instance();
    if (settings ? !settings->screenShake : !s->storedSetting_) return;
    s->kick(strength);
}

void ScreenShake::awake() { storedSetting_ = MasterSettings::screenShakeOn(); }

void ScreenShake::kick(float strength) { trauma_ = std::clamp(trauma_ + std::max(0.f, strength), 0.f, 1.f); }

void ScreenShake::lateUpdate() {
    if (trauma_ <= 0.f) return;
    const float dt = eng::time().unscaledDeltaTime();
    trauma_ = std::max(0.f, trauma_ - decayPerSecond * dt);
    phase_ += dt;
    // Two unrelated wobbles per axis rather than random draws: drawing must never take numbers
    // from the game's random source (a match with a window and one without play the same).
    const float a = trauma_ * trauma_ * maxOffset;
    const float x = std::sin(phase_ * 71.f) * 0.7f + std::sin(phase_ * 43.f + 1.3f) * 0.3f;
    const float y = std::sin(phase_ * 59.f + 2.1f) * 0.7f + std::sin(phase_ * 37.f + 0.4f) * 0.3f;
    apply(trauma_ > 0.f ? eng::Vector2{x * a, y * a} : eng::Vector2{});
    // The picture moves on real time, so a screen at rest (a paused match) is drawn while it
    // shakes and once more when it has settled.
    if (eng::FramePacer* p = eng::FramePacer::find()) {
        if (trauma_ > 0.f) {
            p->wakeAt(0.0);
        } else {
            p->requestRedraw();
        }
    }
}

void ScreenShake::onDisable() {
    trauma_ = 0.f;
    apply({});
}

void ScreenShake::apply(eng::Vector2 offset) {
    if (auto* cam = gameObject().getComponent<eng::Camera>()) cam->drawOffset = offset;
}

}  // namespace tw
