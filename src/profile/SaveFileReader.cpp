// The lenient reader. A player may edit the file by hand, so every value is checked at this
// boundary: a value of the wrong kind or out of range is dropped (or corrected) with a line in the
// problem list, and everything else in the file is kept.
#include "profile/SaveFile.h"

#include "engine/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace tw {
namespace {

using Json = nlohmann::ordered_json;

// A short form of a bad value for the log.
std::string shown(const Json& j) {
    // The cut keeps 37 characters and adds three dots, so the result is at most 40 long.
    std::string s = j.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Accepts a whole number that fits int32_t, however the JSON library stored it, and returns
// nothing for anything else, including strings and booleans.
std::optional<int32_t> asInt(const Json& j) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) return static_cast<int32_t>(u);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v >= lo && v <= hi) return static_cast<int32_t>(v);
        return std::nullopt;
    }
    if (j.is_number_float()) {
        // A hand edit may write 100.0 for 100.
        const double d = j.get<double>();
        // The range is checked before the cast, since converting a double that does not fit
        // int32_t is undefined. 100.0 gives 100; 1.5 and 3e9 give nothing.
        if (std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lo) && d <= static_cast<double>(hi))
            return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

// Whole numbers are accepted as well as fractions. A value beyond float's range, such as 1e300, is
// refused before the cast, which could not represent it.
std::optional<float> asFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// The whole key must be the number. "12" gives 12 and "-1" gives -1, while "12a" stops short of
// the end and is refused, as are "+1", " 1", an empty key and a number too large for int32_t.
std::optional<int32_t> intFromKey(std::string_view key) {
    int32_t v = 0;
    auto r = std::from_chars(key.data(), key.data() + key.size(), v);
    if (r.ec != std::errc{} || r.ptr != key.data() + key.size() || key.empty()) return std::nullopt;
    return v;
}

// The text with every comma that stands just before a closing } or ] blanked out (comments and
// strings are left alone). A hand edit often leaves one behind after the last member; JSON refuses
// it, though its meaning is plain. Counts the commas and notes the line of the first.
std::string withoutTrailingCommas(std::string_view text, int& removed, int& firstLine) {
    // Commas are overwritten in this copy and not removed, so every offset and line number stays
    // the same as in the player's text.
    std::string out(text);
    removed = 0;
    firstLine = 0;
    // Index of the first character after any whitespace and comments from i on.
    auto nextToken = [&](size_t i) {
        // An unterminated block comment, or a line comment with no newline after it, sets i to
        // npos; that also ends this loop, and callers must allow for npos as a result.
        while (i < out.size()) {
            const char c = out[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
            } else if (out.compare(i, 2, "//") == 0) {
                i = out.find('\n', i);
            } else if (out.compare(i, 2, "/*") == 0) {
                const size_t end = out.find("*/", i + 2);
                i = end == std::string::npos ? end : end + 2;
            } else {
                break;
            }
        }
        return i;
    };
    bool inString = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < out.size() && (out[i + 1] == '/' || out[i + 1] == '*')) {
            // Jumps over the comment and any whitespace and comments after it, so commas and
            // quotes inside comments are not looked at. Stepping back by one offsets the loop's
            // ++i, so that the token found is still examined.
            i = nextToken(i);
            if (i == std::string::npos) break;
            --i;
        } else if (c == ',') {
            const size_t next = nextToken(i + 1);
            if (next < out.size() && (out[next] == '}' || out[next] == ']')) {
                // Only the first comma pays for the line count: the newlines before it, plus one.
                if (removed++ == 0) {
                    firstLine = 1 + static_cast<int>(std::count(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i), '\n'));
                }
                out[i] = ' ';
            }
        }
    }
    return out;
}

