// The match controller: one per "Game" scene, reached through GameManage::instance(). It sets the
// match up from the level and the active paddle's skills, reads the touches, launches and counts
// the balls, keeps score, combo, clock and essence, owns the time-scale stack and the skill event
// channel, and decides the end of the match. One class, its implementation split by concern:
//   GameManage.cpp          creation, set-up, time-scale stack, pause
//   GameManageLevel.cpp     building the level's blocks on the grid
//   GameManageInput.cpp     per-frame touch handling, launching, ball bookkeeping, lives, drag tip
//   GameManageKeys.cpp      the keyboard: the arrows steer as a drag, Space as a double tap
//   GameManageScore.cpp     score, combo, clock and essence tally, read-outs
//   GameManageSkills.cpp    skill clocks, the double-tap dispatch and the skill event channel
//   GameManageHitSkills.cpp skills that fire every so many ball hits
//   GameManageActors.cpp    putting the skill actors into play: blasts, sprays, predictions
//   GameManageSpawn.cpp     skills that add blocks to the field
//   GameManageFog.cpp       the shadow fog
//   GameManageEnd.cpp       win, loss, continue, the countdown and leaving the match
//   GameManageConvos.cpp    the end-of-match conversations and the rewarded-video callbacks
// What it is asked to play and what its scene hands it are in MatchSettings.h.
// Operations marked "hook" do nothing yet; the issue that brings their feature fills them in, so
// callers can already call them. The match's state is its own: other classes read it through the
// accessors and change it only through the match's operations; the scene builder fills in the
// scene settings. Blocks see the match only as a MatchLink.
#pragma once

#include "blocks/MatchLink.h"
#include "match/MatchSettings.h"
#include "match/SkillActorLinks.h"
#include "core/DataTypes.h"
#include "core/LevelData.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Template.h"
#include "engine/ads/RewardedVideo.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "profile/PaddleData.h"
#include "profile/RewardsPayout.h"
#include "shell/GenericDictionary.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Grid;
class Tilemap;
struct Tile;
struct Touch;
namespace ui {
class Text;
}
}  // namespace eng

namespace tw {

class Ball;
class Background;
class Hex;
class HexGrid;
class GameManageTestAccess;
class WaterDeathEffect;

class GameManage final : public eng::Singleton<GameManage>, public MatchLink {
public:
    // A parameterless callback the end-of-match conversations call when they finish.
    using finalizeGameCallback = std::function<void()>;
    // One listener of the skill event channel: (skill, state, progress).
    using PowerUpListener = std::function<void(PowerUps, PowerUpState, float)>;
    // The listeners of one skill, called in the order they were added.
    using PowerUpEvent = eng::Event<PowerUps, PowerUpState, float>;
    // Identifies a listener for StopListening.
    using ListenerToken = PowerUpEvent::Token;

    // What the scene builder hands the match (MatchSettings.h).
    using SceneSettings = MatchSceneSettings;
    SceneSettings scene;

    // Coins a continue costs.
    static constexpr int kContinueCoins = 500;

    // ======================================================================================
    // Set-up, time scale and pause
    // ======================================================================================
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override;
    void onApplicationPause(bool paused) override;

    // Builds the level's blocks on the grid.
    void BuildLoadedLevel(const LevelData& data);
    // One block from its record, placed in its cell under the grid; returns its object.
    eng::GameObject* spawnHex(const HexData& data);
    // Pushes a time scale and applies it.
    void setTimeScale(float scale);
    // Pops the top time scale and applies the one under it.
    void goToPrevTimeScale();
    void Pause();
    // Whether the match's screen rests (the pause menu, the lose panel, the win panel once its
    // counters end, the guide waiting for a tap over a stopped match): the window then draws
    // only what changes.
    bool screenRests() const;
    void Resume();
    void OnPauseClicked();
    void OnResumeClicked();
    BiomeType GetBiomeType() const override { return levelData.biomeType; }
    int GetLevelId() const { return levelData.levelId; }
    // True when the skill is switched on in this match's loadout.
    bool hasSkill(PowerUps p) const override;

