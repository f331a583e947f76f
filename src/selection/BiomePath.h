// The skill tree's biome path: the paddle being edited as two biome slots, each followed by its
// three branch rows joined by connectors. A slot shows its biome once chosen, with the player's
// essence of it; row 1 opens with the biome, row 2 once a row-1 skill of it is bought, row 3 once
// a row-2 one is; an open row shows the icon of its equipped skill. Tapping an empty slot opens
// the biome selection, a chosen one the biome pop-up, an open row its three skills. Tutorial
// arrows point a new player at the next step, and the last tapped element blinks (the animator
// bool "blinkOn"). The path is redrawn from the profile only when marked dirty or when another
// paddle is selected.
#pragma once

#include "core/DataTypes.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "skills/SkillTreePath.h"

#include <array>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace eng

namespace tw {

class PaddleSelection;
class SkillDataList;

class BiomePath : public SkillTreePath {
public:
    enum class ArrowState : int32_t { biome = 0, skill = 1, fireBiome = 2, fireblast = 3, none = 4 };

    // One biome slot and its rows (slot 1: biome1Image, biome1Frame, b1skill1-3, b1spacer1-3,
    // biome1Essence, biome1).
    struct Slot {
        // The slot's picture, tappable.
        eng::Ref<eng::ui::Button> image;
        // Its frame, which can blink.
        eng::Ref<eng::ui::Image> frame;
        // Rows 1 to 3: a button whose image shows the equipped skill, with one child image, the
        // row's marker.
        std::array<eng::Ref<eng::ui::Button>, 3> rows;
        // The connector leading to each row.
        std::array<eng::Ref<eng::ui::Image>, 3> spacers;
        // The biome's essence icon, with a text child showing the player's essence of it.
        eng::Ref<eng::ui::Image> essence;
        // The slot's biome, once chosen.
        BiomeType biome = BiomeType::Default;
        bool chosen = false;
    };

    // ---- Scene settings
    std::array<Slot, 2> slots;
    // The biome pictures, in BiomeType order; an empty slot and an empty row.
    std::array<eng::Sprite, 6> biomePictures;
    eng::Sprite placeholder;
    eng::Sprite placeholderSkill;
    // The biome selection, the row's three skills, and the filler shown when neither is open.
    eng::Ref<eng::GameObject> biomeSelect;
    eng::Ref<eng::GameObject> ThreeSkills;
    eng::Ref<eng::GameObject> spacer;
    eng::Ref<PaddleSelection> paddleSelection;
    // The tutorial arrows by state: biomeArrow, skillArrow, FireBiomeArrow, fireBlastArrow.
    std::array<eng::Ref<eng::GameObject>, 4> arrows;
    // The catalogue; the skill tree's (or the shipped one) when not set.
    const SkillDataList* skillDataList = nullptr;

    // ---- State
    eng::Ref<eng::GameObject> prevBlinkingObject;
    ArrowState arrowState = ArrowState::none;
    ArrowState prevArrowState = ArrowState::none;

    // Binds the slots and rows, and opens on the filler.
    void start() override;
    // Redraws when dirty or when another paddle was selected.
    void update() override;

    eng::Sprite getBiomeSpriteFrom(BiomeType biome) const;
    // The three lower areas: the biome selection, the row's skills, or the filler.
    void biomeButtonClicked();
    void showRows();
    void hideAll();
    // Shows the button's branch row in the skill bars.
    void onRowButtonClicked(const eng::ui::Button& button);
    // Stops the blinking element and makes target (if any) blink.
    void blink(eng::GameObject* target);
    void checkArrowState();
    void hideArrows();
    // Every slot empty, every row closed and invisible, no essence shown.
    void resetImages();
    // The whole redraw from the edited paddle.
    void redraw();

private:
    const SkillDataList& catalogue() const;
    void slotClicked(size_t slot);
    void showSlot(Slot& s, BiomeType biome);
    void openRow(Slot& s, int row);
};

}  // namespace tw
