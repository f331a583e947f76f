#include "shell/BackKey.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/MasterManager.h"

#include <algorithm>
#include <vector>

namespace tw {

BackKey& BackKey::pressing(eng::GameObject& on, eng::ui::Button& button) {
    auto& key = on.addComponent<BackKey>();
    eng::Ref<eng::ui::Button> ref(button);
    key.onBack = [ref] {
        eng::ui::Button* b = ref.get();
        if (!b || !b->isActiveAndEnabled() || !b->isInteractable()) return false;
        const auto* rt = b->gameObject().getComponent<eng::ui::RectTransform>();
        // Covered, a tap would not reach it either.
        eng::GameObject* top = rt ? eng::ui::EventSystem::get().raycast(rt->screenCenter()) : nullptr;
        for (eng::Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) {
            if (&t->gameObject() == &b->gameObject()) {
                b->press();
                return true;
            }
        }
        return false;
    };
    return key;
}

BackKey& BackKey::closing(eng::GameObject& panel) {
    auto& key = panel.addComponent<BackKey>();
    eng::Ref<eng::GameObject> ref(panel);
    key.onBack = [ref] {
        eng::GameObject* p = ref.get();
        if (!p || !p->activeInHierarchy()) return false;
        p->setActive(false);
        return true;
    };
    return key;
}

void BackKey::onEnable() { enabledFrame_ = eng::time().frameCount(); }

void BackKey::update() {
    eng::Input& input = eng::Input::get();
    if (!input.keyPressed(eng::Key::Escape)) return;
    // The first one to see the press asks them all.
    input.consumePress(eng::Key::Escape);
    if (const MasterManager* m = MasterManager::instance(); m && m->isLoading) return;
    std::vector<BackKey*> keys;
    eng::engine().findObjectsOfType(keys);
    // Switched on last first; of those switched on in the same frame, the one made last.
    std::reverse(keys.begin(), keys.end());
    std::stable_sort(keys.begin(), keys.end(), [](const BackKey* a, const BackKey* b) { return a->enabledFrame_ > b->enabledFrame_; });
    std::vector<eng::Ref<BackKey>> order(keys.begin(), keys.end());
    for (const eng::Ref<BackKey>& k : order) {
        // An earlier action may have closed or destroyed the later ones.
        if (BackKey* live = k.get(); live && live->isActiveAndEnabled() && live->onBack && live->onBack()) return;
    }
}

}  // namespace tw
