#include "sim/SimResult.h"

#include "match/GameManage.h"
#include "profile/JsonWriter.h"
#include "profile/RewardsPayout.h"

namespace tw::sim {

std::string matchOutcome(const GameManage& gm) {
    if (gm.gameWon) return gm.collectingEssence ? std::string() : std::string("won");
    if (gm.lives <= 0) return "lost";
    return {};
}

SimResult SimResult::of(const GameManage& gm, const SimRequest& request, std::string result) {
    SimResult r;
    r.biome = request.biome;
    r.levelId = request.levelId;
    r.seed = request.seed;
    r.loadout = request.loadout;
    r.result = std::move(result);
    r.score = gm.score;
    r.time = gm.timeUsed;
    r.lives = gm.lives;
    r.ballHits = gm.ballHitCount;
    r.blocksDestroyed = gm.numHexesDestroyed;
    r.destructibleHexes = gm.destructibleHexes;
    for (BiomeType b : kElementBiomes) r.essence[b] = 0;
    for (const auto& [b, n] : gm.essenceCollected) r.essence[b] += n;
    r.coins = r.result == "won" ? RewardsPayout::coinsFor(gm.score) : 0;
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

std::string SimResult::deterministicPart() const {
    std::string out;
    JsonWriter w(out, false);
    w.beginObject();
    writeBody(w, *this);
    w.endObject();
    return out;
}

}  // namespace tw::sim
