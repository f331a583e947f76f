#include "sim/InvariantWatch.h"

#include "blocks/BlockInField.h"
#include "blocks/Hex.h"
#include "core/FieldBounds.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "match/Ball.h"
#include "match/GameManage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tw::sim {

namespace {
const char* nameOf(int kind) {
    static constexpr const char* kNames[] = {"finite", "inField", "speed", "inBlock", "blockInField", "clock", "score"};
    return kNames[kind];
}

bool finite(eng::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string ballName(size_t index) { return fmt::format("ball {}", index + 1); }

std::string blockName(const Hex& h) {
    const HexData& d = h.getHexData();
    return fmt::format("block {} at cell ({}, {})", enumName(d.hexType), d.cellLocation.x, d.cellLocation.y);
}
}  // namespace

InvariantWatch::InvariantWatch() {
    violations_.reserve(16);
    seen_.reserve(16);
    tracked_.reserve(16);
    under_.reserve(8);
}

bool InvariantWatch::seenBefore(Kind kind, const eng::Object* who) {
    const uint32_t slot = who ? who->handleSlot() : 0, gen = who ? who->handleGeneration() : 0;
    for (size_t i = 0; i < seen_.size(); ++i) {
        if (seen_[i].kind == kind && seen_[i].slot == slot && seen_[i].generation == gen) {
            ++violations_[i].times;
            return true;
        }
    }
    return false;
}

void InvariantWatch::record(Kind kind, const eng::Object* who, std::string object, std::string detail) {
    seen_.push_back({kind, who ? who->handleSlot() : 0, who ? who->handleGeneration() : 0});
    Violation v;
    v.frame = static_cast<int64_t>(eng::time().frameCount());
    v.object = std::move(object);
    v.invariant = nameOf(static_cast<int>(kind));
    v.detail = std::move(detail);
    violations_.push_back(std::move(v));
}

void InvariantWatch::fixedStep() {
    ++steps_;
    const GameManage* gm = GameManage::instance();
    if (!gm) return;
    checkBalls(*gm);
    checkBlocks(*gm);
    checkClocksAndScore(gm, false);
}

void InvariantWatch::endFrame() { checkClocksAndScore(GameManage::instance(), true); }

void InvariantWatch::checkBalls(const GameManage& gm) {
    const std::vector<eng::Ref<Ball>>& balls = gm.getBallInstances();
    for (size_t i = 0; i < balls.size(); ++i) {
        const Ball* b = balls[i].get();
        const eng::Rigidbody2D* rb = b ? b->rb.get() : nullptr;
        if (!rb) continue;
        const eng::Vector2 p = b->transform().position().xy();
        const eng::Vector2 v = rb->velocity();
        if (!finite(p) || !finite(v)) {
            if (!seenBefore(Kind::Finite, b)) {
                record(Kind::Finite, b, ballName(i), fmt::format("position ({}, {}), velocity ({}, {})", p.x, p.y, v.x, v.y));
            }
            continue;
        }
        if (rb->bodyType() != eng::RigidbodyType2D::Dynamic) continue;
        Tracked& t = tracked(*b);
        checkInField(*b, i, p, t);
        // A ball out of the physics (teleporting) is moved by hand and keeps no speed.
        if (!rb->simulated()) continue;
        // The magnetic paddle and ball control push the balls at every move of the finger.
        checkSpeed(*b, i, v.magnitude(), gm.isMagPaddle() || gm.isBallControl(), t);
        // A ball held by a water spin rides it where the block was, which a boss formation may
        // move blocks over: it is asked again once let go.
        if (!b->isCaptured()) checkInBlock(*b, i);
    }
    // Balls gone (or resting again) start afresh.
    std::erase_if(tracked_, [this](const Tracked& t) { return t.lastSeenStep != steps_; });
}

InvariantWatch::Tracked& InvariantWatch::tracked(const Ball& b) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [&](const Tracked& t) { return t.slot == b.handleSlot() && t.generation == b.handleGeneration(); });
    if (it == tracked_.end()) it = tracked_.insert(tracked_.end(), Tracked{b.handleSlot(), b.handleGeneration()});
    it->lastSeenStep = steps_;
    return *it;
}

void InvariantWatch::checkInField(const Ball& b, size_t index, eng::Vector2 p, Tracked& t) {
    const char* past = nullptr;
    if (p.x < -FieldBounds::kWallInnerX) past = "the left wall";
    else if (p.x > FieldBounds::kWallInnerX) past = "the right wall";
    else if (p.y > FieldBounds::kTopInnerY) past = "the top wall";
    // A ball that touches the death line is lost in that step: one still in play below it went through.
    const bool through = p.y < FieldBounds::kDeathLineY;
    if (through) past = "the death line without being lost";
    t.pastWallSteps = past ? t.pastWallSteps + 1 : 0;
    if (!past || (!through && t.pastWallSteps <= kMaxSqueezeSteps) || seenBefore(Kind::InField, &b)) return;
    record(Kind::InField, &b, ballName(index), fmt::format("at ({:.3f}, {:.3f}), past {}", p.x, p.y, past));
}

namespace {
// The speed keeping's pace, as the ball's rules give it: below the target a push of one unit of
// force, above it a brake of half the velocity (half a unit for a heavy ball), both for one step;
// above three times the launch speed an ordinary ball is cut back at once.
struct Keeping {
    float target;
    // Below the target: units per second squared.
    float push;
    // Above it: a heavy ball's units per second squared; an ordinary ball's share of its speed
    // per second.
    float brake;
    bool heavy;
    float launchSpeed;

