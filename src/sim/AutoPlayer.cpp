#include "sim/AutoPlayer.h"

#include "blocks/Hex.h"
#include "core/SkillDataList.h"
#include "dialogue/Elementalist.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "match/Paddle.h"
#include "skills/BouncePredictor.h"
#include "skills/StunShot.h"

#include <algorithm>
#include <cmath>

namespace tw::sim {

using eng::GameObject;
using eng::Vector2;

namespace {
// Balls further than 5.4 from the centre cannot be launched; keep the launch spot inside that,
// hand error included.
constexpr float kLaunchReach = 5.f;
// The finger stays on the screen (the view is 6.27 units either side of the centre).
constexpr float kFingerReach = 6.f;
// How much of the paddle's half width the bot uses for aiming; the rest is the margin that
// keeps a slightly late paddle under the ball.
constexpr float kAimShare = 0.7f;
// Seconds before a ball arrives during which the bot keeps its hands on the paddle only.
constexpr float kBusyBeforeArrival = 0.45f;
// Stun shots landing within this many seconds are side-stepped, by this much room beside the
// paddle; a shot landing later than this before the ball leaves no time to come back.
constexpr float kShotLookAhead = 1.f;
constexpr float kShotClearance = 0.45f;
constexpr float kShotReturnTime = 0.2f;
// How far under the paddle's upper face a falling shot can still touch it.
constexpr float kShotPassDepth = 1.f;
// With the bounce prediction: the contacts of the trace the bot looks at before it launches, and
// the frames it waits for them at most.
constexpr int kPredictedContactsRead = 4;
constexpr int kMaxPredictionWait = 40;

bool inPlay(const Ball& b) {
    const eng::Rigidbody2D* rb = b.rb.get();
    return rb && rb->simulated() && rb->bodyType() == eng::RigidbodyType2D::Dynamic;
}

// Where paddle i stands from the finger: the match's touch offsets. Of two paddles the first
// sits twice its scale to the left, the second as far to the right; a lone paddle sits under it.
float paddleOffset(const GameManage& gm, size_t i) {
    const auto& paddles = gm.scene.paddles;
    if (paddles.size() < 2 || i >= paddles.size() || !paddles[i]) return 0.f;
    return paddles[i]->transform().localScale().x * (i == 0 ? -2.f : 2.f);
}

float halfWidth(const GameObject& paddle) {
    if (const Paddle* p = paddle.getComponent<Paddle>(); p && p->box) {
        return 0.5f * p->box->size().x * std::fabs(paddle.transform().lossyScale().x);
    }
    return 1.f;
}
}  // namespace

void AutoPlayer::setSeed(uint32_t seed, BotKind kind) {
    hand_.initState(seed ^ 0x9e3779b9u);
    human_.reset();
    if (kind != BotKind::Human) return;
    human_.emplace(seed);
    maxFingerSpeed = HumanHand::kFingerSpeed;
    aimJitter = HumanHand::kAimJitter;
    launchJitter = HumanHand::kLaunchJitter;
}

void AutoPlayer::start() {
    GameManage* gm = GameManage::instance();
    if (!gm) return;
    const SkillDataList& catalogue = SkillDataList::shipped();
    for (PowerUps p : gm->getPaddleData().runeIds) {
        const Skill* s = catalogue.getSkillData(p);
        if (s && s->isAnActive) {
            activeSkill_ = p;
            break;
        }
    }
    readsPredictions_ = gm->hasSkill(PowerUps::WaterBouncePredictor);
}

// ---------------------------------------------------------------- looking at the match

void AutoPlayer::readField(GameManage& gm) {
    // Walls and paddle as the scene has them; the defaults stand when a piece is missing.
    eng::Engine& e = eng::engine();
    auto innerFace = [&](const char* name, int axis, float sign, float& out) {
        GameObject* g = e.find(name);
        const auto* box = g ? g->getComponent<eng::BoxCollider2D>() : nullptr;
        if (!box) return;
        const eng::Vector3 c = g->transform().position();
        const float half = 0.5f * (axis == 0 ? box->size().x : box->size().y);
        out = (axis == 0 ? c.x : c.y) - sign * half;
    };
    innerFace("Left", 0, -1.f, field_.left);
    innerFace("Right", 0, 1.f, field_.right);
    innerFace("Top", 1, 1.f, field_.top);
    if (!gm.scene.paddles.empty() && gm.scene.paddles[0]) {
        const GameObject& p = *gm.scene.paddles[0];
        float halfH = 0.2f;
        if (const Paddle* pd = p.getComponent<Paddle>(); pd && pd->box) halfH = 0.5f * pd->box->size().y;
        field_.paddleTop = p.transform().position().y + halfH;
    }
    for (auto& b : gm.getBallInstances()) {
        if (b) {
            field_.ballRadius = b->radius();
            break;
        }
    }
}

void AutoPlayer::readBalls(GameManage& gm) {
    balls_.clear();
    for (auto& ref : gm.getBallInstances()) {
        Ball* b = ref.get();
        if (!b || !inPlay(*b)) continue;
        balls_.push_back({b->transform().position().xy(), b->rb->velocity(), b->isShadowBall});
    }
    if (human_) human_->see(balls_, field_, eng::time().unscaledTimeAsDouble());
}

void AutoPlayer::readBlocks(GameManage& gm) {
    targets_.clear();
    const eng::Vector3 cell = gm.getLevelData().gridCellSize;
    const float radius = 0.45f * std::max(0.5f, 0.5f * (cell.x + cell.y));
    for (auto& ref : gm.getHexes()) {
        const Hex* h = ref.get();
        if (!h || h->isDying() || !h->gameObject().activeInHierarchy()) continue;
        targets_.push_back({h->transform().position().xy(), radius, h->countTowardHexesDestroyed ? 1.f : 0.2f});
    }
}

void AutoPlayer::readShots() {
    shots_.clear();
    shotScratch_.clear();
    StunShot::live(shotScratch_);
    for (const StunShot* shot : shotScratch_) {
        const eng::Rigidbody2D* rb = shot->rb.get();
        const float vy = rb ? rb->velocity().y : 0.f;
        const Vector2 p = shot->transform().position().xy();
        // A shot still passing the paddle's height counts until it is clear below it.
        if (vy >= -1e-3f || p.y < field_.paddleTop - kShotPassDepth) continue;
        shots_.push_back({p.x, std::max(0.f, (p.y - field_.paddleTop) / -vy)});
    }
}

float AutoPlayer::dodgeX(GameManage& gm, float fingerX, float before, const float* meetX) const {
    const float horizon = std::min(before, kShotLookAhead);
    // Calls f(paddle centre, half width) for every paddle with the finger at x, until f says true.
    auto anyPaddle = [&](float x, auto&& f) {
        for (size_t i = 0; i < gm.scene.paddles.size(); ++i) {
            const GameObject* p = gm.scene.paddles[i].get();
            if (p && f(x + paddleOffset(gm, i), halfWidth(*p))) return true;
        }
        return false;
    };
    // Some paddle stands under a shot landing in time.
    auto hit = [&](float x) {
        return anyPaddle(x, [&](float centre, float half) {
            return std::any_of(shots_.begin(), shots_.end(), [&](const FallingShot& s) {
                return s.t <= horizon && std::fabs(s.x - centre) < half + kShotClearance;
            });
        });
    };
    if (shots_.empty() || !hit(fingerX)) return fingerX;
    // A paddle at the spot still takes the ball, with a little of its width to spare.
    auto meets = [&](float x) {
        return !meetX || anyPaddle(x, [&](float centre, float half) { return std::fabs(centre - *meetX) < 0.8f * half; });
    };
    // The nearest spot either side of a shot that every shot leaves clear.
    float best = fingerX;
    float bestMove = 1e9f;
    for (size_t i = 0; i < gm.scene.paddles.size(); ++i) {
        const GameObject* p = gm.scene.paddles[i].get();
        if (!p) continue;
        const float half = halfWidth(*p);
        for (const FallingShot& s : shots_) {
            if (s.t > horizon) continue;
            for (float side : {-1.f, 1.f}) {
                const float paddleX = std::clamp(s.x + side * (half + kShotClearance + 0.05f), field_.left + half, field_.right - half);
                const float x = paddleX - paddleOffset(gm, i);
                if (!hit(x) && meets(x) && std::fabs(x - fingerX) < bestMove) bestMove = std::fabs(x - fingerX), best = x;
            }
        }
    }
    return best;
}

Vector2 AutoPlayer::nearestBlock(Vector2 from) const {
    if (targets_.empty()) return {0.f, 5.f};
    const Target* best = &targets_.front();
    for (const Target& t : targets_) {
        if (Vector2::distance(t.centre, from) < Vector2::distance(best->centre, from)) best = &t;
    }
    return best->centre;
}

Vector2 AutoPlayer::blocksCentre() const {
    if (targets_.empty()) return {0.f, 5.f};
    Vector2 sum;
    for (const Target& t : targets_) sum += t.centre;
    return sum / static_cast<float>(targets_.size());
}

bool AutoPlayer::activeSkillReady(const GameManage& gm) {
    // The match's own readiness, which its double tap obeys: no guess of the bot's. A person
    // notices it a reaction later.
    const bool ready = activeSkill_ != PowerUps::Placeholder && gm.isSkillReady(activeSkill_) &&
                       !gm.isReadyToLaunchBall() && !gm.isBallStuckToPaddle();
    return human_ ? human_->noticed(ready, eng::time().unscaledTimeAsDouble()) : ready;
}

bool AutoPlayer::predictionsSettled() const {
    // A player with the prediction looks at where it goes before launching.
    if (!readsPredictions_) return true;
    for (const eng::Ref<BouncePredictor>& r : BouncePredictorPool::current().predictors()) {
        const BouncePredictor* p = r.get();
        if (p && !p->isAvailable && !p->isStopped() && p->numCollisions < kPredictedContactsRead) return false;
    }
    return true;
}

// ---------------------------------------------------------------- deciding

float AutoPlayer::interceptX(GameManage& gm, Incoming& incoming) {
    incoming = {};
    const float line = field_.contactY();
    // The ball that comes down first; ordinary balls before shadow balls, whose loss costs nothing.
    const InPlay* chosen = nullptr;
    Crossing best{};
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const InPlay& b : balls_) {
            if (b.shadow != (pass == 1)) continue;
            const std::optional<Crossing> c = predictCrossing(field_, b.pos, b.vel, line);
            if (c && (!chosen || c->t < best.t)) chosen = &b, best = *c;
        }
    }
    if (!chosen) return finger_.x;
    incoming.arrival = best.t;
    incoming.meetX = best.x;
    incoming.urgent = best.t < kBusyBeforeArrival;
    if (letFall_ && !chosen->shadow) {
        incoming.letFall = true;
        return clearOf(gm, best.x);
    }
    // A new ball on its way (the time to arrival jumped up): a new small error of the hand.
    if (best.t > lastArrival_ + 0.25f) {
        aimError_ = hand_.range(-aimJitter, aimJitter);
        if (human_) human_->newApproach();
    }
    lastArrival_ = best.t;

    // Paddles sit at the finger plus their offsets; meet the ball with the one closest to it.
    float bestFinger = finger_.x;
    float bestMove = 1e9f;
    for (size_t i = 0; i < gm.scene.paddles.size(); ++i) {
        const GameObject* p = gm.scene.paddles[i].get();
        if (!p) continue;
        const float sx = p->transform().localScale().x;
        const float offset = paddleOffset(gm, i);
        const float half = halfWidth(*p);
        const Vector2 contact{best.x, line};
        const Vector2 incoming{best.vx, -std::fabs(chosen->vel.y)};
        const float reach = kAimShare * half / std::max(1e-3f, sx);
        // With nothing in reach the bounce leans towards the nearest block: the blocks' middle may
        // lie between groups left on both sides, and a ball sent there went straight up and down
        // past all of them for the rest of the match.
        const float aim = std::clamp(chooseOffset(field_, contact, incoming, targets_, nearestBlock(contact), reach) + aimError_ * half,
                                     -reach - aimJitter * half, reach + aimJitter * half);
        // Paddle-local offset to world: the paddle's centre sits that far the other way.
        const float paddleX = best.x - aim * sx;
        const float fingerX = std::clamp(paddleX, field_.left + half, field_.right - half) - offset;
        if (std::fabs(fingerX - finger_.x) < bestMove) bestMove = std::fabs(fingerX - finger_.x), bestFinger = fingerX;
    }
    return bestFinger;
}

