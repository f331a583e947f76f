/*
 * Judges levels that have already been read against the game's content rules and words what it
 * finds. One pass looks at a single level: its own settings first, then its blocks, including
 * where a boss formation would carry them. The catalogue check runs that pass on each level and
 * adds the rules that need all of them, such as unique ids and complete biomes. Problems made here
 * carry only indexes and a text, so the describing functions need the same catalogue to turn the
 * indexes into names.
 */
#include "core/LevelValidator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

namespace tw {
namespace {

// Range of a block's centre in world units; the block's own extent is added later.
struct Box {
    float minX, maxX, minY, maxY;
};

// The level's blocks in depth 0 by (column, row).
using Cells = std::map<std::pair<int, int>, const HexData*>;

// Centre of a cell as the grid lays it out: pointy-top hexagons in offset rows, odd rows half a
// cell to the right, rows three quarters of a cell apart.
eng::Vector2 cellCentre(const LevelData& l, eng::Vector3Int c) {
    // With cells 1 by 1 and the grid at the origin, cell (2, 1) lies at x 2.5 and y 0.75. The
    // lowest bit gives 1 for row -1 too, so negative odd rows shift the same way.
    const float w = l.gridCellSize.x, h = l.gridCellSize.y;
    return {l.gridCellPosition.x + (static_cast<float>(c.x) + 0.5f * static_cast<float>(c.y & 1)) * w,
            l.gridCellPosition.y + 0.75f * static_cast<float>(c.y) * h};
}

// An empty cell counts as no element.
bool isElementAt(const Cells& cells, int x, int y) {
    auto it = cells.find({x, y});
    return it != cells.end() && DataTypes::IsElement(it->second->hexType);
}

// The area a block's centre sweeps under the level's boss movement.
Box sweep(const LevelData& l, const HexData& h, const Cells& cells) {
    const eng::Vector2 p = cellCentre(l, h.cellLocation);
    // Starts as a single point, which is also the answer for a level without a boss; the patterns
    // only widen it.
    Box b{p.x, p.x, p.y, p.y};
    if (!l.isBossLevel) return b;
    switch (l.movementType) {
        // The two sideways patterns reach in opposite directions, one unit right here and one unit
        // left below.
        case BossMovement::AllRightLeft: b.maxX += 1.f; break;
        case BossMovement::ColumnsRightLeft: b.minX -= 1.f; break;
        case BossMovement::AllUpDown:
        case BossMovement::RandomUpDown:
        case BossMovement::VerticalWave:
        case BossMovement::HorizontalWave: b.maxY += 1.f; break;
        case BossMovement::BreatheFromCenter: {
            // One unit straight away from the world's origin, not the grid's: a centre at (3, 4)
            // moves out to (3.6, 4.8). The minimum and maximum are needed because left of or below
            // the origin the outer point is the smaller one.
            const eng::Vector2 out = p + p.normalized();
            b = {std::min(p.x, out.x), std::max(p.x, out.x), std::min(p.y, out.y), std::max(p.y, out.y)};
            break;
        }
        case BossMovement::RotateAroundElements: {
            // Element blocks are the pivots, so their centres stay put.
            if (DataTypes::IsElement(h.hexType)) break;
            // A plain block next to an element block circles it.
            const int x = h.cellLocation.x, y = h.cellLocation.y;
            // The diagonal neighbours depend on the row's parity: columns x and x + 1 in an odd
            // row, x - 1 and x in an even one.
            const bool odd = (y & 1) != 0;
            const std::array<std::pair<int, int>, 6> ring = {{{x - 1, y}, {x + 1, y}, {odd ? x : x - 1, y + 1},
                                                              {odd ? x + 1 : x, y + 1}, {odd ? x : x - 1, y - 1},
                                                              {odd ? x + 1 : x, y - 1}}};
            for (auto [ex, ey] : ring) {
                if (!isElementAt(cells, ex, ey)) continue;
                const eng::Vector2 c = cellCentre(l, {ex, ey, h.cellLocation.z});
                // The full circle around the pivot is taken, whatever the starting angle. With a
                // cell width of 1, a block at x 2 beside an element at x 3 has radius 1 and sweeps
                // x 2 to 4. Several element neighbours widen the same box, so it covers each of
                // the circles.
                const float r = (p - c).magnitude();
                b.minX = std::min(b.minX, c.x - r);
                b.maxX = std::max(b.maxX, c.x + r);
                b.minY = std::min(b.minY, c.y - r);
                b.maxY = std::max(b.maxY, c.y + r);
            }
            break;
        }
        default: break;
    }
    return b;
}

// Both ends of the column and row ranges are allowed, and only depth 0.
bool inCellRange(eng::Vector3Int c) {
    return c.x >= LevelValidator::kMinColumn && c.x <= LevelValidator::kMaxColumn && c.y >= LevelValidator::kMinRow &&
           c.y <= LevelValidator::kMaxRow && c.z == 0;
}

// Calls reached(what) for each edge of the field that the block (its own extent around its centre,
// and where a boss formation carries it) goes past. The level's cell size must be positive.
template <typename Reached>
void forEachWallReached(const LevelData& l, const HexData& h, const Cells& cells, Reached reached) {
    // Calls back at most three times: the two side walls share one call, then come the top wall
    // and the lowest height.
    const Box b = sweep(l, h, cells);
    const eng::Vector3 size = l.gridCellSize;
    // Half the block's size, as the scale multiplies the cell size: a cell width of 1.2 at scale
    // 0.5 gives 0.3.
    const float halfW = 0.5f * size.x * h.hexScaleFactor.x, halfH = 0.5f * size.y * h.hexScaleFactor.y;
    // A turning block reaches as far as its corners in every direction.
    const bool turns = l.isBossLevel && l.movementType == BossMovement::RotateAroundElements;
    const float rx = turns ? std::max(halfW, halfH) : halfW, ry = turns ? std::max(halfW, halfH) : halfH;
    // Slack for float rounding, so a block flush with a wall is not reported.
    const float eps = 1e-3f;
    if (b.minX - rx < -LevelValidator::kWallInnerX - eps || b.maxX + rx > LevelValidator::kWallInnerX + eps) {
        reached(l.isBossLevel ? "moves into the side wall" : "overlaps the side wall");
    }
    if (b.maxY + ry > LevelValidator::kTopWallY + eps) reached(l.isBossLevel ? "moves into the top wall" : "overlaps the top wall");
    if (b.minY - ry < LevelValidator::kLowestBlockY - eps) {
        reached(l.isBossLevel ? "moves too low, where the paddle needs room" : "sits too low, where the paddle needs room");
    }
}

std::string cellText(eng::Vector3Int c) { return fmt::format("({}, {}, {})", c.x, c.y, c.z); }

// Both ends count as inside. NaN fails the comparisons and so is out of range.
bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }

}  // namespace