    // The level as built, the loadout, every block made (in creation order), the blocks to
    // destroy for the win and the time-scale stack (bottom first).
    const LevelData& getLevelData() const { return levelData; }
    const PaddleData& getPaddleData() const { return paddleData; }
    const std::vector<eng::Ref<Hex>>& getHexes() const override { return hexes; }
    BossMovement getMovementType() const override { return movementType; }
    int getDestructibleHexes() const { return destructibleHexes; }
    const std::vector<float>& getTimeScaleStack() const { return prevTimeScaleStack; }
    bool isGameWon() const { return gameWon; }
    bool isFirstLaunch() const { return firstLaunch; }
    bool isAdLaunch() const { return adLaunch; }
    int getLives() const { return lives; }

    // ======================================================================================
    // Touch input, launching, balls, lives, drag tip
    // ======================================================================================
    void launchBall();
    void spawnBall() { spawnBall(false, true); }
    void spawnBall(bool isShadow, bool isStart);
    // An extra ball during play, launched straight up from the first ball's place.
    void spawnNewBall(bool isShadow);
    void layoutBalls();
    // A ball reports that it was lost.
    void ballDestroyed(eng::GameObject& ball);
    void despawnAllBalls();
    void destroyAllBalls();
    float getBallModifiedSpeed() const;
    // The direction the k-th ball of ballInstances leaves in at the launch.
    eng::Vector2 launchDirection(size_t k) const;
    static eng::Vector2 rotateVectorBy(eng::Vector2 v, float angleDeg);
    // World point under a touch position, through the master camera or else the main one.
    static eng::Vector2 screenToWorld(eng::Vector2 touchPosition);
    // Game-view pixels (origin bottom-left) under a touch position.
    static eng::Vector2 touchToScreen(eng::Vector2 touchPosition);
    // A Water block's death asks the player to aim its spin (the game stops meanwhile); false
    // when an aim is already open.
    bool pickWaterElementDirection(eng::GameObject& ballInstance, WaterDeathEffect& effectToCallBack) override;
    // The aim is confirmed: the effect shoots its ball at waterElementAngle and the game goes on.
    void finalizeWaterElementDirection();
    void setBallStuckToPaddle() { ballStuckToPaddle = true; }
    // Every paddle shows or hides its sticky side zones.
    void setStickyZones(bool value);
    // The lives count-up on the lives read-out.
    eng::Routine setInitLives(eng::Ref<eng::ui::Text> label, int num);
    eng::Routine showDragTip();

    // Live balls in creation order, and how many of them are ordinary (not shadow) balls.
    const std::vector<eng::Ref<Ball>>& getBallInstances() const { return ballInstances; }
    int getNumBalls() const { return numBalls; }
    bool isReadyToLaunchBall() const { return readyToLaunchBall; }
    bool isBallStuckToPaddle() const { return ballStuckToPaddle; }
    bool isGeyserLaunching() const { return geyserLaunching; }
    float getGeyserAngle() const { return geyserAngle; }
    bool isPickingWaterElementDirection() const { return pickingWaterElementDirection; }
    // The ball whose water spin is being aimed (null when none is), and the aim's angle.
    const eng::Ref<Ball>& getWaterElementPickingBall() const { return waterElementPickingBall; }
    float getWaterElementAngle() const { return waterElementAngle; }
    // The drag tip while it is shown.
    const eng::Ref<eng::GameObject>& getDragTipInstance() const { return dragTipInstance; }