float AutoPlayer::clearOf(const GameManage& gm, float x) const {
    // The finger spot nearest the finger where every paddle stays a ball's width and more away.
    float best = finger_.x, bestMove = 1e9f;
    for (float f = -kFingerReach; f <= kFingerReach; f += 0.25f) {
        bool clear = true;
        for (size_t i = 0; i < gm.scene.paddles.size() && clear; ++i) {
            const GameObject* p = gm.scene.paddles[i].get();
            if (p) clear = std::fabs(f + paddleOffset(gm, i) - x) > halfWidth(*p) + 2.f * field_.ballRadius + 0.3f;
        }
        if (clear && std::fabs(f - finger_.x) < bestMove) bestMove = std::fabs(f - finger_.x), best = f;
    }
    return best;
}

bool AutoPlayer::paddlesFollow(const GameManage& gm) const {
    const auto& paddles = gm.scene.paddles;
    if (paddles.empty() || !paddles[0]) return true;
    return std::fabs(paddles[0]->transform().position().x - (finger_.x + paddleOffset(gm, 0))) < 0.05f;
}

void AutoPlayer::readResting(GameManage& gm) {
    resting_.clear();
    const auto& paddles = gm.scene.paddles;
    const auto& balls = gm.getBallInstances();
    for (size_t k = 0; k < balls.size(); ++k) {
        const Ball* b = balls[k].get();
        if (!b || inPlay(*b)) continue;
        // The way the launch sends it (the shadow launch: 45 degrees to one side, by its place).
        const Vector2 dir = gm.launchDirection(k);
        // The paddle that carries it: the spawn point and the sticky zones are the paddle's children.
        for (const eng::Transform* t = b->transform().parent(); t; t = t->parent()) {
            const auto carrier = std::find_if(paddles.begin(), paddles.end(),
                                              [t](const eng::Ref<GameObject>& p) { return p && &p->transform() == t; });
            if (carrier == paddles.end()) continue;
            const size_t i = static_cast<size_t>(carrier - paddles.begin());
            resting_.push_back({b->transform().position().x - (*carrier)->transform().position().x + paddleOffset(gm, i), dir});
            break;
        }
    }
}

