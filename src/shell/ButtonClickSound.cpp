/*
 * Hooks a sound onto the button beside it when it awakes, or logs a warning if there is none.
 */
#include "shell/ButtonClickSound.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "shell/MasterEffectsSound.h"

namespace tw {

void ButtonClickSound::awake() {
    auto* button = gameObject().getComponent<eng::ui::Button>();
    if (!button) {
        eng::log::warning("ButtonClickSound on '{}', which has no button", gameObject().name);
        return;
    }
    button->onClick.addListener([] {
        // Looked up at each click, so a missing instance only means silence.
        if (MasterEffectsSound* e = MasterEffectsSound::instance()) e->playButtonClick();
    });
}

}  // namespace tw
