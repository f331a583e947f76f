/*
 * Paints the edited paddle's two biome slots and switches the area below them between the biome
 * selection, a row's skills and a filler. The clicks bound in start swap panels, move the blinking
 * and set isDirty; update then calls redraw, which repaints from the PaddleSelection. There,
 * branches fill the slots in list order, bought skills open rows and equipped skills supply the
 * icons. The biome and chosen flag in each slot are rebuilt by each redraw, and the click handlers
 * read them in between.
 */
#include "selection/BiomePath.h"

#include "core/Colors.h"
#include "core/SkillDataList.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "profile/PaddleSelector.h"
#include "skills/SkillBar.h"
#include "skills/SkillTree.h"

#include <string>

namespace tw {

namespace {
// The row button's marker: its one child image.
eng::ui::Image* markerOf(eng::ui::Button& row) {
    // Takes the first child and gives null when the row has no child, so callers test the result.
    const auto& children = row.transform().children();
    return children.empty() ? nullptr : children.front()->gameObject().getComponent<eng::ui::Image>();
}

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
    if (eng::GameObject* o = g.get()) o->setActive(on);
}

bool isOpen(const eng::Ref<eng::GameObject>& g) {
    const eng::GameObject* o = g.get();
    return o && o->activeSelf();
}
}  // namespace

// Tries the catalogue set on this object, then the running skill tree's, then the shipped one, so
// it can return a reference even with no tree.
const SkillDataList& BiomePath::catalogue() const {
    if (skillDataList) return *skillDataList;
    if (const SkillTree* tree = SkillTree::instance()) return tree->catalogue();
    return SkillDataList::shipped();
}

void BiomePath::start() {
    // The listeners keep Refs and resolve them at click time; if the path or the row is gone by
    // then, the click does nothing.
    eng::Ref<BiomePath> self(this);
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        for (const eng::Ref<eng::ui::Button>& r : s.rows) {
            eng::ui::Button* row = r.get();
            if (!row) continue;
            eng::Ref<eng::ui::Button> rowRef(row);
            row->onClick.addListener([self, rowRef] {
                BiomePath* p = self.get();
                eng::ui::Button* b = rowRef.get();
                if (!p || !b) return;
                p->onRowButtonClicked(*b);
                // The animator is searched for from the row downwards and its own object is handed
                // over, because blink looks for an Animator just on the object it is given.
                eng::Animator* a = b->gameObject().getComponentInChildren<eng::Animator>(true);
                p->blink(a ? &a->gameObject() : nullptr);
            });
        }
        if (eng::ui::Button* b = s.image.get()) {
            b->onClick.addListener([self, i] {
                if (BiomePath* p = self.get()) p->slotClicked(i);
            });
        }
    }
    // This also sets isDirty, so the first update paints the slots.
    hideAll();
}

void BiomePath::slotClicked(size_t i) {
    // A chosen slot cannot change: it tells so instead of opening the selection.
    if (slots[i].chosen) {
        if (SkillTree* tree = SkillTree::instance()) tree->showBiomeInfoPanel();
        return;
    }
    biomeButtonClicked();
    eng::ui::Image* frame = slots[i].frame.get();
    blink(frame ? &frame->gameObject() : nullptr);
}

void BiomePath::update() {
    PaddleSelection* sel = paddleSelection.get();
    if (isDirty || (sel && sel->updatedId)) redraw();
}

