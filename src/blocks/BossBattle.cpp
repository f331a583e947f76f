// The boss's start, its shots and the two moves every formation is made of: a group's translation
// and a group's turn.
#include "blocks/BossBattle.h"

#include "blocks/Hex.h"
#include "blocks/MatchLink.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace tw {

using eng::Vector2;
using eng::Vector3;

namespace {
// A translation ends once its first block is this close to its target (or its time is up).
constexpr float kArrivedDistance = 0.1f;

eng::RigidbodyType2D bodyTypeOf(const Hex& h) {
    const auto* rb = h.gameObject().getComponent<eng::Rigidbody2D>();
    return rb ? rb->bodyType() : eng::RigidbodyType2D::Static;
}
}  // namespace

// ---------------------------------------------------------------- start and shots

void BossBattle::start() {
    MatchLink* match = MatchLink::current();
    // The match makes the boss; a boss on its own has no blocks to move.
    TW_ASSERT(match);
    if (!match) return;
    match_ = MatchLink::currentHandle();
    hexes = &match->getHexes();
    movementType = match->getMovementType();
    startCoroutine(CheckShot());
    moveHexes();
}

std::vector<eng::Ref<Hex>> BossBattle::liveHexes() const {
    std::vector<eng::Ref<Hex>> out;
    if (!hexes) return out;
    out.reserve(hexes->size());
    for (const eng::Ref<Hex>& h : *hexes) {
        if (Hex* hex = h.get(); hex && !hex->isDying()) out.emplace_back(hex);
    }
    return out;
}

eng::Routine BossBattle::CheckShot() {
    while (true) {
        // The list is the match's and may grow meanwhile; it is walked by index.
        for (size_t i = 0; hexes && i < hexes->size(); ++i) {
            Hex* h = (*hexes)[i].get();
            if (!h || h->isDying() || !Hex::isElement(h->getHexType())) continue;
            if (eng::random().value() >= shotChance || !stunShot) continue;
            // Made under the block and let go at once, so it starts there and falls on its own.
            eng::GameObject* shot = eng::instantiate(stunShot, h->transform().position(), 0.f, &h->gameObject());
            if (!shot) continue;
            const eng::Vector3 ownScale = shot->transform().localScale();
            shot->transform().setParent(nullptr, true);
            shot->transform().setLocalScale(ownScale);
        }
        co_await eng::WaitForSeconds{timeBetweenShots};
        // The list is the match's: found again through it after every wait.
        MatchLink* match = match_.get();
        if (!match) co_return;
        hexes = &match->getHexes();
    }
}

BossBattle::Group& BossBattle::newGroup() {
    groups_.push_back(std::make_unique<Group>());
    return *groups_.back();
}

// ---------------------------------------------------------------- a group's moves

void BossBattle::Group::dropDestroyed() {
    size_t w = 0;
    for (size_t i = 0; i < hexes.size(); ++i) {
        if (!hexes[i]) continue;
        hexes[w] = hexes[i];
        if (i < futurePos.size()) futurePos[w] = futurePos[i];
        if (i < originPos.size()) originPos[w] = originPos[i];
        ++w;
    }
    hexes.resize(w);
    if (futurePos.size() > w) futurePos.resize(w);
    if (originPos.size() > w) originPos.resize(w);
}

void BossBattle::Group::beginMove(Vector2 deltaPos, float seconds) {
    TW_ASSERT(seconds > 0.f);
    moveSeconds_ = seconds > 0.f ? seconds : 1e-3f;
    moveElapsed_ = 0.f;
    isMoving = true;
    dropDestroyed();
    futurePos.resize(hexes.size());
    originPos.resize(hexes.size());
    for (size_t i = 0; i < hexes.size(); ++i) {
        const Vector2 p = hexes[i]->transform().position().xy();
        originPos[i] = p;
        futurePos[i] = p + deltaPos;
    }
}