// Copies a parsed file into a profile that already holds the defaults. Each step overwrites a
// field only once its value has passed its checks, so a missing or bad member leaves the default
// standing. The where arguments carry the path of the enclosing object, such as "levels.Fire.", so
// that a problem line names the exact spot. The problem list is held by reference and must outlive
// the reader.
class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

    // Expects root to be an object and p to be a newly constructed profile, whose paddle 0
    // guarantees that the paddle map is not empty when activePaddle is checked.
    void player(const Json& root, PlayerData& p) {
        unknownMembers(root, "",
                       {"prettified", "levels", "coins", "essences", "paddles", "activePaddle", "lastBiomePlayed",
                        "lastLevelIdPlayed", "seenBiomePurchaseArrow", "seenSkillPurchaseArrow", "seenMainMenuNewButtons",
                        "seenHints", "seenConvo"});
        readBool(root, "prettified", "", p.prettified);
        if (const Json* levels = object(root, "levels", "")) {
            for (const auto& [key, value] : levels->items()) {
                const auto biome = SaveFile::biomeFromKey(key);
                if (!biome) {
                    problem("levels: \"{}\" is not a biome; its results are ignored", key);
                    continue;
                }
                if (!value.is_object()) {
                    problem("levels.{}: {} is not an object; the biome keeps a new record", key, shown(value));
                    continue;
                }
                // Starts from a fresh record, so a damaged entry inside it costs only that entry
                // and not the biome.
                LevelScoreData level;
                // The local variable hides the method of the same name, hence this->.
                this->level(value, fmt::format("levels.{}.", key), level);
                // The constructor already put all six biomes in the map, so set replaces the value
                // in place and the order stays kBiomeOrder whatever order the file uses.
                p.levels.set(*biome, std::move(level));
            }
        }
        readInt(root, "coins", "", p.coins);
        // A number below zero passes readInt as a valid whole number, so the floor needs its own
        // step.
        if (p.coins < 0) {
            problem("coins: {} is below zero; set to 0", p.coins);
            p.coins = 0;
        }
        if (const Json* essences = object(root, "essences", "")) {
            for (const auto& [key, value] : essences->items()) {
                const auto biome = SaveFile::biomeFromKey(key);
                if (!biome) {
                    problem("essences: \"{}\" is not a biome; ignored", key);
                    continue;
                }
                auto amount = asInt(value);
                if (!amount) {
                    problem("essences.{}: {} is not a whole number; ignored", key, shown(value));
                    continue;
                }
                if (*amount < 0) {
                    problem("essences.{}: {} is below zero; set to 0", key, *amount);
                    // Assigning through the optional keeps it engaged, so the store below sees 0.
                    amount = 0;
                }
                p.essences.set(*biome, *amount);
            }
        }
        if (const Json* paddles = object(root, "paddles", "")) {
            for (const auto& [key, value] : paddles->items()) {
                const auto id = intFromKey(key);
                if (!id) {
                    problem("paddles: \"{}\" is not a paddle id; ignored", key);
                    continue;
                }
                if (!value.is_object()) {
                    problem("paddles.{}: {} is not an object; ignored", key, shown(value));
                    continue;
                }
                PaddleData paddle;
                this->paddle(value, fmt::format("paddles.{}.", key), paddle);
                // The default paddle 0 stays when the file does not list it: a file with only
                // paddle "1" yields paddles 0 and 1. Keys that parse to the same id, such as "1"
                // and "01", share one entry and the later one wins.
                p.paddles.set(*id, std::move(paddle));
            }
        }
        readInt(root, "activePaddle", "", p.activePaddle);
        // Must follow the reading of the paddles, or an id that the file itself defines would look
        // missing. The fallback is paddle 0, which the constructor added first.
        if (!p.paddles.contains(p.activePaddle)) {
            const int32_t first = p.paddles.begin()->first;
            problem("activePaddle: there is no paddle {}; paddle {} is used", p.activePaddle, first);
            p.activePaddle = first;
        }
        // Read into a plain integer first, so that an unlisted number does not reach
        // lastBiomePlayed. If the value is missing or refused, the field keeps its default, Fire.
        int32_t last = static_cast<int32_t>(p.lastBiomePlayed);
        if (readInt(root, "lastBiomePlayed", "", last)) {
            if (PlayerData::isElementBiome(static_cast<BiomeType>(last))) {
                p.lastBiomePlayed = static_cast<BiomeType>(last);
            } else {
                problem("lastBiomePlayed: {} is not an element biome; Fire is used", last);
            }
        }
        readInt(root, "lastLevelIdPlayed", "", p.lastLevelIdPlayed);
        readBool(root, "seenBiomePurchaseArrow", "", p.seenBiomePurchaseArrow);
        readBool(root, "seenSkillPurchaseArrow", "", p.seenSkillPurchaseArrow);
        readBool(root, "seenMainMenuNewButtons", "", p.seenMainMenuNewButtons);
        // The hint and conversation lists of a new profile are empty, so appending to them gives
        // just the file's valid entries.
        readEnumList(root, "seenHints", "", p.seenHints, isKnownHint, "a hint");
        readEnumList(root, "seenConvo", "", p.seenConvo, isKnownConvo, "a conversation");
    }

