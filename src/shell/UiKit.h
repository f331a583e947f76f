// The game's look for the engine's UI widgets: one-line builders for canvases, panels, texts,
// buttons, toggles, sliders and scroll views drawn with the art in data/art/ui, so every screen
// looks like the same game. Positions and sizes are canvas units (1080 x 1920 reference), y up;
// an anchor is where in the parent the element hangs from (0,0 bottom-left, 1,1 top-right) and
// the element's pivot is put at the same place unless given.
//
//   auto& c = uikit::canvas("Menu");
//   uikit::panel(c.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {900, 1100});
//   uikit::text(c.gameObject(), "Title", "Tarnwick", 96, {0.5f, 1}, {0, -160}, {1000, 140});
//   uikit::button(c.gameObject(), "Play", "Play", uikit::ButtonStyle::Green, {0.5f, 0.5f}, {0, 0},
//                 {520, 150}, [] { ... });
#pragma once

#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

namespace eng {
class GameObject;
}

namespace tw::uikit {

using eng::Vector2;

// Text colours of the game.
inline constexpr eng::Color kInk{0.24f, 0.15f, 0.07f, 1.f};      // on parchment
inline constexpr eng::Color kCream{1.f, 0.97f, 0.9f, 1.f};       // on buttons and dark panels
inline constexpr eng::Color kGold{1.f, 0.84f, 0.42f, 1.f};       // titles

enum class ButtonStyle { Green, Blue, Red, Wood, Grey, Round };
enum class PanelStyle { Parchment, Dark, Frame, FrameDecor, TextBox };
// The guide's five expressions.
enum class GuideEmotion { Sad, Angry, Happy, Basic, Alarmed };

// A screen canvas that takes input, at a sorting order.
eng::ui::Canvas& canvas(const std::string& name, int sortingOrder = 0, eng::GameObject* parent = nullptr);
// An empty element. pivot < 0 takes the anchor as pivot.
eng::ui::RectTransform& rect(eng::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                             Vector2 pivot = {-1.f, -1.f});
// An element filling its parent, inset on every side.
eng::ui::RectTransform& fill(eng::GameObject& parent, const std::string& name, float inset = 0.f);
// A picture (the name under data/art, like "ui/frame"); an empty name gives a plain colour box.
eng::ui::Image& image(eng::GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                      Vector2 pos, Vector2 size, eng::Color color = eng::Color::white());
// A nine-sliced panel.
eng::ui::Image& panel(eng::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                      PanelStyle style = PanelStyle::Parchment);
// A text; bold titles get a soft shadow.
eng::ui::Text& text(eng::GameObject& parent, const std::string& name, const std::string& s, int fontSize, Vector2 anchor,
                    Vector2 pos, Vector2 size, eng::Color color = kInk, bool bold = false,
                    eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter);
// A button with a label (its child "Text"), calling onClick when tapped.
eng::ui::Button& button(eng::GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style,
                        Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick = {});
// Makes the element a column that stacks its children from the top, centred, and fits their
// height: a child switched off leaves no hole, and the element shrinks around the rest.
eng::ui::VerticalLayoutGroup& fitColumn(eng::GameObject& element, float paddingTop, float paddingBottom, float spacing);
// Shows the button grey and faded while it cannot be used (a price the coins do not cover, a
// video not ready): the grey skin instead of its colour, label and all at kDisabledAlpha, so it
// never looks live.
inline constexpr float kDisabledAlpha = 0.6f;
void greyWhenDisabled(eng::ui::Button& b);
// A check box with a label to its right, optionally in a group.
eng::ui::Toggle& toggle(eng::GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                        Vector2 pos, eng::ui::ToggleGroup* group = nullptr);
// A horizontal slider, 0 to 1.
eng::ui::Slider& slider(eng::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, float width);
// A scroll view with a masked viewport; put rows under the returned view's content.
eng::ui::ScrollRect& scrollView(eng::GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                                bool horizontal);
// The guide's portrait picture for an expression, and an image showing it.
eng::Sprite guideSprite(GuideEmotion e);
eng::ui::Image& portrait(eng::GameObject& parent, const std::string& name, GuideEmotion e, Vector2 anchor, Vector2 pos,
                         float height);

}  // namespace tw::uikit
