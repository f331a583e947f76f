// The master scene's manager: the only piece that loads and unloads screens. A screen asks it to
// switch with SwitchSceneTo(name, bag); the bag (a shared GenericDictionary) stays here as
// `message` for the next screen to read and amend. A switch covers the screen, unloads the old
// screen, loads the new one, lets the level-select icon fade, uncovers, then records the names.
// Requests made while a switch runs are dropped, with their bag.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "shell/GenericDictionary.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace tw {

class TransitionOverlay;

class MasterManager : public eng::Singleton<MasterManager> {
public:
    // The master scene's camera; null when no master scene is loaded (a screen opened by itself).
    // Each engine has its own.
    static inline eng::EngineRef<eng::Camera> masterCamera;

    // ---- State
    // The screen shown before the current one; empty until the second switch completes.
    std::string previousScene;
    // The screen shown now; empty until the first switch completes.
    std::string currentScene;
    // The bag of the last accepted request, or none.
    MessageBag message;
    // True from the first step of a switch to its last.
    bool isLoading = false;
    // The level icon the level select leaves on the master canvas; faded and removed once the
    // match has loaded.
    eng::Ref<eng::GameObject> transitionIconObject;

    // ---- Scene settings
    // The transition cover; without one (or with it switched off) switches are instant.
    eng::Ref<TransitionOverlay> transitionAnim;
    // Overlays that must outlive a screen are placed under this object.
    eng::Ref<eng::GameObject> masterCanvas;
    // Test overrides, run at the end of every switch. testFont names a font of data/fonts.
    std::string testFont;
    bool overrideFont = false;
    eng::Sprite testSprite;
    bool overrideSprite = false;
    // The rewarded-video service's settings.
    std::string gameId;
    bool testMode = true;
    // The first screen and its bag (the play command starts a match directly with --level).
    std::string startScene = "MainMenu";
    MessageBag startMessage;
    // Called once at start-up with gameId and testMode to set up the rewarded-video service.
    std::function<void(const std::string& gameId, bool testMode)> initialiseAdvertising;
    // Does one piece of the named screen's preparation (art it would otherwise make in its first
    // frame); false once nothing is left. Called a frame at a time while the cover comes down.
    std::function<bool(const std::string& sceneName)> prepareStep;

    void awake() override;
    void start() override;

    // ---- Screen flow
    // Asks for a switch to the named screen with no bag.
    void SwitchSceneTo(const std::string& sceneName) { SwitchSceneTo(sceneName, nullptr); }
    // Asks for a switch handing over the bag (or none); ignored while a switch is under way and
    // for a name no screen has (that one is logged).
    void SwitchSceneTo(const std::string& sceneName, MessageBag message);
    // Switches to the previous screen with no bag; warns when there is none.
    void Back();
    // The current bag, or none.
    const MessageBag& getMessage() const { return message; }
    // True for the menu screens: "MainMenu", "Settings", "Shop", "SkillTree", "LevelSelect", "Hints".
    static bool isMenu(std::string_view sceneName);

    // ---- Test overrides
    // Every loaded text, shown or not, takes testFont, but for the titles (objects named "Title").
    void replaceFont();
    // Every loaded sprite renderer takes testSprite.
    void replaceSprite();

    // ---- The switch and its parts (routines)
    eng::Routine switchToNextSceneTry2(std::string sceneName);
    eng::Routine playStartTransition();
    eng::Routine playEndTransition();
    eng::Routine loadNextScene2(std::string sceneName);
    eng::Routine unloadCurrentScene();

private:
    bool transitionUsable() const;
    eng::Routine prepareWhileCovering(std::string sceneName);
    eng::Routine fadeAndRemoveIcon();
};

}  // namespace tw