    // ======================================================================================
    // Score, combo, clock and essence
    // ======================================================================================
    // A block was hit and survived.
    void hexHit(eng::Vector3 hexPosition) override;
    // A block died: points, count towards the win, end checks.
    void hexDestroyed(int pointVal, bool countTowardDestroyed, eng::Vector3 hexPosition) override;
    void addPointsAt(int points, eng::Vector3 hexPosition);
    // +0.1 per damaging hit, up to maxCombo.
    void increaseCurrentCombo() override;
    void increaseCurrentCombo(float increase);
    void setCurrentCombo(float combo);
    void updateScore();
    void updateScoreText(eng::ui::Text* label, int value);
    void updateLifeText(eng::ui::Text* label, int value);
    // The lives read-out's heart for that many lives: full, or empty at none.
    void showLivesHeart(int value);
    // The running clock read-out (real false, every frame) or the final one (real true).
    void updateTime(bool real);
    // The label's text becomes prefix followed by the number, without a new string.
    static void setNumberText(eng::ui::Text& label, std::string_view prefix, int number);
    void CollectedEssence(BiomeType type) { CollectedEssence(type, 1); }
    void CollectedEssence(BiomeType type, int amount) override;
    void EssenceLaunched(eng::GameObject& essence) override;
    void EssenceRemoved(eng::GameObject& essence) override;
    // Pulls the drops still in the air to the first paddle (after a win).
    void collectLeftoverEssence();

    int getScore() const { return score; }
    // The score the score read-out last started to show.
    int getLastScore() const { return lastScore; }
    float getCurrentCombo() const { return currentCombo; }
    // The combo a match starts with and falls back to when a life is lost.
    float getBaseCombo() const { return baseCombo; }
    // The match clock in game seconds (it stops at the win).
    float getTime() const { return timeUsed; }
    const std::map<BiomeType, int32_t>& getEssence() const { return essenceCollected; }
    int getEssenceCollectedCount() const { return essenceCollectedCount; }
    // Drops in the air (a dead handle stays listed until the next removal sweeps it out).
    const std::vector<eng::Ref<eng::GameObject>>& getEssenceInstances() const { return essenceInstances; }
    bool isCollectingEssence() const { return collectingEssence; }
    // The score read-out's pop while it plays.
    const eng::Sequence& getPopText() const { return popText; }
    int getNumHexesDestroyed() const { return numHexesDestroyed; }

    // ======================================================================================
    // Skill clocks, active skills and the skill event channel
    // ======================================================================================
    // Adds a listener to the list named after a skill ("EarthQuake") on the live controller.
    static ListenerToken StartListening(std::string_view eventName, PowerUpListener listener);
    // Removes a listener added by StartListening; unknown names and tokens are ignored.
    static void StopListening(std::string_view eventName, ListenerToken token);
    // Calls every listener of the skill's list with (skill, state, progress), in the order added.
    static void TriggerEvent(PowerUps powerup, PowerUpState state, float progress);
    void reportSkillState(PowerUps skill, PowerUpState state, float progress) override {
        TriggerEvent(skill, state, progress);
    }
    // The cooldown of an active skill (10 for any other skill).
    float getTimeBetween(PowerUps power) const;
    // True when the active skill's clock says it may fire again at the current game time and it
    // is not still in effect (false for a skill that is not one of the ten timed active skills).
    // The bot and the double tap read the same answer.
    bool isSkillReady(PowerUps power) const;
    // Game seconds until isSkillReady turns true by the clock (0 once it has; what the CoolDown
    // reports carry).
    float secondsUntilReady(PowerUps power) const;
    // Active skills fired by double taps this match (a steering switch inside ball control's
    // window is no new firing).
    int getSkillsFired() const { return skillsFired; }
    bool isMagPaddle() const { return magPaddle; }
    bool isBallControl() const { return ballControl; }
    bool isBallControlAvailable() const { return ballControlAvailable; }
    bool isPoisonHexPowerActive() const { return poisonHexPowerActive; }
    bool isDeathTrailActive() const { return deathTrailActive; }
    bool isPoisonAllActive() const { return poisonAllActive; }
    bool checkShootFireBall() const { return isSkillReady(PowerUps::FireMassiveFireball); }
    bool checkCreateFireElement() const { return isSkillReady(PowerUps::FireCreateFireElement); }
    bool checkEarthQuake() const { return isSkillReady(PowerUps::EarthQuake); }
    bool checkCreateGrowthElement() const { return isSkillReady(PowerUps::GrowthCreateGrowthElement); }
    bool checkSlowTime() const { return isSkillReady(PowerUps::ShadowSlowTime); }
    bool checkHexPower() const { return isSkillReady(PowerUps::PoisonMaxCombo); }
    bool checkMagPaddle() const { return isSkillReady(PowerUps::EarthMagneticPaddle); }
    bool checkControlBall() const { return isSkillReady(PowerUps::WaterControlBall); }
    bool checkMultipleBalls() const { return isSkillReady(PowerUps::ShadowMultipleBalls); }
    bool checkPoisonSpray() const { return isSkillReady(PowerUps::PoisonSpray); }
    // Skill clocks at the first launch, and the active skill's first cooldown report.
    void firstLaunchSkills();
    // A double tap with nothing to launch: fires the loadout's active skill if it is ready.
    void fireActiveSkill();
    void setNextHitSwitchHexFire(bool value) override;
    bool getNextHitSwitchHexFire() const override { return nextHitSwitchHexFire; }
    void setNextHitSwitchHexGrowth(bool value) override;
    bool getNextHitSwitchHexGrowth() const override { return nextHitSwitchHexGrowth; }
    void launchMassiveFireball();
    void earthQuake();
    eng::Routine slowTime();
    eng::Routine endSlowTime();
    eng::Routine startHexPower();
    eng::Routine activateMagPaddle();
    eng::Routine activateBallControl();
    void switchBallControl(bool state);
    void sprayPoison();
    void checkBouncePredictions();
    eng::Routine waitThenCheckPredictions();

