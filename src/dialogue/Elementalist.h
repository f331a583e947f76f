// The guide, the Elementalist, speaking over the current screen: a dark veil, her portrait, a text
// box revealed letter by letter and a continue button. Screens queue lines (said as soon as the
// layer is free, several in a row as one conversation) or, from a routine, say one now and wait
// until the player has dismissed the layer. A tap during the reveal shows the whole line; the
// next tap goes on. One guide is live at a time (instance()); each screen that uses her builds
// her layer (buildElementalistLayer).
#pragma once

#include "core/ConvoIds.h"
#include "core/HintIds.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

// The guide's five expression pictures.
struct ElementalistEmotion {
    eng::Sprite sad, angry, happy, basic, alarmed;
};

// One queued line. The queue carries text only: the emotion given is not kept.
struct ElementalistDialog {
    std::string text;
    eng::Sprite emotion;
    ElementalistDialog(std::string t, eng::Sprite) : text(std::move(t)) {}
};

class Elementalist : public eng::Singleton<Elementalist> {
public:
    // Seconds between two letters of the reveal (game time).
    static constexpr float kLetterInterval = 0.03f;
    static constexpr float kButtonFade = 0.3f;

    // ---- Scene settings
    eng::Ref<eng::ui::Text> convoText;
    eng::Ref<eng::GameObject> convoBackground;
    eng::Ref<eng::ui::Image> girlImage;
    eng::Ref<eng::ui::Image> dark;
    eng::Ref<eng::ui::Button> ContinueButton;
    ElementalistEmotion emotions;

    // ---- State
    bool isShowing = false;
    bool textRunning = false;
    bool touchToContinue = false;
    bool finishText = false;
    eng::Coroutine runningText;
    eng::Sprite currentEmotion;
    std::deque<ElementalistDialog> dialogs;
    float darkFinal = 0.5f;
    float darkOff = 0.f;
    eng::Color hiddenColor{1.f, 1.f, 1.f, 0.f};
    eng::Color shownColor{1.f, 1.f, 1.f, 1.f};
    eng::Vector2 girlOffPos{-190.f, 700.f};
    eng::Vector2 convoOffPos{500.f, -150.f};

    void awake() override;
    void update() override;

    // Queues a line; it is said when the layer is free.
    void sayEasyHappy(const std::string& text);
    // Queues the hint or conversation on the live guide unless the profile has seen it, and
    // marks it seen at once. True when it had been seen (nothing queued). With no guide live
    // nothing is queued or marked, so the line is still said once a guide exists.
    static bool sayEasyHappyIfAvailable(HintIds hint);
    static bool sayEasyHappyIfAvailable(ConvoIds convo);
    // Waits until the layer is free, says the line and waits until the layer has closed again.
    eng::Routine trySayNow(std::string text, eng::Sprite emotion);
    // Says one line (opening the layer if needed) and runs until the layer closes.
    eng::Routine say(std::string text, eng::Sprite emotion);
    // Says the first queued line (the queue must not be empty).
    void trySayNext();
    // The touch rule: completes the reveal, or asks to go on (a tap while the layer opens completes the text; one while it closes is ignored).
    void walkthroughTouches();
    // Parks the portrait and the box at their off positions.
    void hide();
    bool getIsShowing() const { return isShowing; }
    // Her text is all out and she waits for a tap (nothing of hers moves).
    bool waitingForTap() const { return isShowing && !textRunning && !opening_ && !closing_; }

    eng::Routine changeText(std::string text);
    eng::Routine gradualText(std::string text, float interval);
    eng::Routine showGirlAndText();
    eng::Routine hideGirlAndText();

private:
    void setBodyColor(eng::Color c);
    void setVeilAlpha(float a);
    float veilAlpha() const;
    void setCanvasInput(bool on);
    void showContinueButton();
    void hideContinueButton();

    std::vector<eng::Touch> curTouches;
    // The opening or the closing fade is running.
    bool opening_ = false;
    bool closing_ = false;
};

// Builds the guide's layer (its own canvas above the screen's UI) under parent, or at the top of
// the scene being built; returns the guide.
Elementalist& buildElementalistLayer(eng::GameObject* parent = nullptr);

}  // namespace tw