    // Seconds it needs to bring a ball at speed into the band.
    double secondsToBand(float speed, float tolerance) const {
        const float low = target * (1.f - tolerance), high = target * (1.f + tolerance);
        if (speed < low) return (low - speed) / push;
        if (speed <= high) return 0.0;
        if (heavy) return (speed - high) / brake;
        if (speed > 3.f * launchSpeed) return eng::Time::kFixedDeltaTime;
        return std::log(speed / high) / brake;
    }
    // The most it can change a speed in one step.
    float stepChange(float speed) const {
        return static_cast<float>(eng::Time::kFixedDeltaTime) * std::max(push, heavy ? brake : brake * speed);
    }
};

Keeping keepingOf(const Ball& b, const eng::Rigidbody2D& rb) {
    const float mass = rb.mass() > 0.f ? rb.mass() : 1.f;
    return {b.launchSpeed / mass, 1.f / mass, 0.5f / mass, b.heavyBall, b.launchSpeed};
}
}  // namespace

void InvariantWatch::checkSpeed(const Ball& b, size_t index, float speed, bool steered, Tracked& s) {
    const Keeping k = keepingOf(b, *b.rb);
    const bool inBand = std::fabs(speed - k.target) <= kSpeedTolerance * k.target;
    const bool fresh = s.lastSpeed < 0.f;
    // A change beyond what the keeping can make (with room for a wall's nudge) is a stroke of
    // the rules: the time to get back counts from it.
    const bool stroke = fresh || steered || std::fabs(speed - s.lastSpeed) > 2.f * k.stepChange(s.lastSpeed) + 0.15f;
    s.lastSpeed = speed;
    if (inBand) {
        s.dueStep = -1;
        return;
    }
    if (stroke || s.dueStep < 0) {
        const double allowed = 1.25 * k.secondsToBand(speed, kSpeedTolerance) + 0.5;
        s.dueStep = steps_ + static_cast<int64_t>(std::ceil(allowed / eng::Time::kFixedDeltaTime));
        s.strokeSpeed = speed;
    }
    if (steps_ <= s.dueStep || seenBefore(Kind::Speed, &b)) return;
    const eng::Vector2 p = b.transform().position().xy();
    record(Kind::Speed, &b, ballName(index),
           fmt::format("speed {:.3f} at ({:.3f}, {:.3f}), target {:.3f}: not back within 10 % in the time its speed "
                       "keeping needs from {:.3f}",
                       speed, p.x, p.y, k.target, s.strokeSpeed));
}

void InvariantWatch::checkInBlock(const Ball& b, size_t index) {
    const eng::Vector2 p = b.transform().position().xy();
    under_.clear();
    eng::physics().overlapPointAll(p, under_);
    for (const eng::Collider2D* c : under_) {
        const eng::Rigidbody2D* body = c->attachedRigidbody();
        const Hex* h = (body ? body->gameObject() : c->gameObject()).getComponent<Hex>();
        if (!h || h->isDying() || c->isTrigger()) continue;
        if (!seenBefore(Kind::InBlock, &b)) {
            record(Kind::InBlock, &b, ballName(index), fmt::format("centre at ({:.3f}, {:.3f}) inside {}", p.x, p.y, blockName(*h)));
        }
        return;
    }
}

void InvariantWatch::checkBlocks(const GameManage& gm) {
    for (const eng::Ref<Hex>& ref : gm.getHexes()) {
        const Hex* h = ref.get();
        if (!h || !h->gameObject().activeInHierarchy()) continue;
        const eng::Vector2 p = h->transform().position().xy();
        if (!finite(p)) {
            if (!seenBefore(Kind::Finite, h)) record(Kind::Finite, h, blockName(*h), fmt::format("position ({}, {})", p.x, p.y));
            continue;
        }
        const char* past = blockOutsideField(*h);
        if (past && !seenBefore(Kind::BlockInField, h)) {
            record(Kind::BlockInField, h, blockName(*h), fmt::format("at ({:.3f}, {:.3f}), past {}", p.x, p.y, past));
        }
    }
}

void InvariantWatch::checkClocksAndScore(const GameManage* gm, bool endOfFrame) {
    if (endOfFrame) {
        // The frame clock; the fixed steps keep their own, which never passes it.
        const double now = eng::time().timeAsDouble();
        if (now < lastGameClock_ && !seenBefore(Kind::Clock, nullptr)) {
            record(Kind::Clock, nullptr, "game clock", fmt::format("from {} to {}", lastGameClock_, now));
        }
        lastGameClock_ = now;
    }
    if (!gm) return;
    if (match_.get() != gm) {
        // A match of its own (the first, or one started again): its own baselines.
        match_ = gm;
        lastScore_ = gm->getScore();
        lastMatchClock_ = gm->getTime();
        return;
    }
    const int32_t score = gm->getScore();
    if (score < lastScore_ && !seenBefore(Kind::Score, gm)) {
        record(Kind::Score, gm, "score", fmt::format("from {} to {}", lastScore_, score));
    }
    lastScore_ = score;
    const float clock = gm->getTime();
    if (clock < lastMatchClock_ && !seenBefore(Kind::Clock, gm)) {
        record(Kind::Clock, gm, "match clock", fmt::format("from {} to {}", lastMatchClock_, clock));
    }
    lastMatchClock_ = clock;
}

}  // namespace tw::sim
