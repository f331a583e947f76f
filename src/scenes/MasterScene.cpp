// The master scene: loaded first and never unloaded. It holds the long-lived singletons (screen
// flow, level catalogue, profile, settings, music, effects), the one camera and the transition
// cover, then switches to the first screen.
#include "scenes/Screens.h"

#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "profile/MasterPlayerData.h"
#include "scenes/ScreenArt.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/ScreenShake.h"
#include "shell/MasterEffectsSound.h"
#include "shell/MasterManager.h"
#include "shell/MasterMusic.h"
#include "shell/MasterSettings.h"
#include "shell/RewardedVideoOverlay.h"
#include "shell/ShellSettings.h"
#include "shell/TransitionOverlay.h"
#include "shell/UiKit.h"

namespace tw::scenes {

namespace {
// Canvases draw at the UI's layer order plus their sorting order: this puts the master canvas just
// above the transition cover.
constexpr int kMasterCanvasOrder = TransitionOverlay::kLayerOrder - eng::RenderSystem::kUiLayerOrder + 50;
}  // namespace

void buildMasterScene(eng::Scene&, const MasterStart& start) {
    eng::GameObject& camObj = eng::createObject("Master Camera");
    camObj.transform().setLocalPosition({0.f, 0.f, -10.f});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = eng::Color{0.035f, 0.04f, 0.085f, 1.f};
    camObj.addComponent<ControllingCameraAspectScript>();
    // The match's explosions shake what this camera draws.
    camObj.addComponent<ScreenShake>();
    MasterManager::masterCamera = &cam;

    // The catalogue first: the profile asks it which level follows which.
    eng::GameObject& master = eng::createObject("Master");
    master.addComponent<LevelLoader>();
    master.addComponent<MasterPlayerData>();
    auto& manager = master.addComponent<MasterManager>();
    manager.gameId = ShellSettings::get().gameId;
    manager.testMode = ShellSettings::get().testMode;
    // The local rewarded-video service, with its overlay, for the match's continue and the shop.
    manager.initialiseAdvertising = [](const std::string& gameId, bool testMode) { RewardedVideoOverlay::install(gameId, testMode); };
    // A screen's first frame would decode all its pictures (a match's: make its block pictures) at once.
    manager.prepareStep = [](const std::string& scene) { return prepareScreenArt(scene); };
    manager.startScene = start.scene;
    manager.startMessage = start.message;

    // Settings before the sound, so the first piece already plays at the stored volume.
    master.addComponent<MasterSettings>();
    eng::GameObject& music = eng::createObject("Music", &master);
    auto& player = music.addComponent<MasterMusic>();
    player.introSource = &eng::createObject("Intro", &music).addComponent<eng::AudioSource>();
    player.loopSource = &eng::createObject("Loop", &music).addComponent<eng::AudioSource>();
    eng::createObject("Effects", &master).addComponent<MasterEffectsSound>();

    // Overlays that outlive a screen (the level icon that grows into a match) sit here, over the
    // cover; the canvas takes no touches.
    eng::ui::Canvas& overlays = uikit::canvas("Master Canvas", kMasterCanvasOrder, &master);
    overlays.setInputEnabled(false);
    manager.masterCanvas = &overlays.gameObject();

    eng::GameObject& cover = eng::createObject("Transition", &master);
    auto& overlay = cover.addComponent<TransitionOverlay>();
    // The game opens on the cover, and the first screen is uncovered once it is built.
    overlay.startCovered();
    manager.transitionAnim = &overlay;
}

}  // namespace tw::scenes
