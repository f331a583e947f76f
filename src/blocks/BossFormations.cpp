// The boss's eight formation patterns: one table of how each splits the blocks into groups, how
// each group moves, over how long and how much later than the one before. Cells here are the grid
// cells under the blocks' world positions when the pattern starts.
#include "blocks/BossBattle.h"

#include "blocks/Hex.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <map>

namespace tw {

using eng::Vector3;

namespace {

eng::Vector3Int cellOf(const Hex& h) { return Hex::cellPosFromWorld(h.transform().position()); }

}  // namespace

struct BossBattle::Formation {
    BossMovement movement;
    Grouping grouping;
    Motion motion;
    // Game seconds of one translation, or of one full turn.
    float seconds;
    // The k-th group starts k times this many seconds after the first; with randomDelay each group
    // draws its own share of it (a random number in [0, 1]).
    float delayStep;
    bool randomDelay;
};

const BossBattle::Formation* BossBattle::formationOf(BossMovement movement) {
    static constexpr Formation kFormations[] = {
        {BossMovement::AllRightLeft, Grouping::All, Motion::RightLeft, 2.f, 0.f, false},
        {BossMovement::AllUpDown, Grouping::All, Motion::UpDown, 2.f, 0.f, false},
        {BossMovement::ColumnsRightLeft, Grouping::Columns, Motion::ColumnsInTurn, 2.f, 0.f, false},
        {BossMovement::RandomUpDown, Grouping::TopBlocksAtRandom, Motion::UpDown, 1.f, 1.f, true},
        {BossMovement::VerticalWave, Grouping::Columns, Motion::UpDown, 2.f, 0.25f, false},
        {BossMovement::HorizontalWave, Grouping::Rows, Motion::UpDown, 1.f, 0.25f, false},
        {BossMovement::RotateAroundElements, Grouping::ElementRings, Motion::Turn, 7.f, 0.f, false},
        {BossMovement::BreatheFromCenter, Grouping::EachBlock, Motion::Breathe, 2.f, 0.f, false},
    };
    for (const Formation& f : kFormations) {
        if (f.movement == movement) return &f;
    }
    return nullptr;
}

void BossBattle::moveHexes() {
    // None, or a value no pattern has: the blocks stand still (the shots still come).
    if (const Formation* f = formationOf(movementType)) startFormation(*f);
}

void BossBattle::MoveAllRightLeft() { startFormation(*formationOf(BossMovement::AllRightLeft)); }
void BossBattle::MoveAllUpDown() { startFormation(*formationOf(BossMovement::AllUpDown)); }
void BossBattle::moveRightLeftColumns() { startFormation(*formationOf(BossMovement::ColumnsRightLeft)); }
void BossBattle::moveRandomUpDown() { startFormation(*formationOf(BossMovement::RandomUpDown)); }
void BossBattle::moveWave() { startFormation(*formationOf(BossMovement::VerticalWave)); }
void BossBattle::moveWaveHorizontal() { startFormation(*formationOf(BossMovement::HorizontalWave)); }
void BossBattle::rotateAroundElements() { startFormation(*formationOf(BossMovement::RotateAroundElements)); }
void BossBattle::breathe() { startFormation(*formationOf(BossMovement::BreatheFromCenter)); }

void BossBattle::startFormation(const Formation& f) {
    const std::vector<Group*> groups = makeGroups(f.grouping);
    if (f.motion == Motion::ColumnsInTurn) {
        if (!groups.empty()) startCoroutine(moveColumns(f.seconds));
        return;
    }
    for (size_t k = 0; k < groups.size(); ++k) {
        Group& g = *groups[k];
        const float delay = (f.randomDelay ? eng::random().value() : 1.f) * f.delayStep * static_cast<float>(k);
        switch (f.motion) {
            case Motion::RightLeft: startCoroutine(moveRightLeft(g, delay, f.seconds)); break;
            case Motion::UpDown: startCoroutine(moveUpDown(g, delay, f.seconds)); break;
            case Motion::Turn: startCoroutine(rotate(g, delay, f.seconds)); break;
            case Motion::Breathe: startCoroutine(moveRelativeToCenter(g, f.seconds)); break;
            case Motion::ColumnsInTurn: break;
        }
    }
}

std::vector<BossBattle::Group*> BossBattle::makeGroups(Grouping grouping) {
    std::vector<Group*> out;
    const std::vector<eng::Ref<Hex>> live = liveHexes();
    auto add = [&](std::vector<eng::Ref<Hex>> blocks) {
        Group& g = newGroup();
        g.hexes = std::move(blocks);
        out.push_back(&g);
    };
    switch (grouping) {
        case Grouping::All: add(live); break;
        case Grouping::EachBlock:
            for (const eng::Ref<Hex>& h : live) add({h});
            break;
        case Grouping::Columns:
        case Grouping::Rows: {
            // In ascending order of the cell's column (or row).
            std::map<int32_t, std::vector<eng::Ref<Hex>>> keyed;
            for (const eng::Ref<Hex>& h : live) {
                const eng::Vector3Int c = cellOf(*h);
                keyed[grouping == Grouping::Columns ? c.x : c.y].push_back(h);
            }
            for (auto& [key, blocks] : keyed) add(std::move(blocks));
            break;
        }
        case Grouping::TopBlocksAtRandom: {
            // Only blocks with nothing above them move, each in one of four groups drawn at random.
            const Vector3 half{Hex::worldPosOfCell({1, 0, 0}).x / 2.f, 0.f, 0.f};
            std::vector<eng::Ref<Hex>> buckets[4];
            for (const eng::Ref<Hex>& h : live) {
                const eng::Vector3Int c = cellOf(*h);
                const Vector3 above = Hex::worldPosOfCell({c.x, c.y + 1, 0});
                if (Hex::getHexAt(above + half) || Hex::getHexAt(above - half)) continue;
                buckets[eng::random().range(0, 4)].push_back(h);
            }
            for (auto& bucket : buckets) {
                if (!bucket.empty()) add(std::move(bucket));
            }
            break;
        }
        case Grouping::ElementRings: {
            // Each element block first, then the plain blocks of the ring round its cell.
            HexRingBuffer<Vector3> ring;
            for (const eng::Ref<Hex>& ref : live) {
                Hex& centre = *ref;
                if (!Hex::isElement(centre.getHexType())) continue;
                std::vector<eng::Ref<Hex>> blocks{ref};
                Hex::getHexRingInWorldPos(cellOf(centre), 1, ring);
                for (const Vector3& p : ring) {
                    Hex* h = Hex::getHexAt(p);
                    if (h && h != &centre && !Hex::isElement(h->getHexType())) blocks.emplace_back(h);
                }
                add(std::move(blocks));
            }
            break;
        }
    }
    return out;
}

eng::Routine BossBattle::moveColumns(float seconds) {
    // Every group of this pattern is a column, already in ascending order: the left-most goes
    // left first, then the right-most goes right first, one at a time.
    const size_t n = groups_.size();
    while (true) {
        bool any = false;
        for (size_t k = 0; k < 2 * n; ++k) {
            Group& column = *groups_[k < n ? k : 2 * n - 1 - k];
            column.dropDestroyed();
            if (column.empty()) continue;
            any = true;
            column.beginMove({k < n ? -1.f : 1.f, 0.f}, seconds);
            bool waited = false;
            for (; column.stepMove(); waited = true) co_await eng::nextGameFrame();
            if (!waited) co_await eng::nextGameFrame();
        }
        if (!any) co_return;
    }
}

}  // namespace tw
