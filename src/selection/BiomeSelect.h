// The skill tree's biome selection: six biome buttons that give the paddle being edited its two
// biomes, one after the other, for good. A biome the paddle has shows the decorated frame and
// cannot be tapped again; once both are chosen no button can be tapped. A tap first asks
// (BiomeConfirmation says what it means); the answer applies the biome. BiomeInfoPopUp tells that
// no further biome fits, and closes at the next touch.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

#include <array>
#include <string>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace eng

namespace tw {

class BiomeConfirmation;
class PaddleSelection;

class BiomeSelect : public eng::Behaviour {
public:
    // ---- Scene settings
    // One button per element, in BiomeType order (fire, earth, water, growth, poison, shadow);
    // each has a child named "Frame" holding an image.
    std::array<eng::Ref<eng::ui::Button>, 6> buttons;
    // The frame of a biome that can still be chosen, and of one the paddle has.
    eng::Sprite basicFrameSprite;
    eng::Sprite decorFrameSprite;
    eng::Ref<PaddleSelection> paddleSelection;
    // The question asked before a biome is applied, and its label; without a panel a tap applies
    // the biome at once.
    eng::Ref<eng::GameObject> confirmationPanel;
    eng::Ref<BiomeConfirmation> confirmation;

    // ---- State
    // The biome the open question is about.
    BiomeType pending = BiomeType::Default;

    // Gives the buttons their biomes.
    void start() override;
    // Redraws the frames and what can be tapped from the edited paddle.
    void update() override;

    void addButtonListener(eng::ui::Button& button, BiomeType biome);
    // Every frame basic and every button tappable.
    void resetImages();
    // The biome's frame decorated and its button untappable; nothing for a non-element biome.
    void applyDecorFrame(BiomeType biome);
    void switchFrameToBasic(eng::ui::Image& frame);
    void switchFrameToDecor(eng::ui::Image& frame);
    // A button's tap: asks first when there is a confirmation panel, else applies the biome.
    void biomeTapped(BiomeType biome);
    // Applies the biome (SkillTree::enableBranch) and lets the biome path below this panel's
    // parent redraw.
    void chooseBiome(BiomeType biome);
    // The question's answers.
    void confirmPending();
    void cancelPending();
    eng::ui::Button* buttonOf(BiomeType biome) const;

private:
    static eng::ui::Image* frameOf(eng::ui::Button& button);
};

class BiomeConfirmation : public eng::Behaviour {
public:
    // The biome's name, as its enumerator reads.
    std::string biomeTypeText;

    void SetBiomeType(BiomeType biome);
    // Writes the sentence each time the label is shown.
    void onEnable() override;

private:
    void refresh();
};

class BiomeInfoPopUp : public eng::Behaviour {
public:
    // A touch that has just begun, anywhere, closes the pop-up.
    void update() override;
};

}  // namespace tw
