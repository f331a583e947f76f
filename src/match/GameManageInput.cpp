// Match controller: the per-frame touch handling, launching, ball bookkeeping, lives and the drag
// tip. The mouse, a finger, the autoplay bot and a replay all arrive as touches through
// InputHelper::GetTouches; the keys (GameManageKeys.cpp) do a drag's and a double tap's work.
#include "match/GameManage.h"

#include "blocks/HexDeathEffect.h"
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "match/Ball.h"
#include "match/Paddle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/MasterPlayerData.h"
#include "shell/InputHelper.h"
#include "shell/MasterManager.h"

#include <algorithm>
#include <cmath>

namespace tw {

using eng::GameObject;
using eng::Touch;
using eng::TouchPhase;
using eng::Vector2;
using eng::Vector3;

namespace {
// Balls outside this distance from the centre cannot be launched (the launch area's edge).
constexpr float kLaunchHalfWidth = 5.4f;
// Two touches that begin within this many real seconds are a double tap.
constexpr float kDoubleTapSeconds = 0.25f;
// The tint the lives label takes in setInitLives while it grows, before it snaps back to white.
constexpr eng::Color kCountUpColor{0.584f, 0.8509f, 0.5725f, 1.f};

// Degrees from 0 to 180 with no sign, so a vector 30 degrees below the right and one 30 above it
// both give 30; a caller that needs the full circle must look at y itself. A zero-length vector
// gives 0, and the clamp keeps rounding from pushing the cosine outside what acos accepts, which
// would give NaN.
float unsignedAngle(Vector2 a, Vector2 b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-12f) return 0.f;
    const float c = std::clamp(Vector2::dot(a, b) / m, -1.f, 1.f);
    return std::acos(c) * eng::mathf::Rad2Deg;
}
}  // namespace

// Input comes first and the read-outs last, so points scored by this frame's touch or key reach
// the score text in the same frame. A pause skips only the input: the steps below it still run.
void GameManage::update() {
    if (instance() != this) return;
    // While the guide speaks nothing at all happens: no input, no clock.
    if (Elementalist* guide = Elementalist::instance(); guide && guide->getIsShowing()) return;
    // While the pause menu covers the field the touches belong to the menu.
    const bool paused = scene.pauseMenu && scene.pauseMenu->activeSelf();
    curTouches = &InputHelper::GetTouches();
    // A touch that began on a button (the pause button) is the button's.
    if (!paused && !curTouches->empty() && !curTouches->front().overUI) {
        // Only the first touch is read; further fingers do nothing here.
        const Touch& t = curTouches->front();
        switch (t.phase) {
            case TouchPhase::Began: touchBegan(t); break;
            case TouchPhase::Moved: touchMoved(t); break;
            case TouchPhase::Ended: switchBallControl(false); break;
            default: break;
        }
    }
    if (!paused) keyboardInput();
    if (shadowOn) checkBallPositionsAndRemoveShadow();
    if (collectingEssence) collectLeftoverEssence();
    // The clock waits for the first launch and stops at a win. After an ordinary lost life neither
    // launch flag is set again here, so the time a fresh ball rests on the paddle counts.
    if (!gameWon && !firstLaunch && !adLaunch) timeUsed += eng::time().deltaTime();
    updateScore();
    updateTime(false);
}

Vector2 GameManage::touchToScreen(Vector2 touchPosition) {
    // Touches are in the game view's pixels, unless a tool or test gave the input a size of its own.
    const Vector2 screen = eng::Input::get().screenSize();
    // With an input 400 wide and a screen 800 wide, x = 100 becomes 200. The floor of 1 keeps a
    // size of zero from dividing.
    return {touchPosition.x / std::max(1.f, screen.x) * static_cast<float>(eng::screen::width()),
            touchPosition.y / std::max(1.f, screen.y) * static_cast<float>(eng::screen::height())};
}

// Uses the master camera, or the main one when that is missing or inactive. With no camera at all
// the touch comes back unconverted.
Vector2 GameManage::screenToWorld(Vector2 touchPosition) {
    eng::Camera* cam = MasterManager::masterCamera.get();
    if (!cam || !cam->isActiveAndEnabled()) cam = eng::Camera::main();
    if (!cam) return touchPosition;
    const Vector2 px = touchToScreen(touchPosition);
    return cam->screenToWorldPoint({px.x, px.y, 0.f}).xy();
}