float AutoPlayer::launchX(GameManage& gm) {
    // A resting ball leaves from where it rests, which is the finger plus the offset of the
    // paddle that carries it plus its place on that paddle (the second paddle's ball is four units
    // from the first's). Put the resting balls where their launch hits blocks, near where the
    // finger already is, every one of them inside the launch area.
    const float restY = gm.scene.ballSpawnLocation ? gm.scene.ballSpawnLocation->transform().position().y : field_.contactY();
    float lo = 0.f, hi = 0.f;
    if (!resting_.empty()) {
        const auto [mn, mx] = std::minmax_element(resting_.begin(), resting_.end(),
                                                  [](const Resting& a, const Resting& b) { return a.offset < b.offset; });
        lo = mn->offset, hi = mx->offset;
    }
    // The finger range that keeps every resting ball launchable and the finger on the screen.
    const float minFinger = std::max(-kLaunchReach - lo, -kFingerReach);
    const float maxFinger = std::min(kLaunchReach - hi, kFingerReach);
    float bestX = std::clamp(finger_.x, minFinger, maxFinger);
    float bestScore = -1e30f;
    launchReaches_ = false;
    for (int i = 0; i <= 22; ++i) {
        const float x = minFinger + (maxFinger - minFinger) * static_cast<float>(i) / 22.f;
        float score = -0.3f * std::fabs(x - finger_.x);
        bool reaches = false;
        auto scoreFrom = [&](float ballX, Vector2 dir) {
            // Straight up it meets a block or the top; a slanted launch may bounce off the walls first.
            const std::optional<Hit> h = traceToTargets(field_, {ballX, restY}, dir, targets_, dir.x == 0.f ? 0 : 6);
            if (!h) return;
            score += 100.f * targets_[static_cast<size_t>(h->index)].weight - 0.2f * h->distance;
            reaches = true;
        };
        if (resting_.empty()) scoreFrom(x, Vector2::up());
        for (const Resting& r : resting_) scoreFrom(x + r.offset, r.dir);
        if (score > bestScore) bestScore = score, bestX = x, launchReaches_ = reaches;
    }
    return std::clamp(bestX + launchError_, minFinger, maxFinger);
}

