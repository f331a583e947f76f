// The match screen's UI: the read-outs along the top and along the strip under the death line,
// the pause button and the pause menu. The win and lose panels are built by MatchEndPanels.
#pragma once

#include "engine/Object.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw::scenes {

struct GameHud {
    eng::ui::Text* scoreText = nullptr;
    eng::ui::Text* timeText = nullptr;
    eng::ui::Text* comboText = nullptr;
    eng::ui::Text* essenceText = nullptr;
    eng::ui::Text* livesText = nullptr;
    // The heart before the lives count.
    eng::ui::Image* livesHeart = nullptr;
    eng::GameObject* pauseButton = nullptr;
    eng::GameObject* pauseMenu = nullptr;
    // The canvas's root, where more of the HUD (the skill icons) goes.
    eng::GameObject* canvasRoot = nullptr;
};

// Builds the canvas; its buttons call the live match controller.
GameHud buildGameHud();

}  // namespace tw::scenes
