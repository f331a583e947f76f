/*
 * Turns a touch that has just begun into a pause, resume or retry call on GameManage, using hits
 * to test the labels in that order. A label that is not active in the hierarchy cannot be hit, so
 * hidden buttons do not react.
 */
#include "match/PauseControls.h"

#include "engine/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/render/Screen.h"
#include "match/GameManage.h"
#include "match/ReadoutLabel.h"
#include "shell/InputHelper.h"

#include <cmath>

namespace tw {

bool PauseControls::hits(const ReadoutLabel& label, eng::Vector2 touchPosition) const {
    if (!label.gameObject().activeInHierarchy()) return false;
    const eng::Vector2 px = GameManage::touchToScreen(touchPosition);
    const float w = static_cast<float>(eng::screen::width()), h = static_cast<float>(eng::screen::height());
    const eng::Vector2 centre = label.screenPosition(w, h);
    // The press area scales with the screen height alone: at 960 pixels high, 110 x 60 becomes 55
    // x 30.
    const float k = h / 1920.f;
    return std::fabs(px.x - centre.x) <= halfSize.x * k && std::fabs(px.y - centre.y) <= halfSize.y * k;
}

void PauseControls::update() {
    GameManage* gm = GameManage::instance();
    if (!gm) return;
    for (const eng::Touch& t : InputHelper::GetTouches()) {
        if (t.phase != eng::TouchPhase::Began) continue;
        if (ReadoutLabel* b = pauseButton.get(); b && hits(*b, t.position)) {
            gm->OnPauseClicked();
        } else if (ReadoutLabel* r = resumeButton.get(); r && hits(*r, t.position)) {
            gm->OnResumeClicked();
        } else if (ReadoutLabel* q = retryButton.get(); q && hits(*q, t.position)) {
            // The pause is lifted before the retry is asked for.
            gm->OnResumeClicked();
            gm->OnRetryClicked();
        }
        // The first beginning touch settles the frame, even when it hits no button.
        return;
    }
}

}  // namespace tw