void BiomePath::redraw() {
    // The steps below only fill slots, open rows and set icons; none of them closes anything.
    // Without this wipe, the previous paddle's rows and icons would stay visible.
    resetImages();
    PaddleSelection* sel = paddleSelection.get();
    if (sel && sel->updatedId) {
        // Another paddle starts on the filler with nothing blinking. This has to precede
        // checkArrowState, which looks at the open panels, and updatedId is lowered so that the
        // next update does not close the panels again.
        hideAll();
        blink(nullptr);
        sel->updatedId = false;
    }
    checkArrowState();
    if (!sel) {
        isDirty = false;
        return;
    }
    const std::vector<BiomeType>& branches = sel->getBranchesPurchased();
    // Bounded by both lists: with one branch bought, slot 1 is filled and slot 2 stays as
    // resetImages left it.
    for (size_t i = 0; i < slots.size() && i < branches.size(); ++i) showSlot(slots[i], branches[i]);

    // A bought skill of row 1 or 2 opens the row after it in its biome's slot.
    for (PowerUps p : sel->getSkillAvailable()) {
        const Skill* s = catalogue().getSkillData(p);
        if (!s) {
            eng::log::warning("powerup: {}", enumName(p));
            continue;
        }
        for (Slot& slot : slots) {
            if (slot.chosen && s->biome == slot.biome) {
                // A row-1 skill opens row 2 and a row-2 skill opens row 3; a row-3 skill has no
                // row after it. Several skills of one row open the same row again, which changes
                // nothing.
                if (s->Row == 1 || s->Row == 2) openRow(slot, s->Row + 1);
                break;
            }
        }
    }
    // An equipped skill shows on its row.
    for (PowerUps p : sel->getRuneIds()) {
        const Skill* s = catalogue().getSkillData(p);
        // Row minus one becomes an array index below, so a value outside 1 to 3 is dropped here.
        if (!s || s->Row < 1 || s->Row > 3) continue;
        for (Slot& slot : slots) {
            if (slot.chosen && s->biome == slot.biome) {
                if (eng::ui::Button* row = slot.rows[static_cast<size_t>(s->Row - 1)].get()) {
                    if (auto* image = row->gameObject().getComponent<eng::ui::Image>()) {
                        // Just the sprite changes. The colour decides whether it is seen, and
                        // openRow sets that, so a skill equipped in a closed row stays invisible.
                        image->sprite = s->icon.empty() ? placeholderSkill : eng::Sprite::load(s->icon);
                    }
                }
                break;
            }
        }
    }
    // Lowered at the end because hideAll raises it on the way; clearing it earlier would cause one
    // more redraw.
    isDirty = false;
}

void BiomePath::showSlot(Slot& s, BiomeType biome) {
    s.biome = biome;
    s.chosen = true;
    if (eng::ui::Button* b = s.image.get()) {
        if (auto* img = b->gameObject().getComponent<eng::ui::Image>()) img->sprite = getBiomeSpriteFrom(biome);
        b->setInteractable(true);
    }
    openRow(s, 1);
    if (eng::ui::Image* e = s.essence.get()) {
        e->gameObject().setActive(true);
        if (const SkillTree* tree = SkillTree::instance()) e->sprite = tree->icons.getIconFrom(biome);
        const MasterPlayerData* profile = MasterPlayerData::instance();
        if (auto* t = e->gameObject().getComponentInChildren<eng::ui::Text>(true)) {
            // With no profile the amount reads 0.
            t->setText(std::to_string(profile ? profile->getEssence(biome) : 0));
        }
    }
}

// Reverses for one row what resetImages did: the clear colours become visible and the button
// tappable. Rows count from 1, so row 3 is index 2, and other numbers are ignored.
void BiomePath::openRow(Slot& s, int row) {
    if (row < 1 || row > 3) return;
    const auto i = static_cast<size_t>(row - 1);
    if (eng::ui::Button* b = s.rows[i].get()) {
        if (auto* img = b->gameObject().getComponent<eng::ui::Image>()) img->color = eng::Color::white();
        if (eng::ui::Image* m = markerOf(*b)) m->color = eng::Color::white();
        b->setInteractable(true);
    }
    if (eng::ui::Image* c = s.spacers[i].get()) c->color = Colors::WoodBrown;
}