void AutoPlayer::update() {
    GameManage* gm = GameManage::instance();
    if (!gm || gaveUp_) return;
    refreshMapping();

    // A lost match ends the bot's game: no continue.
    if (gm->getLives() <= 0 || (gm->scene.LosePanel && gm->scene.LosePanel->activeInHierarchy())) {
        letGo();
        gaveUp_ = true;
        return;
    }
    if (gm->isGameWon()) {
        letGo();
        return;
    }
    // Nobody plays a paused match: the finger comes off until it goes on.
    if (gm->scene.pauseMenu && gm->scene.pauseMenu->activeInHierarchy()) {
        letGo();
        return;
    }
    if (busyFrames_ > 0) {
        --busyFrames_;
        return;
    }

    readField(*gm);
    readBalls(*gm);
    readBlocks(*gm);
    readResting(*gm);
    readShots();

    if (!down_) {
        const GameObject* p = gm->scene.paddles.empty() ? nullptr : gm->scene.paddles[0].get();
        const float x = p ? p->transform().position().x - paddleOffset(*gm, 0) : 0.f;
        press({x, field_.paddleTop - 0.5f});
        return;
    }

    const double now = eng::time().unscaledTimeAsDouble();
    const bool tapAllowed = now - lastTapAt_ >= tapSpacing;
    const float fingerY = field_.paddleTop - 0.5f;

    // The water block's spin direction, chosen with the game stopped: towards the blocks.
    if (gm->isPickingWaterElementDirection()) {
        const Ball* picking = gm->getWaterElementPickingBall().get();
        const Vector2 from = picking ? picking->transform().position().xy() : finger_;
        const Vector2 want = from + (blocksCentre() - from).normalized() * 3.f;
        if (Vector2::distance(finger_, want) > 0.05f) {
            moveToward(want);
        } else if (tapAllowed) {
            doubleTap();
        }
        return;
    }

    // The guide speaks over the match, which hears no touch meanwhile: tap on, as a reader does.
    if (const Elementalist* guide = Elementalist::instance(); guide && guide->getIsShowing()) {
        if (tapAllowed) tap();
        return;
    }

    const bool waiting = gm->isReadyToLaunchBall() || gm->isBallStuckToPaddle();
    Incoming incoming;
    const float interceptAt = interceptX(*gm, incoming);
    const bool urgent = incoming.urgent;
    if (waiting && !urgent) {
        if (gm->isGeyserLaunching()) {
            // The launch is aimed by the finger's direction from the paddle.
            const GameObject* p = gm->scene.paddles.empty() ? nullptr : gm->scene.paddles[0].get();
            const Vector2 from = p ? p->transform().position().xy() : Vector2{0.f, field_.paddleTop};
            Vector2 dir = (blocksCentre() - from).normalized();
            if (dir.y < 0.3f) dir = Vector2{dir.x, 0.3f}.normalized();
            const Vector2 want = from + dir * 4.f;
            if (Vector2::distance(finger_, want) > 0.05f) {
                moveToward(want);
                settleFrames_ = 0;
            } else if (++settleFrames_ > 2 && tapAllowed) {
                letFall_ = false;
                doubleTap();
            }
            return;
        }
        const float launchAt = launchX(*gm);
        const Vector2 want{dodgeX(*gm, launchAt, kShotLookAhead), fingerY};
        if (want.x != launchAt || std::fabs(finger_.x - want.x) > 0.02f || std::fabs(finger_.y - want.y) > 0.5f) {
            moveToward(want);
            settleFrames_ = 0;
        } else if (!paddlesFollow(*gm)) {
            // The drag did not reach the paddles: a touch that began on the guide's box belongs to
            // the box, so lift and touch again; otherwise (a stunned paddle creeps) move the finger
            // a hair, as a hand would, until they are there.
            const eng::Touch* mine = eng::Input::get().findTouch(pointerId);
            if (mine && mine->overUI) {
                if (tapAllowed) tap();
            } else {
                nudge_ = -nudge_;
                moveToward({finger_.x + nudge_, finger_.y});
            }
            settleFrames_ = 0;
        } else if (++settleFrames_ > 2 && tapAllowed && (predictionsSettled() || settleFrames_ > kMaxPredictionWait)) {
            // The sticky paddle catches a ball wherever it comes down and sends it off the same way
            // again: when no launch spot sends it into a block (the shadow launch's slant leaves
            // some corners out of reach), this ball is let fall for a fresh pair, as a player would.
            letFall_ = !launchReaches_ && gm->hasSkill(PowerUps::GrowthStickyPaddle);
            doubleTap();
        }
        return;
    }

    // A shot that lands before the ball (with time to come back) is stepped round; one landing
    // with the ball, by meeting the ball with another part of the paddle (unless it is let fall).
    const float playAt = urgent ? dodgeX(*gm, interceptAt, kShotLookAhead, incoming.letFall ? nullptr : &incoming.meetX)
                                : dodgeX(*gm, interceptAt, incoming.arrival - kShotReturnTime);
    moveToward({human_ ? human_->plan(playAt, finger_.x, now) : playAt, fingerY});
    if (!urgent && tapAllowed && activeSkillReady(*gm) && std::fabs(finger_.x - interceptAt) < 0.05f) doubleTap();
}

