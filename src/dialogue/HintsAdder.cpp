/*
 * Copies the entry template once per seen hint and writes that hint's text into it; without a
 * profile or template the list stays empty, and a second call would add everything again.
 */
#include "dialogue/HintsAdder.h"

#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"

namespace tw {

void HintsAdder::populateHints() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile || !entryTemplate) return;
    for (HintIds id : profile->GetPlayerData().seenHints) {
        eng::GameObject* entry = eng::instantiate(entryTemplate, &gameObject());
        if (!entry) continue;
        if (auto* text = entry->getComponentInChildren<eng::ui::Text>(true)) text->setText(Hints::getHintFrom(id));
    }
}

}  // namespace tw
