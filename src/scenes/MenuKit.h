// Pieces every menu screen shares: its canvas over the menus' backdrop, a title with a back
// button, and buttons that click.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/UiKit.h"

#include <functional>
#include <string>

namespace tw::menukit {

// The screen's canvas with the menus' backdrop filling it.
eng::ui::Canvas& screenCanvas(const std::string& name);
// The title at the top of a screen, with a back button to its left when onBack is given (Escape
// presses it).
eng::ui::Text& header(eng::GameObject& root, const std::string& title, std::function<void()> onBack);
// A UI-kit button that also plays the click sound.
eng::ui::Button& button(eng::GameObject& parent, const std::string& name, const std::string& label, uikit::ButtonStyle style,
                        eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size, std::function<void()> onClick = {});

}  // namespace tw::menukit