// ---------------------------------------------------------------- the finger

void AutoPlayer::refreshMapping() {
    const Vector2 screen = eng::Input::get().screenSize();
    if (screen == mappedFor_) return;
    mappedFor_ = screen;
    // The match turns touches into world points; invert its mapping, which is linear per axis.
    const Vector2 a = GameManage::screenToWorld({0.f, 0.f});
    const Vector2 b = GameManage::screenToWorld(screen);
    const Vector2 d = b - a;
    mapScale_ = {std::fabs(d.x) > 1e-6f ? screen.x / d.x : 1.f, std::fabs(d.y) > 1e-6f ? screen.y / d.y : 1.f};
    mapOrigin_ = {-a.x * mapScale_.x, -a.y * mapScale_.y};
}

Vector2 AutoPlayer::toScreen(Vector2 world) const {
    return {mapOrigin_.x + world.x * mapScale_.x, mapOrigin_.y + world.y * mapScale_.y};
}

void AutoPlayer::press(Vector2 world) {
    finger_ = world;
    eng::Input::get().pointerDown(pointerId, toScreen(world));
    down_ = true;
}

void AutoPlayer::moveToward(Vector2 world) {
    const float step = maxFingerSpeed * std::max(1e-3f, eng::time().unscaledDeltaTime());
    const Vector2 d = world - finger_;
    const float len = d.magnitude();
    if (len < 1e-4f) return;
    finger_ = len <= step ? world : finger_ + d * (step / len);
    eng::Input::get().pointerMove(pointerId, toScreen(finger_));
}

