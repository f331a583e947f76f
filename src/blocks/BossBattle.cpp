// The boss's start, its shots and the two moves every formation is made of: a group's translation
// and a group's turn.
#include "blocks/BossBattle.h"

#include "blocks/Hex.h"
#include "blocks/MatchLink.h"
#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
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
    }
}

bool BossBattle::isFormationMoving() const {
    if (rotating_) return true;
    return std::any_of(groups_.begin(), groups_.end(), [](const auto& g) { return g->isMoving; });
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

eng::Routine BossBattle::Group::moveToPos(Vector2 deltaPos, float seconds) {
    TW_ASSERT(seconds > 0.f);
    if (seconds <= 0.f) seconds = 1e-3f;
    isMoving = true;
    dropDestroyed();
    futurePos.resize(hexes.size());
    originPos.resize(hexes.size());
    for (size_t i = 0; i < hexes.size(); ++i) {
        const Vector2 p = hexes[i]->transform().position().xy();
        originPos[i] = p;
        futurePos[i] = p + deltaPos;
    }
    float elapsed = 0.f;
    while (true) {
        dropDestroyed();
        if (hexes.empty()) break;
        // The move ends by time as well as by distance: with a long frame the first block can
        // step past the window round its target, and would then never stop. The last step is cut
        // to the time left, so a move by time lands exactly on its offset.
        const float dt = eng::time().deltaTime();
        const float step = std::min(dt, seconds - elapsed);
        for (size_t i = 0; i < hexes.size(); ++i) {
            Hex& h = *hexes[i];
            if (bodyTypeOf(h) != eng::RigidbodyType2D::Kinematic) continue;
            const Vector2 by = (futurePos[i] - originPos[i]) / seconds * step;
            h.transform().setPosition(h.transform().position() + Vector3{by.x, by.y, 0.f});
        }
        elapsed += dt;
        const Vector2 first = hexes[0]->transform().position().xy();
        if (elapsed >= seconds || Vector2::distance(first, futurePos[0]) <= kArrivedDistance) break;
        co_await eng::nextFrame();
    }
    isMoving = false;
}

eng::Routine BossBattle::Group::rotateAround(Vector3 center, float seconds) {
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
    co_await eng::nextFrame();
}

// ---------------------------------------------------------------- the routines per group

eng::Routine BossBattle::translate(Group& group, Vector2 delta, float seconds) {
    const uint64_t frame = eng::time().frameCount();
    co_await group.moveToPos(delta, seconds);
    if (eng::time().frameCount() == frame) co_await eng::nextFrame();
}

eng::Routine BossBattle::moveRightLeft(Group& group, float secondsDelay, float seconds) {
    if (secondsDelay > 0.f) co_await eng::WaitForSeconds{secondsDelay};
    while (!group.empty()) {
        co_await translate(group, {1.f, 0.f}, seconds);
        co_await translate(group, {-1.f, 0.f}, seconds);
    }
}

eng::Routine BossBattle::moveUpDown(Group& group, float secondsDelay, float seconds) {
    if (secondsDelay > 0.f) co_await eng::WaitForSeconds{secondsDelay};
    while (!group.empty()) {
        co_await translate(group, {0.f, 1.f}, seconds);
        co_await translate(group, {0.f, -1.f}, seconds);
    }
}

eng::Routine BossBattle::rotate(Group& group, float secondsDelay, float seconds) {
    group.dropDestroyed();
    if (group.empty()) co_return;
    const Vector3 center = group.hexes[0]->transform().position();
    if (secondsDelay > 0.f) co_await eng::WaitForSeconds{secondsDelay};
    rotating_ = true;
    while (!group.empty()) co_await group.rotateAround(center, seconds);
}

eng::Routine BossBattle::moveRelativeToCenter(Group& group, float seconds) {
    group.dropDestroyed();
    if (group.empty()) co_return;
    const Vector3 start = group.hexes[0]->transform().position();
    const Vector3 startPos{start.x, start.y, 0.f};
    while (true) {
        group.dropDestroyed();
        if (group.empty()) co_return;
        co_await translate(group, group.hexes[0]->transform().position().xy().normalized(), seconds);
        group.dropDestroyed();
        if (group.empty()) co_return;
        co_await translate(group, (startPos - group.hexes[0]->transform().position()).xy(), seconds);
    }
}

}  // namespace tw
