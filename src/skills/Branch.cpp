/*
 * Connects a button tap to opening one element's branch, through onTap when it is set and
 * otherwise directly through the skill tree, if there is one.
 */
#include "skills/Branch.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "skills/SkillTree.h"

namespace tw {

void Branch::start() {
    if (auto* b = gameObject().getComponent<eng::ui::Button>()) {
        // The listener holds a Ref, not this, so a click after the Branch is gone does nothing.
        eng::Ref<Branch> self(this);
        b->onClick.addListener([self] {
            if (Branch* br = self.get()) br->OnClicked();
        });
    }
}

void Branch::OnClicked() {
    if (onTap) {
        onTap(biome);
    } else if (SkillTree* tree = SkillTree::instance()) {
        tree->enableBranch(biome);
    }
}

void Branch::setVisible(bool visible) {
    if (gameObject().activeSelf() != visible) gameObject().setActive(visible);
}

bool Branch::isVisible() const { return gameObject().activeSelf(); }

}  // namespace tw