    // ======================================================================================
    // Hit-count skills
    // ======================================================================================
    // Counts a ball contact with a block and runs the hit-count skills' checks (the table in
    // GameManageHitSkills.cpp); returns the new count.
    int addBallHit() override;
    // The fire blast counts its next hits from now.
    void setCountdowns();
    void launchFireBlast();
    // Moves the ball to the first other element block of the grid and kills that block.
    void wormHoleBall(eng::GameObject& hexToExclude, eng::GameObject& ball) override;
    int getBallHitCount() const { return ballHitCount; }

    // ======================================================================================
    // Block-spawning skills
    // ======================================================================================
    // Three Earth blocks in free cells of the upper field (fewer when it is crowded); they count
    // towards the win.
    void spawnEarthBlocks();
    // Three high-point Growth blocks the same way, mostly from the walk's later steps.
    void spawnHighPointBlocks();
    // Plant blocks in the free cells of the ring two cells round the ball, two rows under it and
    // lower; they carry vines of no origin and do not count towards the win.
    void spawnPlantBlocksUnder(eng::GameObject& ball);
    // spawnPlantBlocksUnder, at most once every three ball hits (a ball that touched the top wall).
    void spawnBlocksUnder(eng::GameObject& ball);
    // The cell that walk step tryType finds free (with the chance), or largeVec for none.
    eng::Vector3Int trySpawn(int tryType, float chanceOfSpawn);
    // True when no block covers the world point (whatever else lies over it).
    static bool checkForCellEmptyAt(eng::Vector3 worldPos);
    // True when a placed block may go into the cell: no block stands there and no ball in play
    // flies through it, and the level's own rules would allow a block there (inside the field,
    // clear of the walls).
    bool canPlaceAt(eng::Vector3Int cell) const;
    // A fresh block record (health 1, 50 points) of the type for the cell, at the level's size.
    HexData freshHexRecord(HexType type, eng::Vector3Int cell) const;

    // ======================================================================================
    // Shadow fog
    // ======================================================================================
    // Game seconds the fog lasts after the last Shadow death.
    static constexpr float kShadowSeconds = 10.f;
    // Lays the fog over the field (or keeps it: its cleared tiles stay) for another 10 s.
    void showShadow() override;
    // Lifts the fog at once; the next one starts full.
    void turnOffShadow();
    // Clears the fog tile at a block's position (nothing while there is no fog).
    void removeShadow(eng::Vector3 worldPos) override;
    // Every live ball clears the fog tile it is over.
    void checkBallPositionsAndRemoveShadow();
    // Waits seconds of game time, then lifts the fog.
    eng::Routine shadowOffTimer(float seconds);
    void toggleBallShadowSprites(bool on);
    bool isShadowOn() const { return shadowOn; }
    // The fog's tile layer while it is on.
    const eng::Ref<eng::Tilemap>& getShadowFogLayer() const { return shadowFogLayer; }

