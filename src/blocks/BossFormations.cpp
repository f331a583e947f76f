// The boss's eight formation patterns: how each splits the blocks into groups and moves them.
// Cells here are the grid cells under the blocks' world positions when the pattern starts.
#include "blocks/BossBattle.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Physics2D.h"

#include <map>

namespace tw {

using eng::Vector2;
using eng::Vector3;

namespace {

// The pattern of each movement type, as a table.
struct Pattern {
    BossMovement movement;
    void (BossBattle::*start)();
};
constexpr Pattern kPatterns[] = {
    {BossMovement::AllRightLeft, &BossBattle::MoveAllRightLeft},
    {BossMovement::AllUpDown, &BossBattle::MoveAllUpDown},
    {BossMovement::ColumnsRightLeft, &BossBattle::moveRightLeftColumns},
    {BossMovement::RandomUpDown, &BossBattle::moveRandomUpDown},
    {BossMovement::VerticalWave, &BossBattle::moveWave},
    {BossMovement::HorizontalWave, &BossBattle::moveWaveHorizontal},
    {BossMovement::RotateAroundElements, &BossBattle::rotateAroundElements},
    {BossMovement::BreatheFromCenter, &BossBattle::breathe},
};

eng::Vector3Int cellOf(const Hex& h) { return Hex::cellPosFromWorld(h.transform().position()); }

}  // namespace

void BossBattle::moveHexes() {
    for (const Pattern& p : kPatterns) {
        if (p.movement == movementType) {
            (this->*p.start)();
            return;
        }
    }
    // None, or a value no pattern has: the blocks stand still (the shots still come).
}

void BossBattle::MoveAllRightLeft() {
    Group& g = newGroup();
    g.hexes = liveHexes();
    startCoroutine(moveRightLeft(g, 0.f, 2.f));
}

void BossBattle::MoveAllUpDown() {
    Group& g = newGroup();
    g.hexes = liveHexes();
    startCoroutine(moveUpDown(g, 0.f, 2.f));
}

void BossBattle::moveRightLeftColumns() {
    if (!groupByCell(true).empty()) startCoroutine(moveColumns());
}

eng::Routine BossBattle::moveColumns() {
    // Every group of this pattern is a column, already in ascending order: the left-most goes
    // left first, then the right-most goes right first.
    const size_t n = groups_.size();
    while (true) {
        bool any = false;
        for (size_t k = 0; k < 2 * n; ++k) {
            Group& column = *groups_[k < n ? k : 2 * n - 1 - k];
            column.dropDestroyed();
            if (column.empty()) continue;
            any = true;
            column.beginMove({k < n ? -1.f : 1.f, 0.f}, 2.f);
            bool waited = false;
            for (; column.stepMove(); waited = true) co_await eng::nextFrame();
            if (!waited) co_await eng::nextFrame();
        }
        if (!any) co_return;
    }
}

void BossBattle::moveRandomUpDown() {
    // Only blocks with nothing above them move: the ones at the top of the formation.
    const eng::Vector3 half{Hex::worldPosOfCell({1, 0, 0}).x / 2.f, 0.f, 0.f};
    std::vector<eng::Ref<Hex>> buckets[4];
    for (const eng::Ref<Hex>& ref : liveHexes()) {
        const eng::Vector3Int c = cellOf(*ref);
        const Vector3 above = Hex::worldPosOfCell({c.x, c.y + 1, 0});
        if (Hex::getHexAt(above + half) || Hex::getHexAt(above - half)) continue;
        buckets[eng::random().range(0, 4)].push_back(ref);
    }
    int k = 0;
    for (auto& bucket : buckets) {
        if (bucket.empty()) continue;
        Group& g = newGroup();
        g.hexes = std::move(bucket);
        startCoroutine(moveUpDown(g, eng::random().value() * static_cast<float>(k), 1.f));
        ++k;
    }
}

void BossBattle::moveWave() {
    const std::vector<Group*> columns = groupByCell(true);
    for (size_t k = 0; k < columns.size(); ++k) startCoroutine(moveUpDown(*columns[k], 0.25f * static_cast<float>(k), 2.f));
}

void BossBattle::moveWaveHorizontal() {
    const std::vector<Group*> rows = groupByCell(false);
    for (size_t k = 0; k < rows.size(); ++k) startCoroutine(moveUpDown(*rows[k], 0.25f * static_cast<float>(k), 1.f));
}

void BossBattle::rotateAroundElements() {
    const std::vector<eng::Ref<Hex>> live = liveHexes();
    HexRingBuffer<Vector3> ring;
    for (const eng::Ref<Hex>& ref : live) {
        Hex& centre = *ref;
        if (!Hex::isElement(centre.getHexType())) continue;
        Group& g = newGroup();
        g.hexes.push_back(ref);
        Hex::getHexRingInWorldPos(cellOf(centre), 1, ring);
        for (const Vector3& p : ring) {
            Hex* h = Hex::getHexAt(p);
            if (h && h != &centre && !Hex::isElement(h->getHexType())) g.hexes.emplace_back(h);
        }
        startCoroutine(rotate(g, 0.f, 7.f));
    }
}

void BossBattle::breathe() {
    for (const eng::Ref<Hex>& ref : liveHexes()) {
        Group& g = newGroup();
        g.hexes.push_back(ref);
        startCoroutine(moveRelativeToCenter(g, 2.f));
    }
}

std::vector<BossBattle::Group*> BossBattle::groupByCell(bool byColumn) {
    std::map<int32_t, std::vector<eng::Ref<Hex>>> keyed;
    for (const eng::Ref<Hex>& ref : liveHexes()) {
        const eng::Vector3Int c = cellOf(*ref);
        keyed[byColumn ? c.x : c.y].push_back(ref);
    }
    std::vector<Group*> out;
    for (auto& [key, blocks] : keyed) {
        Group& g = newGroup();
        g.hexes = std::move(blocks);
        out.push_back(&g);
    }
    return out;
}

}  // namespace tw
