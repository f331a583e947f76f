// The JSON text of a profile. Member order is the order of the record tables and is part of the
// file format; maps are written in insertion order, enumeration values as integers.
#include "profile/JsonWriter.h"
#include "profile/SaveFile.h"

#include <charconv>

namespace tw {
namespace {

// JSON object keys have to be strings, so an integer id is printed as text first. The longest
// int32_t, -2147483648, takes 11 characters, so 16 are enough and the error code of to_chars needs
// no check.
void intKey(JsonWriter& w, int32_t k) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, k);
    // to_chars adds no terminating zero, so the length has to come from the returned end pointer.
    w.key(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// The elements go out as bare numbers, so renumbering an enumerator would change the meaning of
// profiles already saved. An empty list still writes its empty array.
template <class E>
void enumList(JsonWriter& w, const std::vector<E>& list) {
    w.beginArray();
    for (E e : list) w.integer(static_cast<int32_t>(e));
    w.endArray();
}

// Writes three separate objects, each keyed by id, so an id may appear in one and be absent from
// another. Their keys are written even when the maps are empty.
void writeLevel(JsonWriter& w, const LevelScoreData& l) {
    w.beginObject();
    w.key("score");
    w.beginObject();
    for (const auto& [id, s] : l.score) {
        intKey(w, id);
        w.integer(s);
    }
    w.endObject();
    w.key("time");
    w.beginObject();
    for (const auto& [id, t] : l.time) {
        intKey(w, id);
        w.number(t);
    }
    w.endObject();
    w.key("bestSkills");
    w.beginObject();
    for (const auto& [id, skills] : l.bestSkills) {
        intKey(w, id);
        enumList(w, skills);
    }
    w.endObject();
    w.endObject();
}

void writePaddle(JsonWriter& w, const PaddleData& p) {
    w.beginObject();
    w.key("totalNumRunes");
    w.integer(p.totalNumRunes);
    w.key("skillAvailable");
    enumList(w, p.skillAvailable);
    w.key("runeIds");
    enumList(w, p.runeIds);
    w.key("branchesPurchased");
    enumList(w, p.branchesPurchased);
    w.endObject();
}

}  // namespace

void SaveFile::appendJson(std::string& out, const PlayerData& p) {
    // The flag does double duty: it is handed to the writer here and is also stored below as the
    // first member.
    JsonWriter w(out, p.prettified);
    w.beginObject();
    w.key("prettified");
    w.boolean(p.prettified);
    w.key("levels");
    w.beginObject();
    for (const auto& [biome, level] : p.levels) {
        // Biomes used as keys are written by name, while lastBiomePlayed further down is a number.
        // Renaming a biome therefore affects these keys, and renumbering it affects that member.
        w.key(enumName(biome));
        writeLevel(w, level);
    }
    w.endObject();
    w.key("coins");
    w.integer(p.coins);
    w.key("essences");
    w.beginObject();
    for (const auto& [biome, amount] : p.essences) {
        w.key(enumName(biome));
        w.integer(amount);
    }
    w.endObject();
    w.key("paddles");
    w.beginObject();
    for (const auto& [id, paddle] : p.paddles) {
        intKey(w, id);
        writePaddle(w, paddle);
    }
    w.endObject();
    w.key("activePaddle");
    w.integer(p.activePaddle);
    w.key("lastBiomePlayed");
    w.integer(static_cast<int32_t>(p.lastBiomePlayed));
    w.key("lastLevelIdPlayed");
    w.integer(p.lastLevelIdPlayed);
    w.key("seenBiomePurchaseArrow");
    w.boolean(p.seenBiomePurchaseArrow);
    w.key("seenSkillPurchaseArrow");
    w.boolean(p.seenSkillPurchaseArrow);
    w.key("seenMainMenuNewButtons");
    w.boolean(p.seenMainMenuNewButtons);
    w.key("seenHints");
    enumList(w, p.seenHints);
    w.key("seenConvo");
    enumList(w, p.seenConvo);
    w.endObject();
}

std::string SaveFile::toJson(const PlayerData& data) {
    std::string out;
    // A starting capacity, not a limit: a longer profile makes the string grow.
    out.reserve(data.prettified ? 16384 : 4096);
    appendJson(out, data);
    return out;
}

}  // namespace tw