void BiomePath::resetImages() {
    for (Slot& s : slots) {
        s.chosen = false;
        s.biome = BiomeType::Default;
        if (eng::ui::Button* b = s.image.get()) {
            if (auto* img = b->gameObject().getComponent<eng::ui::Image>()) img->sprite = placeholder;
            // An empty slot must stay tappable, since that tap opens the biome selection; its rows
            // are locked instead.
            b->setInteractable(true);
        }
        for (const auto& r : s.rows) {
            eng::ui::Button* b = r.get();
            if (!b) continue;
            if (auto* img = b->gameObject().getComponent<eng::ui::Image>()) {
                img->sprite = placeholderSkill;
                img->color = eng::Color::clear();
            }
            if (eng::ui::Image* m = markerOf(*b)) m->color = eng::Color::clear();
            b->setInteractable(false);
        }
        for (const auto& c : s.spacers) {
            if (eng::ui::Image* img = c.get()) img->color = eng::Color::clear();
        }
        if (eng::ui::Image* e = s.essence.get()) e->gameObject().setActive(false);
    }
}

eng::Sprite BiomePath::getBiomeSpriteFrom(BiomeType biome) const {
    // The enumerator's value is the index into biomePictures, so anything but an element biome has
    // to be turned away first.
    if (!PlayerData::isElementBiome(biome)) return placeholder;
    return biomePictures[static_cast<size_t>(biome)];
}

void BiomePath::biomeButtonClicked() {
    setActive(ThreeSkills, false);
    setActive(spacer, false);
    setActive(biomeSelect, true);
    isDirty = true;
}

void BiomePath::showRows() {
    setActive(ThreeSkills, true);
    setActive(biomeSelect, false);
    setActive(spacer, false);
    isDirty = true;
}

void BiomePath::hideAll() {
    setActive(spacer, true);
    setActive(ThreeSkills, false);
    setActive(biomeSelect, false);
    isDirty = true;
}

void BiomePath::onRowButtonClicked(const eng::ui::Button& button) {
    showRows();
    for (const Slot& s : slots) {
        for (size_t r = 0; r < s.rows.size(); ++r) {
            if (s.rows[r].get() != &button) continue;
            // The skill bars count rows from 1: the button at index 0 asks for row 1. The biome is
            // the one the last redraw stored in the slot.
            if (SkillBars* bars = SkillBars::instance()) bars->changeSkillBiomeRow(s.biome, static_cast<int>(r) + 1);
        }
    }
    isDirty = true;
}

void BiomePath::blink(eng::GameObject* target) {
    // The old element is switched off before the new one is switched on, so tapping the same
    // element twice leaves it blinking.
    if (eng::GameObject* prev = prevBlinkingObject.get()) {
        if (auto* a = prev->getComponent<eng::Animator>()) a->setBool("blinkOn", false);
    }
    if (target) {
        if (auto* a = target->getComponent<eng::Animator>()) a->setBool("blinkOn", true);
    }
    prevBlinkingObject = target;
}

void BiomePath::hideArrows() {
    for (const auto& a : arrows) setActive(a, false);
}

void BiomePath::checkArrowState() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    const PaddleSelection* sel = paddleSelection.get();
    const bool noBranch = !sel || sel->getBranchesPurchased().empty();
    // The first match wins. Owning more than one paddle ends the tutorial arrows; without a branch
    // they point to the slot, or into the selection once it is open; with a branch but no bought
    // skill they point to a row, or to a skill once the three are shown.
    if (profile && profile->getPaddles().size() > 1) {
        arrowState = ArrowState::none;
    } else if (noBranch && isOpen(biomeSelect)) {
        arrowState = ArrowState::fireBiome;
    } else if (noBranch) {
        arrowState = ArrowState::biome;
    } else if (sel && !sel->getSkillAvailable().empty()) {
        arrowState = ArrowState::none;
    } else if (isOpen(ThreeSkills)) {
        arrowState = ArrowState::fireblast;
    } else {
        arrowState = ArrowState::skill;
    }
    hideArrows();
    // The state is the index into the four arrows, and none is 4, one past the end, so it must not
    // get here.
    if (arrowState != ArrowState::none) setActive(arrows[static_cast<size_t>(arrowState)], true);
    if (arrowState != prevArrowState) isDirty = true;
    prevArrowState = arrowState;
}

}  // namespace tw
