/*
 * Runs a change of screen as one routine spread over many frames. SwitchSceneTo checks the
 * request, picks the music and starts switchToNextSceneTry2, which waits in turn for the cover,
 * the unload, the load, the icon's fade and the uncovering. isLoading is the lock: it turns
 * further requests away and keeps the preparation beside the cover going. The names are recorded
 * near the end, so unloadCurrentScene still finds the old screen in currentScene.
 */
#include "shell/MasterManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "shell/MasterMusic.h"
#include "shell/TransitionOverlay.h"

#include <array>
#include <vector>

namespace tw {

namespace {
constexpr float kIconHold = 0.5f;
// A new screen's first frames lay out its text and make the copies of its pictures; under the
// whole cover they draw nothing, so that work does not fall on the frames that fade it in.
constexpr int kFramesUnderCover = 2;
constexpr float kIconFade = 0.5f;
}  // namespace

void MasterManager::awake() {
    if (!claimInstance()) return;
    eng::time().setTargetFrameRate(60);
    if (initialiseAdvertising) initialiseAdvertising(gameId, testMode);
}

void MasterManager::start() {
    // A manager whose claim failed must not start a switch of its own.
    if (instance() != this || startScene.empty()) return;
    SwitchSceneTo(startScene, startMessage);
    // An accepted switch holds the bag in message; this share is dropped so the bag does not
    // outlive its turn there.
    startMessage.reset();
}

// Chooses both the music and the drawing mode. A menu left out of this list would be drawn
// continuously like a match, and its music would be looked up from a bag it may not have.
bool MasterManager::isMenu(std::string_view sceneName) {
    static constexpr std::array<std::string_view, 6> menus = {"MainMenu", "Settings", "Shop", "SkillTree", "LevelSelect", "Hints"};
    for (std::string_view m : menus) {
        if (m == sceneName) return true;
    }
    return false;
}

void MasterManager::SwitchSceneTo(const std::string& sceneName, MessageBag msg) {
    if (isLoading) return;
    if (!eng::engine().hasScene(sceneName)) {
        eng::log::error("There is no screen named '{}'; the switch is ignored", sceneName);
        return;
    }
    // Game time runs again before the music is told: a stopped clock would carry over into the
    // next screen and stall the music's fade, which waits in game seconds.
    eng::time().setTimeScale(1.f);
    // Must come before the move below, which empties msg.
    if (MasterMusic* music = MasterMusic::instance()) music->switchMusic(sceneName, msg);
    startCoroutine(switchToNextSceneTry2(sceneName));
    message = std::move(msg);
}

void MasterManager::Back() {
    if (previousScene.empty()) {
        eng::log::warning("No previous scene to return to");
        return;
    }
    SwitchSceneTo(previousScene, nullptr);
}

bool MasterManager::transitionUsable() const {
    TransitionOverlay* t = transitionAnim.get();
    return t && t->isActiveAndEnabled();
}

// The name is taken by value because the routine outlives the call. Back passes previousScene
// itself, which is overwritten below before sceneName is copied into currentScene; a reference
// would then record the wrong screen.
eng::Routine MasterManager::switchToNextSceneTry2(std::string sceneName) {
    isLoading = true;
    if (transitionUsable()) {
        // Not awaited: the preparation runs beside the cover's movement, one step a frame.
        if (prepareStep) startCoroutine(prepareWhileCovering(sceneName));
        co_await playStartTransition();
    }
    if (!currentScene.empty()) co_await unloadCurrentScene();
    co_await loadNextScene2(sceneName);
    if (transitionIconObject) co_await fadeAndRemoveIcon();
    if (transitionUsable()) {
        for (int i = 0; i < kFramesUnderCover; ++i) co_await eng::nextFrame();
        co_await playEndTransition();
    }
    // In this order, going from A to B leaves previous A and current B. Back then loads A and
    // leaves previous B, so a second Back returns to B.
    previousScene = currentScene;
    currentScene = sceneName;
    // A still menu need not be drawn again; a match moves all the time.
    eng::FramePacer::get().setMode(isMenu(sceneName) ? eng::FramePacer::Mode::OnChange : eng::FramePacer::Mode::Continuous);
    // After the load, so that the new screen's own texts and sprites are found too.
    replaceFont();
    replaceSprite();
    isLoading = false;
    eng::log::info("screen {} shown", sceneName);
}

eng::Routine MasterManager::prepareWhileCovering(std::string sceneName) {
    // Stops with the switch: what is left then is made by the screen itself, as without a cover.
    while (isLoading && prepareStep && prepareStep(sceneName)) co_await eng::nextFrame();
}

eng::Routine MasterManager::playStartTransition() {
    eng::log::info("starting transition");
    TransitionOverlay* t = transitionAnim.get();
    // At start-up the cover is already down: there is nothing to wait for.
    if (t && t->isCovering()) co_return;
    if (t) t->SetTrigger("start");
    // Real time, so a changed time scale cannot hold the switch up. The wait is a fixed length and
    // does not ask the overlay whether it has finished.
    co_await eng::WaitForSecondsRealtime{TransitionOverlay::kDuration};
}

eng::Routine MasterManager::playEndTransition() {
    eng::log::info("ending transition");
    if (TransitionOverlay* t = transitionAnim.get()) t->SetTrigger("end");
    co_await eng::WaitForSecondsRealtime{TransitionOverlay::kDuration};
}

eng::Routine MasterManager::unloadCurrentScene() {
    eng::AsyncOperation op = eng::engine().unloadSceneAsync(currentScene);
    // The condition refers to op, which lives in this routine's frame and so lasts through the
    // wait.
    co_await eng::WaitUntil{[&op] { return op.isDone(); }};
}

eng::Routine MasterManager::loadNextScene2(std::string sceneName) {
    eng::AsyncOperation op = eng::engine().loadSceneAsync(sceneName);
    co_await eng::WaitUntil{[&op] { return op.isDone(); }};
    // Objects a screen creates while it runs belong to it and go when it is unloaded.
    if (eng::Scene* s = eng::engine().getSceneByName(sceneName)) eng::engine().setActiveScene(s);
}

eng::Routine MasterManager::fadeAndRemoveIcon() {
    co_await eng::WaitForSecondsRealtime{kIconHold};
    // Fetched after the hold, since the icon may have gone meanwhile. With or without a
    // CanvasGroup the step takes about 0.5 + 0.5 = 1 second; without one the icon stays solid
    // until it is removed.
    eng::GameObject* icon = transitionIconObject.get();
    auto* group = icon ? icon->getComponent<eng::ui::CanvasGroup>() : nullptr;
    if (group) {
        eng::Tween fade = eng::tween::fade(*group, 0.f, kIconFade).setUnscaled();
        eng::WaitUntil faded = fade.waitForCompletion();
        co_await std::move(faded);
    } else {
        co_await eng::WaitForSecondsRealtime{kIconFade};
    }
    // Looked up again because the fade took several frames. The reset lets later switches skip
    // this step until a new icon is left.
    if (eng::GameObject* gone = transitionIconObject.get()) eng::destroy(gone);
    transitionIconObject.reset();
}

void MasterManager::replaceFont() {
    if (!overrideFont) return;
    std::vector<eng::ui::Text*> texts;
    eng::engine().findObjectsOfType<eng::ui::Text>(texts, true);
    for (eng::ui::Text* t : texts) {
        if (t->gameObject().name != "Title") t->font = testFont;
    }
}

void MasterManager::replaceSprite() {
    if (!overrideSprite) return;
    std::vector<eng::SpriteRenderer*> renderers;
    eng::engine().findObjectsOfType<eng::SpriteRenderer>(renderers, true);
    for (eng::SpriteRenderer* r : renderers) r->sprite = testSprite;
}

}  // namespace tw
