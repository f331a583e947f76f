// The skill tree screen's pieces, built by buildSkillTreeScreen: the biome path, the biome
// selection, the three skill bars, the filler with the player's essence, the modal panels and the
// small animations (the blink of the last tapped element, the bobbing tutorial arrows).
#pragma once

#include "engine/Math.h"
#include "engine/render/Animator.h"

#include <memory>
#include <string>

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {
class BiomePath;
class BiomeSelect;
class PaddleSelection;
class SkillBars;
class SkillTree;
}  // namespace tw

namespace tw::scenes::skilltree {

// The canvas units the pieces are laid out in.
inline constexpr float kWidth = 1080.f;
// The lower area under the path: the filler, the biome selection or the row's skills.
inline constexpr float kLowerTop = -600.f;

// The animator bool "blinkOn" makes its object pulse (scale and alpha) until it is cleared.
std::shared_ptr<const eng::AnimatorController> blinkController();
// A tutorial arrow pointing along its rotation (0: down), bobbing towards what it points at.
eng::GameObject& arrow(eng::GameObject& parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                       float rotation);
// A full-screen veil that takes every touch, with a parchment card in the middle.
eng::ui::Image& modal(eng::GameObject& parent, const std::string& name, eng::Vector2 cardSize);
// A card's title and body text, from the card's top.
eng::ui::Text& cardTitle(eng::GameObject& card, const std::string& title, float y = -70.f);
eng::ui::Text& cardText(eng::GameObject& card, const std::string& name, const std::string& text, float y, float height,
                        int fontSize = 42);

// The path of two slots and their rows, at the top of parent; its arrows for an empty slot and an
// unbought row are made here, the other two by the panels they point into.
BiomePath& buildPath(eng::GameObject& parent, PaddleSelection& selection);
// The filler shown when neither lower panel is open; it holds the tree's essence count.
eng::GameObject& buildSpacer(eng::GameObject& parent, SkillTree& tree);
// The six biome buttons with their Branch controls and the confirmation question (on root, over
// everything).
BiomeSelect& buildBiomeSelect(eng::GameObject& parent, eng::GameObject& root, PaddleSelection& selection, BiomePath& path,
                              SkillTree& tree);
// The heading and the three bars.
SkillBars& buildSkillBars(eng::GameObject& parent, PaddleSelection& selection, BiomePath& path);

}  // namespace tw::scenes::skilltree