void GameManage::touchBegan(const Touch&) {
    eng::log::info("touch began");
    // Unscaled time, because a water aim stops the game's clock and a double tap is what confirms
    // it.
    const float now = eng::time().unscaledTime();
    if (now - lastTouchBegan < kDoubleTapSeconds) {
        eng::log::info("doubletapped");
        doubleTapped();
    }
    // Stored after a double tap too, so taps at 0, 0.2 and 0.4 seconds count as two double taps.
    lastTouchBegan = now;
}

// One job per double tap, by priority: an open aim is confirmed before anything else, since the
// game stands still until it is, and the active skill fires only when no ball is waiting to go.
void GameManage::doubleTapped() {
    if (pickingWaterElementDirection) {
        finalizeWaterElementDirection();
    } else if (ballStuckToPaddle) {
        launchBall();
        setStickyZones(false);
    } else if (readyToLaunchBall) {
        launchBall();
    } else {
        fireActiveSkill();
    }
}

// The position is converted to world units but the movement stays in screen pixels; that is enough
// because dragTo uses only its direction.
void GameManage::touchMoved(const Touch& t) { dragTo(screenToWorld(t.position), t.deltaPosition, false); }

// Shared by touches and keys. The point does one of three jobs: aims the geyser launch, aims the
// water spin, or steers the paddles. The pulls on the balls and the bounce predictions below
// follow in each case.
void GameManage::dragTo(Vector2 world, Vector2 screenDelta, bool byKeys) {
    if (geyserLaunching) {
        if (!scene.paddles.empty() && scene.paddles[0]) {
            const Vector2 from = scene.paddles[0]->transform().position().xy();
            // 0 is right, 90 up, 180 left. As the angle has no sign, a point below the paddle aims
            // as its mirror image above it, so a launch is never aimed downwards.
            geyserAngle = unsignedAngle(Vector2::right(), world - from);
        }
        const bool shadowLaunch = hasSkill(PowerUps::ShadowLaunch);
        for (auto& b : ballInstances) {
            if (!b || !b->geyserDirection) continue;
            // With ShadowLaunch the two kinds of ball split around the aim: at 90 degrees the
            // normal ball's pointer turns to 45 and the shadow ball's to -45. The 90 taken off
            // makes an upward aim the pointer's zero rotation.
            const float offset = shadowLaunch ? (b->isShadowBall ? -45.f : 45.f) : 0.f;
            b->geyserDirection->transform().setLocalRotation(offset + geyserAngle - 90.f);
        }
    } else if (pickingWaterElementDirection) {
        const Vector2 v = world - waterAimCentre();
        // Covers the full circle, unlike the geyser's aim. Straight down is 90 from the left, plus
        // 180 gives 270; down and right is 135 + 180 = 315.
        waterElementAngle = v.y < 0.f ? unsignedAngle(Vector2::left(), v) + 180.f : unsignedAngle(Vector2::right(), v);
        if (Ball* b = waterElementPickingBall.get()) {
            if (b->geyserDirection) b->geyserDirection->transform().setLocalRotation(waterElementAngle - 90.f);
        } else {
            // The ball being aimed is gone, so the aim is settled with the angle just worked out;
            // otherwise time would stay stopped until a double tap.
            finalizeWaterElementDirection();
        }
    } else {
        const bool several = scene.paddles.size() > 1;
        for (size_t i = 0; i < scene.paddles.size(); ++i) {
            GameObject* p = scene.paddles[i].get();
            Paddle* pd = p ? p->getComponent<Paddle>() : nullptr;
            if (!pd) continue;
            const float sx = p->transform().localScale().x;
            // Two paddles stand either side of the point: at scale 1, keys steering to x = 3 send
            // the first to 1 and the second to 5. keyboardInput adds the same 2 scales back when
            // it takes its starting point from the first paddle.
            const float offset = several ? sx * (i == 0 ? -2.f : 2.f) : 0.f;
            if (byKeys) {
                pd->steerTo(world.x + offset);
            } else {
                pd->checkForTouchMove(offset, world.x);
            }
        }
    }
    // The child count is checked here because the index and the remainder below need at least one
    // block.
    if (magPaddle && scene.gridInstance && scene.gridInstance->transform().childCount() > 0) {
        const auto& kids = scene.gridInstance->transform().children();
        size_t k = 0;
        for (auto& b : ballInstances) {
            if (!b || !b->rb) continue;
            // Blocks are dealt to the balls in order and wrap round: three balls and two blocks
            // give 0, 1, 0. The pull has the same strength at any distance and is given once per
            // drag call.
            const Vector2 to = kids[k]->position().xy() - b->transform().position().xy();
            b->rb->addForce(to.normalized(), eng::ForceMode2D::Impulse);
            k = (k + 1) % kids.size();
        }
    }
    if (ballControl) {
        // Normalised, so a fast swipe pushes no harder than a slow one in the same call.
        const Vector2 dir = screenDelta.normalized();
        for (auto& b : ballInstances) {
            if (b && b->rb) b->rb->addForce(dir, eng::ForceMode2D::Impulse);
        }
    }
    checkBouncePredictions();
}