    // ======================================================================================
    // Match end: win, loss, continue, the countdown, the end conversations, leaving the match
    // ======================================================================================
    // A match is won: clock, unlock of the next level, leftover essence, the end routine.
    void OnWinGame();
    // Pays a won match's coins, essence and bests into the profile, once per match (the win
    // panel asks for it; a match left or a game closed before the panel showed pays on the way
    // out). Null before a win or without a profile.
    const RewardsPayout* settleRewards();
    // The figures the rewards are paid from.
    MatchResults results();
    // The last life is gone: pause, the lose panel and, once per match, the continue offers.
    void OnLoseGame();
    eng::Routine endGame(bool win);
    // Starts the end-of-level countdown once per match.
    void endGameAfterDelay();
    eng::Routine countDown();
    eng::Routine ballPop(eng::Ref<Ball> ball);
    // Back to the match after a loss with 3 lives (at most once per match).
    void continueGame();

    // ---- Lose-panel buttons
    void ContinueWithCoins();
    void ShowAd();
    void OnRetryClicked();
    void OnSkillTreeClickedLose();
    void OnQuitToMainMenuClicked();
    void OnQuitToLevelSelect();
    // ---- Win-panel buttons (and OnRetryClicked, OnQuitToLevelSelect, OnQuitToMainMenuClicked)
    void OnContinueClicked();
    void OnSkillTreeClicked();

    // The bag for the level after this one (a generated level: the current bag itself), or none.
    MessageBag getNextLevel();
    // The biome has a level after this one (always, for a generated level of a biome with levels).
    bool hasNextLevel();

    // The end-of-match conversations; each calls its callback, if given, when done.
    eng::Routine explainAutoEnd(finalizeGameCallback callback = {});
    eng::Routine explainCoins(finalizeGameCallback callback = {});
    eng::Routine wonBossConvo(finalizeGameCallback callback = {});
    eng::Routine wonGameConvo(finalizeGameCallback callback = {});

    // The rewarded-video service's callbacks reach the controller from set-up until it goes.
    void startListeningToAds();
    void stopListeningToAds();
    void onAdFinished(const std::string& placement, eng::ads::ShowResult result);

    // The rewarded-video placement of the continue offer (the rewarded button shows the same).
    const std::string& getPlacementId() const { return placementId; }
    bool isCountingDown() const { return countingDown; }
    // The countdown number while it is shown.
    const eng::Ref<eng::ui::Text>& getCountDownUI() const { return countDownUI; }
    bool hasUsedContinue() const { return usedContinue; }

private:
    // Tests set up situations (a last life, a clock run down) through this one door.
    friend class GameManageTestAccess;

    // One of the ten timed active skills: its clock fields, how its readiness is counted, what a
    // double tap does with it. The table (GameManageSkills.cpp) lists them in dispatch order.
    struct ActiveSkillClock;
    static const std::array<ActiveSkillClock, 10>& activeSkillClocks();
    static const ActiveSkillClock* activeSkillClock(PowerUps power);
    bool isReady(const ActiveSkillClock& s) const;
    float readyAt(const ActiveSkillClock& s) const;
    // Reports the skill's CoolDown with the seconds its clock really has left.
    void reportCoolDown(PowerUps skill);
    // One of the hit-count skills: its count, what else it needs and what it does when due.
    struct HitCountSkill;
    static constexpr size_t kHitCountSkills = 6;
    static const std::array<HitCountSkill, kHitCountSkills>& hitCountSkills();
    // The skill's check at a hit, with its last use (the hit count then).
    void checkHitSkill(const HitCountSkill& s, int32_t& last);
    // A lasting hit-count effect: its check suspended for its seconds, its count from the end.
    eng::Routine hitSkillWindow(const HitCountSkill& s, int32_t& last, float seconds);
    // The window of magnetic paddle or ball control: both flags on for the skill's time.
    eng::Routine openWindow(PowerUps skill, bool GameManage::*available, bool GameManage::*on);
    // Fills the match's pool with the skill actors the loadout fires.
    void prepareActors();
    // A skill actor out of the match's pool (made from the template when none is free), standing
    // on its own in the scene; null without a template.
    template <class Link>
    Link* takeActor(const eng::Template& prefab);
    // A fire blast from every paddle, scaled and passing through blocks or not.
    void launchBlasts(float scale, bool passThrough);
    // The grid's blocks as they stand now, into blockScratch (a block's death may change the
    // grid's children while the caller walks them).
    const std::vector<eng::Ref<Hex>>& snapshotGridBlocks();
    static void playEffect(const eng::ClipRef& clip);

