/*
 * Reads a headless match's state into a flat record, prints that record as one line of JSON, and
 * parses and checks the arguments that describe such a match. SimResult::of copies the request and
 * the match's counters; both JSON forms then go through writeBody, so they differ only in the
 * wall-clock field. The parsers report bad input through their return values, and checkLevel turns
 * a level that cannot be played into a message and an exit code.
 */
#include "sim/SimResult.h"

#include "core/LevelLoader.h"
#include "match/GameManage.h"
#include "profile/JsonWriter.h"
#include "profile/RewardsPayout.h"

#include <fmt/format.h>

#include <cctype>

namespace tw::sim {

// A won match that is still collecting essence reports an empty string, the same as a running one,
// so a caller that polls goes on until the essence is in. The win is tested before the lives, so a
// match won with 0 lives left counts as won.
std::string matchOutcome(const GameManage& gm) {
    if (gm.isGameWon()) return gm.isCollectingEssence() ? std::string() : std::string("won");
    if (gm.getLives() <= 0) return "lost";
    return {};
}

// Leaves gameSeconds, frames, violations and wallSeconds at their defaults, because neither
// argument supplies them here; the caller has to fill them in.
SimResult SimResult::of(const GameManage& gm, const SimRequest& request, std::string result) {
    SimResult r;
    r.biome = request.biome;
    r.levelId = request.levelId;
    r.seed = request.seed;
    r.loadout = request.loadout;
    r.result = std::move(result);
    r.score = gm.getScore();
    r.time = gm.getTime();
    r.lives = gm.getLives();
    r.ballHits = gm.getBallHitCount();
    r.blocksDestroyed = gm.getNumHexesDestroyed();
    r.destructibleHexes = gm.getDestructibleHexes();
    r.skillsFired = gm.getSkillsFired();
    // Every element gets an entry first, so one that was never collected still prints as 0 and the
    // JSON keeps the same keys from run to run.
    for (BiomeType b : kElementBiomes) r.essence[b] = 0;
    for (const auto& [b, n] : gm.getEssence()) r.essence[b] += n;
    // Tests r.result, not the parameter, which was moved from above.
    r.coins = r.result == "won" ? RewardsPayout::coinsFor(gm.getScore()) : 0;
    return r;
}

namespace {
void writeBody(JsonWriter& w, const SimResult& r) {
    w.key("biome"), w.string(enumName(r.biome));
    w.key("level"), w.integer(r.levelId);
    w.key("seed"), w.integer(r.seed);
    w.key("loadout");
    w.beginArray();
    for (PowerUps p : r.loadout) w.string(enumName(p));
    w.endArray();
    w.key("result"), w.string(r.result);
    w.key("score"), w.integer(r.score);
    w.key("time"), w.number(r.time);
    w.key("lives"), w.integer(r.lives);
    w.key("ballHits"), w.integer(r.ballHits);
    w.key("blocksDestroyed"), w.integer(r.blocksDestroyed);
    w.key("destructibleHexes"), w.integer(r.destructibleHexes);
    w.key("essence");
    w.beginObject();
    for (const auto& [b, n] : r.essence) w.key(enumName(b)), w.integer(n);
    w.endObject();
    w.key("coins"), w.integer(r.coins);
    w.key("gameSeconds"), w.number(static_cast<float>(r.gameSeconds));
    w.key("frames"), w.integer(r.frames);
    w.key("skillsFired"), w.integer(r.skillsFired);
    // A watched match with nothing broken prints an empty array, while an unwatched one has no
    // such key, so a reader can tell the two apart.
    if (r.violations) {
        w.key("violations");
        w.beginArray();
        for (const Violation& v : *r.violations) {
            w.beginObject();
            w.key("frame"), w.integer(v.frame);
            w.key("object"), w.string(v.object);
            w.key("invariant"), w.string(v.invariant);
            w.key("detail"), w.string(v.detail);
            w.key("times"), w.integer(v.times);
            w.endObject();
        }
        w.endArray();
    }
}
}  // namespace

std::string SimResult::toJsonLine() const {
    std::string out;
    JsonWriter w(out, false);
    w.beginObject();
    writeBody(w, *this);
    w.key("wallSeconds"), w.number(static_cast<float>(wallSeconds));
    w.endObject();
    return out;
}

// Simulated time, frames and any violations stay in this form, so two runs that differ in one of
// them compare as different.
std::string SimResult::deterministicPart() const {
    std::string out;
    JsonWriter w(out, false);
    w.beginObject();
    writeBody(w, *this);
    w.endObject();
    return out;
}

}  // namespace tw::sim

namespace tw::sim {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<BiomeType> parseBiome(std::string_view name) {
    for (BiomeType b : kElementBiomes) {
        if (lower(enumName(b)) == lower(name)) return b;
    }
    return std::nullopt;
}

std::optional<BotKind> parseBot(std::string_view name) {
    if (lower(name) == "perfect") return BotKind::Perfect;
    if (lower(name) == "human") return BotKind::Human;
    return std::nullopt;
}

// On failure, out keeps the skills read before the bad name; on success, unknown is left
// untouched. Repeated names are kept, in the order given.
bool parseLoadout(std::string_view text, std::vector<PowerUps>& out, std::string& unknown) {
    out.clear();
    size_t start = 0;
    // The test is <= so that empty text and a trailing comma end cleanly: for "a," the second pass
    // starts at 2, the size, finds an empty name, and sets start to 3, which ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view name = text.substr(start, comma - start);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
        if (!name.empty()) {
            const std::optional<PowerUps> p = enumFromName<PowerUps>(name);
            // Placeholder is a valid enumerator name but not a skill, so it is refused like an
            // unknown word.
            if (!p || *p == PowerUps::Placeholder) {
                unknown = std::string(name);
                return false;
            }
            out.push_back(*p);
        }
        start = comma + 1;
    }
    return true;
}

LevelCheck checkLevel(BiomeType biome, int levelId) {
    if (levelId == -1) return {};
    const std::string path = LevelLoader::getAppDataPath() + LevelLoader::gameDataProjectLocation;
    const LevelCatalogueRead read = LevelLoader::readCatalogue(path);
    // The level file is the game's own: without it, or broken, no named level can be played.
    if (!read.data) return {fmt::format("the level file {} {}", path, read.error), 1};
    for (const LevelData& l : read.data->allLevelData) {
        if (l.biomeType == biome && l.levelId == levelId) return {};
    }
    // Refused levels are looked up only after the playable ones, so this separates a level that
    // exists but breaks the rules (exit code 1) from one that does not exist (2). With 3 problems
    // the message gives the first and adds "and 2 more".
    if (const LevelCatalogueRead::Refused* r = read.refusedLevel(biome, levelId)) {
        return {fmt::format("{} level {} breaks the level rules and is not played: {}{} (tarnwick validate lists every "
                            "problem)",
                            enumName(biome), levelId, r->problem,
                            r->problemCount > 1 ? fmt::format(", and {} more", r->problemCount - 1) : ""),
                1};
    }
    return {fmt::format("{} has no level {} (levels are numbered from 1; -1 is a generated level)", enumName(biome), levelId),
            2};
}

}  // namespace tw::sim