// ---------------------------------------------------------------- launching

float GameManage::getBallModifiedSpeed() const {
    // Each matching rune adds 2 to the launch speed, so holding both adds 4.
    int ups = 0;
    for (PowerUps p : paddleData.runeIds) ups += (p == PowerUps::FireBallSpeedUp1 || p == PowerUps::FireBallSpeedUp2);
    return ballInitSpeed + 2.f * static_cast<float>(ups);
}

// Turns anticlockwise for positive angles: (1, 0) by 90 degrees becomes (0, 1).
Vector2 GameManage::rotateVectorBy(Vector2 v, float angleDeg) {
    const float a = angleDeg * eng::mathf::PI / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

void GameManage::launchBall() {
    // All or nothing: one ball beyond the edge refuses the launch before any state changes, so the
    // player can move in and tap again.
    for (auto& b : ballInstances) {
        if (b && std::fabs(b->transform().position().x) > kLaunchHalfWidth) return;
    }
    if (firstLaunch) firstLaunchSkills();
    const float speed = getBallModifiedSpeed();
    if (geyserLaunching) {
        for (auto& b : ballInstances) {
            if (b && b->geyserDirection) b->geyserDirection->setActive(false);
        }
    }
    for (size_t k = 0; k < ballInstances.size(); ++k) {
        if (Ball* b = ballInstances[k].get()) b->launch(speed, launchDirection(k));
    }
    // Cleared only after the last ball has gone, so firstLaunchSkills and launchDirection run with
    // the waiting state still set.
    ballStuckToPaddle = false;
    readyToLaunchBall = false;
    firstLaunch = false;
    adLaunch = false;
    geyserLaunching = false;
    if (scene.bouncePredictors) scene.bouncePredictors->RemoveAll();
}

// Makes a ball under the spawn point, so it travels with the paddle until launched. With isStart
// it waits for a launch; without it the caller must send it off, as spawnNewBall does. A failed
// spawn leaves the list and the count unchanged.
void GameManage::spawnBall(bool isShadow, bool isStart) {
    GameObject* spawn = scene.ballSpawnLocation.get();
    GameObject* obj = eng::instantiate(scene.ballPrefab, spawn);
    Ball* ball = obj ? obj->getComponent<Ball>() : nullptr;
    if (!ball) {
        eng::log::error("The ball template makes no ball");
        if (obj) eng::destroy(obj);
        return;
    }
    ballInstances.emplace_back(ball);
    obj->layer = MatchLayers::BallResting;
    if (hasSkill(PowerUps::WaterGeyserLaunch) && spawn) {
        const float x = obj->transform().position().x;
        if (std::fabs(x) > kLaunchHalfWidth) {
            if (eng::Transform* paddle = spawn->transform().parent()) {
                // Moves the paddle, and the ball with it, back to the launch edge: a ball at 5.9
                // shifts by -0.5, one at -5.9 by +0.5. During a geyser aim a drag turns the
                // pointer instead of moving the paddle, so the player could not bring the ball in
                // and launchBall would keep refusing.
                paddle->translate({(kLaunchHalfWidth - std::fabs(x)) * eng::mathf::sign(x), 0.f, 0.f});
            }
        }
    }
    // Shadow balls are not counted, so they cannot keep a life going by themselves.
    if (!isShadow) ++numBalls;
    if (isStart) readyToLaunchBall = true;
    if (shadowOn) toggleBallShadowSprites(true);
    if (hasSkill(PowerUps::EarthHeavyBall)) {
        if (ball->rb) ball->rb->setMass(2.f);
        ball->heavyBall = true;
    }
    if (hasSkill(PowerUps::GrowthBallSizeUp1)) ball->changeSize(1);
    if (hasSkill(PowerUps::GrowthBallSizeUp2)) ball->changeSize(1);
    if (isShadow) ball->setShadowBall();
    // Must follow setShadowBall, because the layout places the two kinds differently.
    if (isStart && ballInstances.size() >= 2) layoutBalls();
    if (hasSkill(PowerUps::PoisonStartPoisoned)) ball->poison(false);
    checkBouncePredictions();
    startCoroutine(waitThenCheckPredictions());
}

// Centres the normal balls on the spawn point: three at spacing 1 stand at -1, 0 and 1. A shadow
// ball takes no slot of its own but shares that of the normal ball listed before it, so a normal
// ball with its shadow both stand at the centre.
void GameManage::layoutBalls() {
    GameObject* spawn = scene.ballSpawnLocation.get();
    if (!spawn) return;
    int n = 0;
    for (auto& b : ballInstances) n += (b && !b->isShadowBall);
    const float s = ballSpacing;
    const float half = n > 0 ? s * static_cast<float>(n - 1) / 2.f : 0.f;
    const Vector3 origin = spawn->transform().position();
    int a = 0;
    for (auto& b : ballInstances) {
        if (!b) continue;
        if (!b->isShadowBall) {
            b->transform().setPosition(origin + Vector3{s * static_cast<float>(a) - half, 0.f, 0.f});
            ++a;
        } else {
            b->transform().setPosition(origin + Vector3{s * static_cast<float>(a - 1) - half, 0.f, 0.f});
        }
    }
}

void GameManage::spawnNewBall(bool isShadow) {
    Ball* first = ballInstances.empty() ? nullptr : ballInstances.front().get();
    // Read before the spawn, while the front of the list is still a ball already in play; with
    // none the new ball starts from the origin.
    const Vector3 at = first ? first->transform().position() : Vector3{};
    spawnBall(isShadow, false);
    if (ballInstances.empty()) return;
    Ball* b = ballInstances.back().get();
    if (!b) return;
    // Detached from the spawn point, or it would go on moving with the paddle in flight.
    b->transform().setParent(nullptr);
    b->transform().setPosition(at);
    b->launch(getBallModifiedSpeed(), Vector2::up());
}

void GameManage::ballDestroyed(GameObject& ball) {
    auto it = std::find_if(ballInstances.begin(), ballInstances.end(),
                           [&](const eng::Ref<Ball>& r) { return r && &r->gameObject() == &ball; });
    // A ball no longer listed was let go with the rest (a win destroys them at the end of the
    // frame, and a contact later in that frame can still report one): it costs nothing.
    if (it == ballInstances.end()) return;
    // Read before the erase, which makes the iterator invalid.
    if (!(*it)->isShadowBall) --numBalls;
    ballInstances.erase(it);
    if (numBalls > 0) return;
    // The last normal ball is gone, so leftover shadow balls go too and the next life starts with
    // an empty list.
    despawnAllBalls();
    --lives;
    setCurrentCombo(baseCombo);
    updateLifeText(scene.LivesText.get(), lives);
    if (lives <= 0) OnLoseGame();
    // A fresh ball waits on the paddle even after a loss, ready for a continue.
    spawnBall(false, true);
    // After the normal ball, so that the layout puts the shadow on the same spot. The geyser
    // pointers are switched on last, when both balls exist.
    if (hasSkill(PowerUps::ShadowLaunch)) spawnBall(true, true);
    if (hasSkill(PowerUps::WaterGeyserLaunch)) {
        geyserLaunching = true;
        for (auto& b : ballInstances) {
            if (b && b->geyserDirection) b->geyserDirection->setActive(true);
        }
    }
}

// Each ball goes through its own onDeath, whereas destroyAllBalls destroys the objects directly.
// Both empty the list and zero the count together, as ballDestroyed relies on the two agreeing.
void GameManage::despawnAllBalls() {
    for (auto it = ballInstances.rbegin(); it != ballInstances.rend(); ++it) {
        if (Ball* b = it->get()) b->onDeath(false);
    }
    ballInstances.clear();
    numBalls = 0;
}

void GameManage::destroyAllBalls() {
    for (auto& b : ballInstances) {
        if (b) eng::destroy(&b->gameObject());
    }
    ballInstances.clear();
    numBalls = 0;
}

// ---------------------------------------------------------------- water direction

Vector2 GameManage::waterAimCentre() const {
    // Aimed from the effect's centre, where the ball waits.
    if (const WaterDeathEffect* e = waterDeathEffect.get()) return e->transform().position().xy();
    // Without the effect the ball's own position serves, then the origin. dragTo and keyboardInput
    // must share this centre, or the angle the keys ask for would not be the one dragTo measures.
    const Ball* b = waterElementPickingBall.get();
    return b ? b->transform().position().xy() : Vector2{};
}

// True means the aim is open and time is stopped until finalizeWaterElementDirection runs; false
// leaves the aim already open untouched.
bool GameManage::pickWaterElementDirection(GameObject& ballInstance, WaterDeathEffect& effectToCallBack) {
    // One aim at a time: a second one would push a second stop that one confirmation never lifts.
    if (pickingWaterElementDirection) return false;
    setTimeScale(0.f);
    pickingWaterElementDirection = true;
    waterElementPickingBall = ballInstance.getComponent<Ball>();
    if (Ball* b = waterElementPickingBall.get(); b && b->geyserDirection) {
        // The pointer shows the direction a confirmation now would take.
        b->geyserDirection->transform().setLocalRotation(waterElementAngle - 90.f);
        // The angle is kept from the previous aim, so a confirmation without any drag repeats it.
        b->geyserDirection->setActive(true);
    }
    waterDeathEffect = &effectToCallBack;
    return true;
}

void GameManage::finalizeWaterElementDirection() {
    // Lets goToPrevTimeScale run just once for each stop made by pickWaterElementDirection, even
    // if this is called twice.
    if (!pickingWaterElementDirection) return;
    if (WaterDeathEffect* e = waterDeathEffect.get()) e->setWaterSpinAngle(waterElementAngle);
    if (Ball* b = waterElementPickingBall.get(); b && b->geyserDirection) b->geyserDirection->setActive(false);
    goToPrevTimeScale();
    pickingWaterElementDirection = false;
    waterDeathEffect.reset();
    waterElementPickingBall.reset();
}

void GameManage::setStickyZones(bool value) {
    for (auto& p : scene.paddles) {
        if (Paddle* pd = p ? p->getComponent<Paddle>() : nullptr) pd->setStickyZones(value);
    }
}

// ---------------------------------------------------------------- lives count-up and drag tip

eng::Routine GameManage::setInitLives(eng::Ref<eng::ui::Text> label, int num) {
    // Each life's pop lasts about 0.35 seconds (0.2 growing, then the 0.15 punch), so it is over
    // before the next starts at 0.55. Three lives take 1.65 seconds, and zero shows nothing.
    for (int value = 1; value <= num; ++value) {
        if (eng::ui::Text* l = label.get()) {
            GameObject& g = l->gameObject();
            eng::Sequence s = eng::tween::sequence();
            s.append(eng::tween::color(*l, kCountUpColor, 0.2f)).join(eng::tween::scale(g, 1.5f, 0.2f));
            // Holds references, not pointers: the label or the match may be gone by the time the
            // tween gets here.
            s.appendCallback([label, value, self = eng::Ref<GameManage>(this)] {
                if (eng::ui::Text* x = label.get()) setNumberText(*x, "x", value);
                if (GameManage* g = self.get()) g->showLivesHeart(value);
            });
            s.append(eng::tween::color(*l, eng::Color::white(), 0.01f))
                .join(eng::tween::scale(g, 1.f, 0.01f))
                .join(eng::tween::punchPosition(g, {0.f, 30.f, 0.f}, 0.15f, 10.f, 1.f));
        }
        co_await eng::WaitForSeconds{0.55f};
    }
}

eng::Routine GameManage::showDragTip() {
    // A player who already has coins gets no tip.
    if (MasterPlayerData* mpd = MasterPlayerData::instance(); mpd && mpd->getCoins() > 0) co_return;
    // Counts checks without input, one every 0.05 seconds; the tip comes on the 101st, after about
    // five idle seconds, and any input starts the count again.
    int idle = 0;
    // Once the match is won there is no paddle to drag (and the win panel would never rest).
    while (score < 3000 && !gameWon) {
        co_await eng::WaitForSeconds{0.05f};
        if (eng::Input::get().activeThisFrame()) {
            idle = 0;
        } else if (++idle > 100 && !dragTipInstance && scene.dragTipPrefab) {
            dragTipInstance = eng::instantiate(scene.dragTipPrefab, scene.WorldCanvasPanel.get());
            idle = 0;
        }
    }
}

}  // namespace tw