// The index li only labels the problems; the level need not belong to a catalogue.
std::vector<LevelFileProblem> LevelValidator::checkLevel(const LevelData& l, int li) {
    std::vector<LevelFileProblem> out;
    auto levelProblem = [&](std::string what) { out.push_back({"", std::move(what), li, -1}); };
    auto blockProblem = [&](int bi, std::string what) { out.push_back({"", std::move(what), li, bi}); };

    // Relies on the six elements having consecutive values from Fire to Shadow.
    const bool knownBiome = l.biomeType >= BiomeType::Fire && l.biomeType <= BiomeType::Shadow;
    if (!knownBiome) levelProblem(fmt::format("biome {} is not one of the six elements", enumName(l.biomeType)));
    if (l.levelId < 1) levelProblem(fmt::format("id {} is not a positive number", l.levelId));
    const eng::Vector3 size = l.gridCellSize;
    // Also decides whether the wall tests further down can run. A positive, finite size outside
    // the allowed limits still counts as good here, so such a level gets its wall problems listed
    // too.
    const bool goodSize = size.x > 0.f && size.y > 0.f && size.z > 0.f && std::isfinite(size.x) &&
                          std::isfinite(size.y) && std::isfinite(size.z);
    if (!goodSize) {
        levelProblem(fmt::format("cell size ({}, {}, {}) has a zero or negative component", size.x, size.y, size.z));
    } else if (!inRange(size.x, kMinCellSize, kMaxCellSize) || !inRange(size.y, kMinCellSize, kMaxCellSize) ||
               !inRange(size.z, kMinCellSize, kMaxCellSize)) {
        levelProblem(fmt::format("cell size ({}, {}, {}) has a component outside {} to {}", size.x, size.y, size.z,
                                 kMinCellSize, kMaxCellSize));
    }
    const eng::Vector3 at = l.gridCellPosition;
    if (!inRange(at.x, -kMaxGridOffset, kMaxGridOffset) || !inRange(at.y, -kMaxGridOffset, kMaxGridOffset) ||
        !inRange(at.z, -kMaxGridOffset, kMaxGridOffset)) {
        levelProblem(fmt::format("grid position ({}, {}, {}) has a component outside -{} to {}", at.x, at.y, at.z,
                                 kMaxGridOffset, kMaxGridOffset));
    }
    // The negated comparison catches NaN, which a plain "not above 0" test written with <= would
    // let through.
    if (!(l.pointMultiplier > 0.f) || !std::isfinite(l.pointMultiplier)) {
        levelProblem(fmt::format("pointMultiplier {} is not above 0", l.pointMultiplier));
    } else if (l.pointMultiplier > kMaxPointMultiplier) {
        levelProblem(fmt::format("pointMultiplier {} is above {}", l.pointMultiplier, kMaxPointMultiplier));
    }
    // None must stay the value right after the last pattern, since it serves as the open end of
    // the range.
    if (l.isBossLevel && !(l.movementType >= BossMovement::AllRightLeft && l.movementType < BossMovement::None)) {
        levelProblem(fmt::format("boss level with movementType {}, which is not one of the eight patterns",
                                 enumName(l.movementType)));
    }
    if (l.hexData.empty()) levelProblem("has no blocks, so it would be won at once");
    if (l.hexData.size() > kMaxBlocksPerLevel) {
        // Each block beyond would also break a rule of its own; one line says it all.
        levelProblem(fmt::format("has {} blocks; a level holds at most {}, one per cell of the field", l.hexData.size(),
                                 kMaxBlocksPerLevel));
        return out;
    }

    // Points into the level's own block list, which must not change while this is in use.
    Cells cells;
    // Keyed with the depth, so blocks in the same column and row but at different depths do not
    // clash.
    std::map<std::tuple<int, int, int>, int> occupied;
    for (size_t j = 0; j < l.hexData.size(); ++j) {
        const HexData& h = l.hexData[j];
        const eng::Vector3Int c = h.cellLocation;
        if (h.cellLocation.z == 0) cells.emplace(std::make_pair(c.x, c.y), &h);
        auto [it, fresh] = occupied.emplace(std::make_tuple(c.x, c.y, c.z), static_cast<int>(j));
        // The first block in a cell keeps it: if blocks 2, 5 and 7 share one, then 5 and 7 are
        // each reported against 2.
        if (!fresh) blockProblem(static_cast<int>(j), fmt::format("shares its cell with block {}", it->second));
    }
    // A second pass, because the sweep of a block may depend on an element block that comes later
    // in the list; the cell map must be complete first.
    for (size_t j = 0; j < l.hexData.size(); ++j) {
        const int bi = static_cast<int>(j);
        const HexData& h = l.hexData[j];
        const eng::Vector3Int c = h.cellLocation;
        if (!isDefined(h.hexType)) {
            blockProblem(bi, fmt::format("block type {} is unknown", enumName(h.hexType)));
        } else if (h.hexType == HexType::Test || h.hexType == HexType::Default) {
            blockProblem(bi, fmt::format("block type {} has no look or behaviour for a level", enumName(h.hexType)));
        }
        if (h.health < 1) blockProblem(bi, fmt::format("health {} is below 1", h.health));
        if (h.points < 0 || h.points > kMaxPoints) {
            blockProblem(bi, fmt::format("points {} are outside 0 to {}", h.points, kMaxPoints));
        }
        // NaN lands in this branch, and an infinite scale in the next one.
        if (!(h.hexScaleFactor.x > 0.f) || !(h.hexScaleFactor.y > 0.f)) {
            blockProblem(bi, fmt::format("scale ({}, {}) has a zero or negative component", h.hexScaleFactor.x,
                                         h.hexScaleFactor.y));
        } else if (h.hexScaleFactor.x > kMaxScale || h.hexScaleFactor.y > kMaxScale) {
            blockProblem(bi, fmt::format("scale ({}, {}) has a component above {}", h.hexScaleFactor.x, h.hexScaleFactor.y,
                                         kMaxScale));
        }
        if (!inCellRange(c)) {
            blockProblem(bi, fmt::format("cell {} is outside the field (columns {} to {}, rows {} to {}, depth 0)",
                                         cellText(c), kMinColumn, kMaxColumn, kMinRow, kMaxRow));
            // One message is enough; a block outside the grid's range would mostly go past a wall
            // as well.
            continue;
        }
        // The wall test needs a positive cell size, and the bad size is already reported for the
        // level.
        if (!goodSize) continue;
        forEachWallReached(l, h, cells, [&](const char* what) { blockProblem(bi, what); });
    }
    return out;
}