    // Where the water spin being aimed turns about.
    eng::Vector2 waterAimCentre() const;
    void applySetUpSkills();
    // The block-spawning walk: up to three blocks of the type, each counted towards the win;
    // returns how many were placed.
    int spawnOnWalk(HexType type, int32_t& walkStep, float firstChance, float chance);
    void bindGrid();
    void showBackdrop(BiomeType biome);
    bool readRequest(int& levelId, BiomeType& biome);
    void touchBegan(const eng::Touch& t);
    void touchMoved(const eng::Touch& t);
    // A drag's work at a world point: steer the paddles, or aim the geyser launch or the water
    // spin; the magnetic paddle's pull and ball control's push go with it.
    void dragTo(eng::Vector2 world, eng::Vector2 screenDelta, bool byKeys);
    // What a double tap does now: pick the water spin, launch, or fire the active skill.
    void doubleTapped();
    // The arrows (or A and D) and Space, for players without a touch screen.
    void keyboardInput();
    eng::Routine intro();
    // A screen of the flow, or without the flow (or the screen) a match again or a clean quit.
    void leaveTo(const std::string& screen, MessageBag bag);
    void showLevelLabel(eng::ui::Text* label);
    // Banks leftover drops that did not reach the paddle in time.
    void bankLeftoverEssence();
    // A won match whose rewards were never paid (the panel never showed) pays them now.
    void payRewardsOnTheWayOut();
    eng::Routine sayHappy(std::string text);
    void setLabel(eng::ui::Text* label, std::string_view text);
    void rebuildComboText();

    // ---- The field: the level, the grid, the loadout and the blocks
    LevelData level;      // the level being played
    LevelData levelData;  // the same level, as built; all other reads use this one
    eng::Ref<eng::Grid> grid;
    eng::Ref<HexGrid> hexGrid;
    // The skill loadout of this match; a skill is in play exactly when runeIds holds it.
    PaddleData paddleData;
    // Every block this match created, in creation order.
    std::vector<eng::Ref<Hex>> hexes;
    BossMovement movementType = BossMovement::None;
    int32_t destructibleHexes = 0;

    // ---- The match's course: time scale, first launch, lives
    std::vector<float> prevTimeScaleStack;
    bool gameWon = false;
    bool firstLaunch = true;
    bool adLaunch = false;
    // Lives left (3, then the extra-life skills).
    int32_t lives = 3;

    // ---- Balls and touches
    std::vector<eng::Ref<Ball>> ballInstances;  // live balls, in creation order
    int32_t numBalls = 0;                       // live ordinary (non-shadow) balls
    float ballInitSpeed = 9.f;
    float ballSpacing = 0.75f;
    bool readyToLaunchBall = true;
    bool ballStuckToPaddle = false;
    bool geyserLaunching = false;
    float geyserAngle = 90.f;
    bool pickingWaterElementDirection = false;
    // The water death effect waiting for the chosen direction.
    eng::Ref<WaterDeathEffect> waterDeathEffect;
    eng::Ref<Ball> waterElementPickingBall;
    float waterElementAngle = 0.f;
    // Real seconds since start-up at the last touch that began.
    float lastTouchBegan = -1000.f;
    // This frame's touches (the shared list of InputHelper, borrowed for the frame).
    const std::vector<eng::Touch>* curTouches = nullptr;
    bool magPaddle = false;
    bool ballControl = false;
    eng::Ref<eng::GameObject> dragTipInstance;