bool BossBattle::Group::stepMove() {
    if (!isMoving) return false;
    dropDestroyed();
    if (hexes.empty()) {
        isMoving = false;
        return false;
    }
    // The move ends by time as well as by distance: with a long frame the first block can step
    // past the window round its target, and would then never stop. The last step is cut to the
    // time left, so a move that ends by time lands exactly on its offset.
    const float dt = eng::time().deltaTime();
    const float step = std::min(dt, moveSeconds_ - moveElapsed_);
    for (size_t i = 0; i < hexes.size(); ++i) {
        Hex& h = *hexes[i];
        if (bodyTypeOf(h) != eng::RigidbodyType2D::Kinematic) continue;
        const Vector2 by = (futurePos[i] - originPos[i]) / moveSeconds_ * step;
        h.transform().setPosition(h.transform().position() + Vector3{by.x, by.y, 0.f});
    }
    moveElapsed_ += dt;
    const Vector2 first = hexes[0]->transform().position().xy();
    if (moveElapsed_ >= moveSeconds_ || Vector2::distance(first, futurePos[0]) <= kArrivedDistance) isMoving = false;
    return isMoving;
}

eng::Routine BossBattle::Group::moveToPos(Vector2 deltaPos, float seconds) {
    beginMove(deltaPos, seconds);
    while (stepMove()) co_await eng::nextGameFrame();
}

void BossBattle::Group::rotateAround(Vector3 center, float seconds) {
    dropDestroyed();
    const float degrees = 360.f / seconds * eng::time().deltaTime();
    const float a = degrees * eng::mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    for (const eng::Ref<Hex>& ref : hexes) {
        Hex& h = *ref;
        if (bodyTypeOf(h) == eng::RigidbodyType2D::Dynamic) continue;
        eng::Transform& t = h.transform();
        const Vector3 p = t.position() - center;
        t.setPosition(center + Vector3{p.x * c - p.y * s, p.x * s + p.y * c, p.z});
        t.setRotation(t.rotation() + degrees);
    }
}

// ---------------------------------------------------------------- the routines per group
// Each translation is stepped in place rather than run as a routine of its own: a formation of a
// hundred and more groups would otherwise make a routine every few frames.

eng::Routine BossBattle::moveRightLeft(Group& group, float secondsDelay, float seconds) {
    return moveLegs(group, secondsDelay, seconds, Legs::RightLeft);
}

eng::Routine BossBattle::moveUpDown(Group& group, float secondsDelay, float seconds) {
    return moveLegs(group, secondsDelay, seconds, Legs::UpDown);
}

eng::Routine BossBattle::moveRelativeToCenter(Group& group, float seconds) {
    return moveLegs(group, 0.f, seconds, Legs::Breathe);
}

eng::Routine BossBattle::moveLegs(Group& group, float secondsDelay, float seconds, Legs legs) {
    group.dropDestroyed();
    if (group.empty()) co_return;
    const Vector2 start = group.hexes[0]->transform().position().xy();
    if (secondsDelay > 0.f) co_await eng::WaitForSeconds{secondsDelay};
    for (int leg = 0;; leg ^= 1) {
        group.dropDestroyed();
        if (group.empty()) co_return;
        const Vector2 here = group.hexes[0]->transform().position().xy();
        Vector2 delta;
        switch (legs) {
            case Legs::RightLeft: delta = {leg == 0 ? 1.f : -1.f, 0.f}; break;
            case Legs::UpDown: delta = {0.f, leg == 0 ? 1.f : -1.f}; break;
            // Out along the line from the world's origin through the block, then back to the start.
            case Legs::Breathe: delta = leg == 0 ? here.normalized() : start - here; break;
        }
        group.beginMove(delta, seconds);
        // A move that ends in the frame it began still gives the frame back, so a group with
        // nowhere to go never holds it.
        bool waited = false;
        for (; group.stepMove(); waited = true) co_await eng::nextGameFrame();
        if (!waited) co_await eng::nextGameFrame();
    }
}

eng::Routine BossBattle::rotate(Group& group, float secondsDelay, float seconds) {
    group.dropDestroyed();
    if (group.empty()) co_return;
    const Vector3 center = group.hexes[0]->transform().position();
    if (secondsDelay > 0.f) co_await eng::WaitForSeconds{secondsDelay};
    while (!group.empty()) {
        group.rotateAround(center, seconds);
        co_await eng::nextGameFrame();
    }
}

}  // namespace tw
