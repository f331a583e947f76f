/*
 * Lets the player give the edited paddle a biome, with a question in between when a confirmation
 * panel is set. A tap stores the biome in pending and opens the panel; confirmPending passes it to
 * chooseBiome, while cancelPending drops it. update rebuilds frames and tappability from the
 * purchased branches each time, so a choice shows up without being reported back here. The label
 * and the pop-up at the end are small behaviours of their own.
 */
#include "selection/BiomeSelect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "profile/PaddleSelector.h"
#include "shell/InputHelper.h"
#include "skills/SkillTree.h"
#include "skills/SkillTreePath.h"

namespace tw {

namespace {
// The buttons array relies on the element biomes' enumerator values being its indices, 0 to 5.
size_t indexOf(BiomeType b) { return static_cast<size_t>(b); }
}  // namespace

// ---- BiomeSelect

void BiomeSelect::start() {
    for (BiomeType b : kElementBiomes) {
        if (eng::ui::Button* button = buttons[indexOf(b)].get()) addButtonListener(*button, b);
    }
    if (eng::GameObject* g = confirmationPanel.get()) g->setActive(false);
}

void BiomeSelect::addButtonListener(eng::ui::Button& button, BiomeType biome) {
    eng::Ref<BiomeSelect> self(this);
    button.onClick.addListener([self, biome] {
        if (BiomeSelect* s = self.get()) s->biomeTapped(biome);
    });
}

eng::ui::Button* BiomeSelect::buttonOf(BiomeType biome) const {
    if (!PlayerData::isElementBiome(biome)) return nullptr;
    return buttons[indexOf(biome)].get();
}

eng::ui::Image* BiomeSelect::frameOf(eng::ui::Button& button) {
    for (eng::Transform* child : button.transform().children()) {
        // Found by name, so renaming this child in the scene leaves the button without frame
        // changes.
        if (child->gameObject().name == "Frame") return child->gameObject().getComponent<eng::ui::Image>();
    }
    return nullptr;
}

void BiomeSelect::update() {
    // Resetting comes first because it makes framed buttons tappable again; the steps after it
    // then lock the taken ones. In the other order, biomes already taken could be tapped.
    resetImages();
    const PaddleSelection* sel = paddleSelection.get();
    if (!sel) return;
    const std::vector<BiomeType>& branches = sel->getBranchesPurchased();
    if (!branches.empty()) applyDecorFrame(branches[0]);
    if (branches.size() >= 2) {
        applyDecorFrame(branches[1]);
        // With two branches the paddle is full, so the remaining buttons are locked too, though
        // they keep the basic frame.
        for (const auto& r : buttons) {
            if (eng::ui::Button* b = r.get()) b->setInteractable(false);
        }
    }
}

void BiomeSelect::resetImages() {
    for (const auto& r : buttons) {
        eng::ui::Button* b = r.get();
        if (eng::ui::Image* frame = b ? frameOf(*b) : nullptr) switchFrameToBasic(*frame);
    }
}

void BiomeSelect::applyDecorFrame(BiomeType biome) {
    eng::ui::Button* b = buttonOf(biome);
    if (eng::ui::Image* frame = b ? frameOf(*b) : nullptr) switchFrameToDecor(*frame);
}

void BiomeSelect::switchFrameToBasic(eng::ui::Image& frame) {
    frame.sprite = basicFrameSprite;
    eng::Transform* parent = frame.transform().parent();
    // The frame's parent is the button itself, so frame and tappability change together.
    if (auto* b = parent ? parent->gameObject().getComponent<eng::ui::Button>() : nullptr) b->setInteractable(true);
}

void BiomeSelect::switchFrameToDecor(eng::ui::Image& frame) {
    frame.sprite = decorFrameSprite;
    eng::Transform* parent = frame.transform().parent();
    if (auto* b = parent ? parent->gameObject().getComponent<eng::ui::Button>() : nullptr) b->setInteractable(false);
}

void BiomeSelect::biomeTapped(BiomeType biome) {
    eng::GameObject* panel = confirmationPanel.get();
    if (!panel) {
        chooseBiome(biome);
        return;
    }
    pending = biome;
    // The label gets its biome before the panel is activated, so the sentence written in onEnable
    // already names the right one.
    if (BiomeConfirmation* c = confirmation.get()) c->SetBiomeType(biome);
    panel->setActive(true);
}

void BiomeSelect::chooseBiome(BiomeType biome) {
    if (SkillTree* tree = SkillTree::instance()) tree->enableBranch(biome);
    eng::Transform* parent = transform().parent();
    // The path sits elsewhere under the same parent and redraws when marked dirty, which must
    // follow enableBranch so that it reads the new branch.
    if (auto* path = parent ? parent->gameObject().getComponentInChildren<SkillTreePath>(true) : nullptr) path->setDirty(true);
}

void BiomeSelect::confirmPending() {
    if (eng::GameObject* g = confirmationPanel.get()) g->setActive(false);
    // Copied out before pending is cleared, as the choice is applied last, with the question
    // already closed.
    const BiomeType b = pending;
    pending = BiomeType::Default;
    if (PlayerData::isElementBiome(b)) chooseBiome(b);
}

void BiomeSelect::cancelPending() {
    if (eng::GameObject* g = confirmationPanel.get()) g->setActive(false);
    pending = BiomeType::Default;
}

// ---- BiomeConfirmation

void BiomeConfirmation::SetBiomeType(BiomeType biome) {
    biomeTypeText = enumName(biome);
    // A label already on show gets no new onEnable, so it is rewritten here; a hidden one waits
    // until it is shown.
    if (isActiveAndEnabled()) refresh();
}

void BiomeConfirmation::onEnable() { refresh(); }

void BiomeConfirmation::refresh() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    // Counts the biomes still free: 2 means this is the first choice, 1 the second. Without a
    // profile it is taken as the first.
    const int n = profile ? profile->branchesAvailableOnActivePaddle() : 2;
    eng::log::info("biomes the paddle can still take: {}", n);
    if (auto* t = gameObject().getComponent<eng::ui::Text>()) {
        t->setText("This will permanently apply " + biomeTypeText + " as your " + (n == 2 ? "first" : "second") +
                   " of two biomes.");
    }
    const auto& children = transform().children();
    // The first child is shown just for the second choice.
    if (!children.empty()) children.front()->gameObject().setActive(n == 1);
}

// ---- BiomeInfoPopUp

void BiomeInfoPopUp::update() {
    if (InputHelper::firstTouchBegan()) gameObject().setActive(false);
}

}  // namespace tw