void AutoPlayer::doubleTap() {
    launchError_ = hand_.range(-launchJitter, launchJitter);
    // Lift the dragging finger, tap, and put it down again: two touches that begin two frames
    // apart, on the spot where the finger already is so the paddle does not jump.
    eng::Input& in = eng::Input::get();
    const Vector2 at = toScreen(finger_);
    in.pointerUp(pointerId, at);
    in.pointerDown(pointerId, at);
    in.pointerUp(pointerId, at);
    in.pointerDown(pointerId, at);
    busyFrames_ = 4;
    settleFrames_ = 0;
    lastTapAt_ = eng::time().unscaledTimeAsDouble();
    ++doubleTaps_;
}

void AutoPlayer::tap() {
    eng::Input& in = eng::Input::get();
    const Vector2 at = toScreen(finger_);
    in.pointerUp(pointerId, at);
    in.pointerDown(pointerId, at);
    busyFrames_ = 2;
    // Spaced like double taps, so that the next touch never makes one with it.
    lastTapAt_ = eng::time().unscaledTimeAsDouble();
}

void AutoPlayer::onDisable() {
    // Leaving the match (its scene unloads, or the bot is switched off) lifts the finger.
    letGo();
}

void AutoPlayer::letGo() {
    if (!down_) return;
    down_ = false;
    // At the engine's own end its input may already be gone; nothing is left to hear the finger.
    if (eng::Input* in = eng::Input::find()) in->pointerUp(pointerId, toScreen(finger_));
}

}  // namespace tw::sim