private:
    // Taking fmt::format_string lets the library check each message against its arguments when
    // compiling.
    template <class... A>
    void problem(fmt::format_string<A...> f, A&&... args) {
        problems_.push_back(fmt::format(f, std::forward<A>(args)...));
    }

    // A member the profile has no field for (a misspelt name, most likely) is named: the next save
    // leaves it out, and the problem keeps the original aside.
    void unknownMembers(const Json& obj, const std::string& where, std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : obj.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                problem("{}{}: the profile has no such member; dropped", where, key);
            }
        }
    }

    // The member if it is present and an object; a present member of another kind is a problem.
    const Json* object(const Json& parent, const char* name, const std::string& where) {
        // Null covers two cases: an absent member, which is normal and passes silently, and one of
        // the wrong kind, which is reported. The pointer refers into the parsed tree and is valid
        // only as long as that tree is.
        auto it = parent.find(name);
        if (it == parent.end()) return nullptr;
        if (!it->is_object()) {
            problem("{}{}: {} is not an object; the defaults are kept", where, name, shown(*it));
            return nullptr;
        }
        return &*it;
    }

    // Returns true only when out was written. Missing and unusable values both return false and
    // leave out as it was, which is why the problem line can print it as the value kept.
    bool readInt(const Json& parent, const char* name, const std::string& where, int32_t& out) {
        auto it = parent.find(name);
        if (it == parent.end()) return false;
        if (auto v = asInt(*it)) {
            out = *v;
            return true;
        }
        problem("{}{}: {} is not a whole number; kept {}", where, name, shown(*it), out);
        return false;
    }

    void readBool(const Json& parent, const char* name, const std::string& where, bool& out) {
        auto it = parent.find(name);
        if (it == parent.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
            return;
        }
        problem("{}{}: {} is not true or false; kept {}", where, name, shown(*it), out);
    }

    // A list member of enumeration values (see enumArray).
    template <class E, class Valid>
    void readEnumList(const Json& parent, const char* name, const std::string& where, std::vector<E>& out, Valid valid,
                      const char* what) {
        auto it = parent.find(name);
        if (it != parent.end()) enumArray(*it, where + name, out, valid, what);
    }

    // Appends a list of enumeration values; values the test rejects and repeats are dropped.
    template <class E, class Valid>
    void enumArray(const Json& list, const std::string& label, std::vector<E>& out, Valid valid, const char* what) {
        // A value that is not a list leaves out untouched.
        if (!list.is_array()) {
            problem("{}: {} is not a list; ignored", label, shown(list));
            return;
        }
        for (const Json& e : list) {
            const auto v = asInt(e);
            // The test runs on the integer, before the cast, so only values it accepts become
            // enumerators. Where 0 is valid and -1 is not, [0, 0, -1] keeps a single 0 and adds
            // two problem lines.
            if (!v || !valid(*v)) {
                problem("{}: {} is not {}; dropped", label, shown(e), what);
                continue;
            }
            const E value = static_cast<E>(*v);
            if (std::find(out.begin(), out.end(), value) != out.end()) {
                problem("{}: {} is listed twice; the repeat is dropped", label, *v);
                continue;
            }
            out.push_back(value);
        }
    }

    // Scores, times and skill lists are separate maps keyed by level id, so a bad time does not
    // cost the level its score.
    void level(const Json& j, const std::string& where, LevelScoreData& l) {
        unknownMembers(j, where, {"score", "time", "bestSkills"});
        if (const Json* score = object(j, "score", where)) {
            for (const auto& [key, value] : score->items()) {
                const auto id = intFromKey(key);
                auto s = asInt(value);
                if (!id || !s) {
                    problem("{}score: \"{}\": {} is not a level id and a whole number; ignored", where, key, shown(value));
                    continue;
                }
                // A negative score is corrected to 0 and kept, whereas a negative time further
                // down is dropped, leaving the level without a recorded time.
                if (*s < 0) {
                    problem("{}score.{}: {} is below zero; set to 0", where, key, *s);
                    s = 0;
                }
                l.score.set(*id, *s);
            }
        }
        if (const Json* time = object(j, "time", where)) {
            for (const auto& [key, value] : time->items()) {
                const auto id = intFromKey(key);
                const auto t = asFloat(value);
                // The order matters: t is dereferenced only after it is known to hold a value.
                if (!id || !t || *t < 0.f) {
                    problem("{}time: \"{}\": {} is not a level id and a time; ignored", where, key, shown(value));
                    continue;
                }
                l.time.set(*id, *t);
            }
        }
        if (const Json* best = object(j, "bestSkills", where)) {
            for (const auto& [key, value] : best->items()) {
                const auto id = intFromKey(key);
                if (!id) {
                    problem("{}bestSkills: \"{}\" is not a level id; ignored", where, key);
                    continue;
                }
                std::vector<PowerUps> skills;
                // If the value is not a list, the problem is reported and the level still gets an
                // entry, with no skills in it.
                enumArray(value, where + "bestSkills." + key, skills, PlayerData::isStorableSkill, "a skill");
                l.bestSkills.set(*id, std::move(skills));
            }
        }
    }

    void paddle(const Json& j, const std::string& where, PaddleData& p) {
        unknownMembers(j, where, {"totalNumRunes", "skillAvailable", "runeIds", "branchesPurchased"});
        readInt(j, "totalNumRunes", where, p.totalNumRunes);
        readEnumList(j, "skillAvailable", where, p.skillAvailable, PlayerData::isStorableSkill, "a skill");
        readEnumList(j, "runeIds", where, p.runeIds, PlayerData::isStorableSkill, "a skill");
        // The lambda adapts isElementBiome, which takes a BiomeType, to the integer test that
        // enumArray expects.
        readEnumList(
            j, "branchesPurchased", where, p.branchesPurchased,
            [](int32_t v) { return PlayerData::isElementBiome(static_cast<BiomeType>(v)); }, "an element biome");
        // Repeats are already gone here, so the two kept are different biomes. More than two would
        // make branchesAvailableOnActivePaddle negative: three branches give 2 - 3 = -1.
        if (p.branchesPurchased.size() > 2) {
            problem("{}branchesPurchased: a paddle opens at most two branches; only the first two are kept", where);
            p.branchesPurchased.resize(2);
        }
    }

    std::vector<std::string>& problems_;
};

}  // namespace