// Answers for one block whether its cell and extent fit the field. Its type, health and points,
// and whether another block has the cell, are not considered.
bool LevelValidator::holdsBlock(const LevelData& level, const HexData& block) {
    if (!inCellRange(block.cellLocation)) return false;
    const eng::Vector3 size = level.gridCellSize;
    if (!(size.x > 0.f && size.y > 0.f && std::isfinite(size.x) && std::isfinite(size.y))) return false;
    bool inside = true;
    // The empty cell map means no element neighbours are found, so circling around them is left
    // out, though in a rotating level the block's larger turning reach still counts.
    forEachWallReached(level, block, {}, [&](const char*) { inside = false; });
    return inside;
}

std::vector<LevelFileProblem> LevelValidator::check(const GameData& data) {
    std::vector<LevelFileProblem> out;
    auto levelProblem = [&](int li, std::string what) { out.push_back({"", std::move(what), li, -1}); };

    std::map<std::pair<int, int>, int> firstIndexOf;  // (biome, id) -> level index
    // Both arrays are indexed by the biome's number, which must therefore be 0 to 5; the
    // knownBiome test below keeps other values out.
    std::array<std::set<int>, 6> idsPerBiome;
    std::array<int, 6> levelsPerBiome{};
    std::set<int> patternsUsed;

    for (size_t i = 0; i < data.allLevelData.size(); ++i) {
        const int li = static_cast<int>(i);
        const LevelData& l = data.allLevelData[i];
        std::vector<LevelFileProblem> own = checkLevel(l, li);
        // The level's own problems come before the catalogue's problems about that level, such as
        // a repeated id.
        out.insert(out.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
        const bool knownBiome = l.biomeType >= BiomeType::Fire && l.biomeType <= BiomeType::Shadow;
        if (knownBiome) {
            const int b = static_cast<int>(l.biomeType);
            auto [it, fresh] = firstIndexOf.emplace(std::make_pair(b, l.levelId), li);
            if (!fresh) {
                levelProblem(li, fmt::format("id {} is already used by allLevelData[{}]; only the first is ever played",
                                             l.levelId, it->second));
            }
            idsPerBiome[static_cast<size_t>(b)].insert(l.levelId);
            // Counts duplicates, while the set drops them. Ids 1, 1 and 3 give a count of 3 but
            // leave 2 missing, so both are needed to see that a biome is incomplete.
            ++levelsPerBiome[static_cast<size_t>(b)];
        }
        // A boss level with an invalid pattern was reported above and must not count as using one.
        if (l.isBossLevel && l.movementType >= BossMovement::AllRightLeft && l.movementType < BossMovement::None) {
            patternsUsed.insert(static_cast<int>(l.movementType));
        }
    }

    for (BiomeType biome : kElementBiomes) {
        const auto b = static_cast<size_t>(biome);
        std::vector<int> missing;
        for (int id = 1; id <= kLevelsPerBiome; ++id) {
            if (!idsPerBiome[b].count(id)) missing.push_back(id);
        }
        // A biome with the full range of ids plus a repeated one fails on the count alone; the
        // message then has no list of missing ids.
        if (levelsPerBiome[b] != kLevelsPerBiome || !missing.empty()) {
            out.push_back({"", fmt::format("{} has {} levels, needs {} with ids 1 to {}{}", enumName(biome),
                                           levelsPerBiome[b], kLevelsPerBiome, kLevelsPerBiome,
                                           missing.empty() ? "" : fmt::format(" (missing {})", fmt::join(missing, ", "))),
                           -1, -1});
        }
        // Looks at the first level with the highest required id. If there is none, the id is
        // already in the missing list.
        auto last = firstIndexOf.find({static_cast<int>(biome), kLevelsPerBiome});
        if (last != firstIndexOf.end() && !data.allLevelData[static_cast<size_t>(last->second)].isBossLevel) {
            levelProblem(last->second, fmt::format("the last level of {} must be a boss level", enumName(biome)));
        }
    }
    std::vector<std::string> unused;
    // Walks the pattern values from 0 up to None, naming the unused ones together in a single
    // problem.
    for (int p = 0; p < static_cast<int>(BossMovement::None); ++p) {
        if (!patternsUsed.count(p)) unused.push_back(enumName(static_cast<BossMovement>(p)));
    }
    if (!unused.empty()) {
        out.push_back({"", fmt::format("no boss level uses {}", fmt::join(unused, ", ")), -1, -1});
    }
    return out;
}

// Gives text such as "Fire level 3 (allLevelData[2])". An index past the end gives only the path,
// and a negative one an empty text.
std::string LevelValidator::describeLevel(const GameData& data, int levelIndex) {
    if (levelIndex < 0) return "";
    const std::string at = fmt::format("allLevelData[{}]", levelIndex);
    if (static_cast<size_t>(levelIndex) >= data.allLevelData.size()) return at;
    const LevelData& l = data.allLevelData[static_cast<size_t>(levelIndex)];
    return fmt::format("{} level {} ({})", enumName(l.biomeType), l.levelId, at);
}

std::string LevelValidator::describe(const GameData& data, const LevelFileProblem& p) {
    // Reader problems already carry their JSON path; prefix the level they belong to.
    if (!p.where.empty()) {
        if (p.levelIndex >= 0 && static_cast<size_t>(p.levelIndex) < data.allLevelData.size()) {
            const LevelData& l = data.allLevelData[static_cast<size_t>(p.levelIndex)];
            return fmt::format("{} level {}: {}: {}", enumName(l.biomeType), l.levelId, p.where, p.what);
        }
        return p.where + ": " + p.what;
    }
    std::string s = describeLevel(data, p.levelIndex);
    if (p.blockIndex >= 0) {
        s += fmt::format(", block {}", p.blockIndex);
        const auto& levels = data.allLevelData;
        // The indexes may not fit this catalogue, so both are checked before the block is looked
        // up; without a match the text stops at the block's number.
        if (p.levelIndex >= 0 && static_cast<size_t>(p.levelIndex) < levels.size() &&
            static_cast<size_t>(p.blockIndex) < levels[static_cast<size_t>(p.levelIndex)].hexData.size()) {
            const HexData& h = levels[static_cast<size_t>(p.levelIndex)].hexData[static_cast<size_t>(p.blockIndex)];
            s += fmt::format(" ({} at {})", enumName(h.hexType), cellText(h.cellLocation));
        }
    }
    // The prefix is empty for problems of the whole catalogue, which have -1 for both indexes.
    return s.empty() ? p.what : s + ": " + p.what;
}

}  // namespace tw
