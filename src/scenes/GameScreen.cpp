// The "Game" screen: one match. The playfield (walls, the top wall "Top", the death line
// "DeathBase" below the paddle), the camera, the backdrop, the grid the blocks stand on, the
// paddle with its ball spawn point and sticky zones, the match controller with its templates,
// the read-outs, the pause button and menu, and the places of the win and lose panels.
#include "scenes/GameScreen.h"

#include "scenes/FieldTemplates.h"
#include "scenes/GameHud.h"
#include "scenes/MatchEndPanels.h"
#include "scenes/MatchTemplates.h"
#include "scenes/SkillTemplates.h"
#include "scenes/Screens.h"

#include "blocks/Background.h"
#include "blocks/BlockTemplates.h"
#include "blocks/HexGrid.h"
#include "core/LevelLoader.h"
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/Ball.h"
#include "match/FloatingPoints.h"
#include "match/GameManage.h"
#include "shell/CameraSingleton.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/DrawLayers.h"
#include "shell/PoolManager.h"
#include "shell/ScreenShake.h"
#include "skills/BouncePredictor.h"
#include "skills/PowerUpsIcons.h"


namespace tw::scenes {

using eng::GameObject;
using eng::Vector3;
namespace mt = MatchTemplates;

namespace {
// The match the engine's next Game screen builds.
struct NextMatch {
    std::optional<MatchRequest> request;
};
std::optional<MatchRequest>& nextMatch() { return eng::Engine::current().state<NextMatch>().request; }

constexpr eng::PhysicsMaterial2D kWall{0.f, 1.f};

GameObject& staticBox(const char* name, const char* label, Vector3 centre, eng::Vector2 size, GameObject* parent) {
    GameObject& g = eng::createObject(name, parent);
    g.label = label;
    g.transform().setLocalPosition(centre);
    auto& box = g.addComponent<eng::BoxCollider2D>();
    box.setSize(size);
    box.setMaterial(kWall);
    return g;
}


// Balls in play pass through each other; a resting ball touches nothing; falling earth chunks
// crush blocks and stun the paddle but never meet a ball; stun shots meet only the paddles and
// what stands on the default layer (the death line, and blocks they pass through).
void setCollisionMatrix() {
    eng::Physics2D& ph = eng::physics();
    for (int l = 0; l < eng::Physics2D::kLayerCount; ++l) {
        ph.setLayerCollision(MatchLayers::BallResting, l, false);
        ph.setLayerCollision(MatchLayers::EarthChunk, l, true);
    }
    ph.setLayerCollision(MatchLayers::BallInPlay, MatchLayers::BallInPlay, false);
    ph.setLayerCollision(MatchLayers::EarthChunk, MatchLayers::BallInPlay, false);
    ph.setLayerCollision(MatchLayers::EarthChunk, MatchLayers::EarthChunk, false);
    for (int l = 0; l < eng::Physics2D::kLayerCount; ++l) {
        ph.setLayerCollision(MatchLayers::StunShot, l, l == 0 || l == MatchLayers::Paddle);
    }
    // Essence drops meet only the paddle and the death line.
    for (int l : {MatchLayers::BallInPlay, MatchLayers::EarthChunk, BlockTemplates::kEssenceLayer}) {
        ph.setLayerCollision(BlockTemplates::kEssenceLayer, l, false);
    }
    // The skill actors and the bounce predictors meet only what stands on the default layer:
    // walls, blocks and the death line; never the paddle, a ball, a drop or each other.
    for (int l = 1; l < eng::Physics2D::kLayerCount; ++l) {
        ph.setLayerCollision(MatchLayers::SkillActor, l, false);
        ph.setLayerCollision(MatchLayers::Predictor, l, false);
    }
}

}  // namespace

void setNextMatch(MatchRequest request) { nextMatch() = std::move(request); }

void buildGameScreen(eng::Scene&) {
    std::optional<MatchRequest> request = std::move(nextMatch());
    nextMatch().reset();
    setCollisionMatrix();
    // Opened by itself (tools, tests), the screen brings the level catalogue the master scene
    // otherwise holds.
    if (!LevelLoader::instance()) eng::createObject("LevelLoader").addComponent<LevelLoader>();

    // Camera (switched off when the master scene's camera is there).
    GameObject& camObj = eng::createObject("Main Camera");
    camObj.transform().setLocalPosition({0.f, 0.f, -10.f});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = eng::Color{0.035f, 0.04f, 0.085f, 1.f};
    camObj.addComponent<ControllingCameraAspectScript>();
    camObj.addComponent<CameraSingleton>();
    camObj.addComponent<ScreenShake>();

    // Backdrop.
    eng::Ref<Background> background;
    if (GameObject* bg = eng::instantiate(BlockTemplates::backgroundTemplate())) background = bg->getComponent<Background>();

    // The grid the blocks stand on.
    GameObject& gridObj = eng::createObject("Grid");
    gridObj.addComponent<eng::Grid>();
    auto& hexGrid = gridObj.addComponent<HexGrid>();
    const eng::Template hexTemplate = BlockTemplates::hexTemplate();
    hexGrid.blockTemplate = hexTemplate;

    // Walls: the side walls' inner faces at +-6.1, the top wall "Top" at 10.8, the death line
    // below the paddle.
    GameObject& field = eng::createObject("Playfield");
    staticBox("Left", "Border", {-mt::kWallInnerX - 0.5f, 0.f, 0.f}, {1.f, 40.f}, &field);
    staticBox("Right", "Border", {mt::kWallInnerX + 0.5f, 0.f, 0.f}, {1.f, 40.f}, &field);
    staticBox("Top", "Border", {0.f, mt::kTopInnerY + 0.5f, 0.f}, {mt::kWallInnerX * 2.f + 2.f, 1.f}, &field);
    staticBox("DeathBase", "DeathBase", {0.f, mt::kDeathLineY, 0.f}, {mt::kWallInnerX * 2.f + 2.f, 0.2f}, &field);

    // The paddle.
    const eng::Template paddleTemplate = mt::paddleTemplate();
    GameObject* paddle = eng::instantiate(paddleTemplate, {0.f, mt::kPaddleY, 0.f}, 0.f);

    const GameHud hud = buildGameHud();

    // The drag tip's panel, over the paddle; its units are a tenth of the world's.
    GameObject& tipPanel = eng::createObject("WorldCanvasPanel");
    tipPanel.transform().setLocalPosition({0.f, mt::kPaddleY + 2.2f, 0.f});
    tipPanel.transform().setLocalScale({0.1f, 0.1f, 1.f});

    // The feedback over the field: the sparks of every burst, the points made.
    eng::instantiate(BlockTemplates::sparksTemplate());
    GameObject& points = eng::createObject("FloatingPoints");
    auto& floating = points.addComponent<FloatingPoints>();
    floating.sortingLayer = DrawLayers::WorldText;

    // The match controller.
    GameObject& ctrl = eng::createObject("GameManage");
    auto& pool = ctrl.addComponent<PoolManager>();
    // Enough flashes for ten balls striking a full field at once.
    pool.preloadObjects.push_back({"Ball hit", mt::ballHitTemplate(), 96, true});
    auto& gm = ctrl.addComponent<GameManage>();
    GameManage::SceneSettings& settings = gm.scene;
    settings.hexPrefab = hexTemplate;
    settings.ballPrefab = mt::ballTemplate();
    settings.paddlePrefab = paddleTemplate;
    settings.FallOutBarrier = mt::fallOutBarrierTemplate();
    settings.hexParticle = BlockTemplates::elementParticleTemplate();
    settings.blackTile = FieldTemplates::fogTile();
    settings.shadowFogPrefab = FieldTemplates::shadowFogTemplate(settings.blackTile);
    settings.bossBattlePrefab = FieldTemplates::bossBattleTemplate();
    settings.gridInstance = &gridObj;
    settings.floatingPoints = &floating;
    settings.background = background;
    if (paddle) {
        settings.paddles.emplace_back(paddle);
        if (eng::Transform* spawn = paddle->transform().find("BallSpawn")) settings.ballSpawnLocation = &spawn->gameObject();
    }
    settings.ScoreText = hud.scoreText;
    settings.TimeText = hud.timeText;
    settings.ComboText = hud.comboText;
    settings.EssenceText = hud.essenceText;
    settings.LivesText = hud.livesText;
    settings.LivesHeart = hud.livesHeart;
    settings.heartFull = eng::Sprite::load("ui/heart");
    settings.heartEmpty = eng::Sprite::load("ui/heart_empty");
    settings.pauseButton = hud.pauseButton;
    settings.pauseMenu = hud.pauseMenu;
    buildMatchEndPanels(gm);
    settings.fireBlastPrefab = SkillTemplates::fireBlastTemplate();
    settings.poisonSprayPrefab = SkillTemplates::poisonSprayTemplate();
    settings.bouncePredictorPrefab = SkillTemplates::bouncePredictorTemplate();
    settings.bouncePredictors = &BouncePredictorPool::current();
    eng::Ref<PowerUpsIcons> icons = &SkillTemplates::buildSkillIcons(*hud.canvasRoot);
    settings.popIcons = [icons] { return PowerUpsIcons::popIcons(icons); };
    settings.dragTipPrefab = mt::dragTipTemplate();
    settings.WorldCanvasPanel = &tipPanel;
    settings.request = request;
    // The guide speaks over everything else.
    if (!request || request->withGuide) buildElementalistLayer();
    if (request) {
        // Without the screen flow, a match starts again by rebuilding this screen.
        settings.playLevel = [](const MatchRequest& next) {
            setNextMatch(next);
            eng::engine().unloadSceneAsync("Game");
            eng::engine().loadSceneAsync("Game");
        };
    }
    // The guide says the end-of-match conversations (when there is no guide they are skipped).
    settings.guideSaysHappy = [](std::string text) -> eng::Routine {
        if (Elementalist* guide = Elementalist::instance()) co_await guide->trySayNow(std::move(text), guide->emotions.happy);
    };
}

}  // namespace tw::scenes