// The name alone is not enough: an enumerator outside the six element biomes is refused too,
// because the profile's maps hold only those.
std::optional<BiomeType> SaveFile::biomeFromKey(std::string_view key) {
    auto b = enumFromName<BiomeType>(key);
    if (b && PlayerData::isElementBiome(*b)) return b;
    return std::nullopt;
}

// Works in three steps: parse the text, retry with trailing commas blanked if that fails, then lay
// the object over a new profile. Without a profile, data is empty and error says why; with one,
// error is empty and problems lists what was changed.
SaveFile::ReadResult SaveFile::read(std::string_view text) {
    ReadResult result;
    // The line and column of any fault are what a player editing the file needs.
    std::optional<Json> parsed = eng::jsontext::parseOrdered(text, result.error);
    if (!parsed) {
        int removed = 0, line = 0;
        const std::string mended = withoutTrailingCommas(text, removed, line);
        std::string mendedError;
        // The retry has its own error string, so if it fails too, the caller gets the first
        // message, which describes the text as the player wrote it.
        if (removed > 0) parsed = eng::jsontext::parseOrdered(mended, mendedError);
        if (!parsed) return result;
        // The first attempt left its message here; it must go now that a profile can be read.
        result.error.clear();
        result.problems.push_back(fmt::format("{} comma{} before a closing bracket ignored (the first on line {})",
                                              removed, removed == 1 ? "" : "s", line));
    }
    const Json& root = *parsed;
    // Valid JSON such as [] or 5 parses but has no members to read, so it ends here, before
    // Reader, which relies on an object.
    if (!root.is_object()) {
        result.error = fmt::format("the profile must be a JSON object, not {}", shown(root));
        return result;
    }
    // Built with all defaults and handed to the result only after the whole file has been laid
    // over it.
    PlayerData data;
    Reader(result.problems).player(root, data);
    result.data = std::move(data);
    return result;
}

}  // namespace tw