    // ---- Score, combo, clock and essence
    int32_t score = 0;
    int32_t lastScore = 0;
    float currentCombo = 1.f;
    float baseCombo = 1.f;
    float maxCombo = 4.f;
    float additionalComboForXHits = 0.1f;
    bool poisonHexPowerActive = false;
    float timeUsed = 0.f;
    float lastTimeUpdate = 0.f;
    std::string ss, mm;
    float ssI = 0.f, hunI = 0.f, mmF = 0.f;
    // Reused for the running clock text.
    std::string sb;
    std::map<BiomeType, int32_t> essenceCollected;
    int32_t essenceCollectedCount = 0;
    std::vector<eng::Ref<eng::GameObject>> essenceInstances;  // drops in the air
    bool collectingEssence = false;
    eng::Sequence popText;
    int32_t numHexesDestroyed = 0;

    // ---- Skill clocks and the skill event channel
    std::map<std::string, PowerUpEvent, std::less<>> eventDictionary;
    // The ten timed active skills' clocks, in game seconds.
    struct SkillClocks {
        float lastShootFireBall = 0.f, secondsBetweenShootFireBall = 45.f;
        float lastCreateFireElement = 0.f, secondsBetweenCreateFireElement = 10.f;
        float lastEarthQuake = 0.f, secondsBetweenEarthQuake = 10.f;
        float lastCreateGrowthElement = 0.f, secondsBetweenCreateGrowthElement = 10.f;
        float lastSlowTime = 0.f, secondsSlowTimeLasts = 5.f, secondsBetweenSlowTime = 10.f;
        float lastHexPower = 0.f, secondsHexPowerLasts = 10.f, secondsBetweenHexPower = 10.f;
        float lastMagPaddle = -20.f, secondsMagPaddleLasts = 10.f, secondsBetweenMagPaddle = 10.f;
        float lastBallControl = -20.f, secondsBallControlLasts = 10.f, secondsBetweenBallControl = 10.f;
        float lastMultipleBalls = 0.f, secondsBetweenMultipleBalls = 10.f;
        float lastPoisonSpray = 0.f, secondsBetweenPoisonSpray = 10.f;
    };
    SkillClocks clocks;
    bool nextHitSwitchHexFire = false;
    bool nextHitSwitchHexGrowth = false;
    bool magPaddleAvailable = false;
    bool ballControlAvailable = false;
    int32_t poisonSprayNum = 15;
    int32_t skillsFired = 0;
    // Where slow time's entry stands on the time-scale stack while it runs (its ramp moves only
    // while that entry is on top).
    size_t slowTimeEntry = 0;
    std::vector<eng::Ref<Hex>> blockScratch;

    // ---- Hit-count skills
    int32_t ballHitCount = 0;
    // The hit count at each hit-count skill's last use, in the table's order.
    std::array<int32_t, kHitCountSkills> lastHitSkillUse{};
    bool deathTrailActive = false;
    bool poisonAllActive = false;

    // ---- Block-spawning skills
    eng::Vector3Int tryOrigin{-3, 10, 0};
    eng::Vector3Int largeVec{-100000, -100000, -100000};
    int32_t spawnEarthTry = 0;
    int32_t spawnGrowthTry = 0;
    int32_t lastSpawnUnder = 0;

    // ---- Shadow fog
    eng::Ref<eng::Tilemap> shadowFogLayer;
    bool shadowOn = false;
    eng::Coroutine shadowOffCountdown;

    // ---- Match end
    // The rewarded-video placement of the continue offer.
    std::string placementId = "continuelevel";
    bool countingDown = false;
    // The countdown number while it is shown.
    eng::Ref<eng::ui::Text> countDownUI;
    bool gameEnding = false;
    bool usedContinue = false;
    std::optional<RewardsPayout> rewardsPaid;
    eng::Coroutine endRoutine_;
    uint64_t adListener_ = 0;
    // Where the arrow keys steer the paddles to, as a finger's world x, while one is held.
    float keyAimX_ = 0.f;
    bool keySteering_ = false;
};

}  // namespace tw
