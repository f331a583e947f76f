/*
 * Turns the level file's text into records in two steps: the text becomes a JSON tree, then a
 * Reader walks that tree from the root down and fills records that start with their defaults. The
 * Reader's helpers share one problem list and the current level and block index, which are stamped
 * on each problem as it is noted. The strict entry point stops at the first problem and gives no
 * data; the collecting one carries on and returns what it could read. Only JSON types and number
 * ranges are judged here, not whether a level makes sense.
 */
#include "core/LevelFile.h"

#include "engine/JsonText.h"

#include <cmath>
#include <limits>

namespace tw {
namespace {

using nlohmann::json;

// Describes a found value for a message. Scalars show their value, while objects and lists are
// only named, so a misplaced block list does not flood the text.
std::string kindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "the text " + j.dump();
        case json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + j.dump();
        default: return "null";
    }
}

// Walks the JSON tree, filling records and noting problems with their place in the file.
class Reader {
public:
    explicit Reader(bool stopAtFirst) : stopAtFirst_(stopAtFirst) {}

    // In the order of the walk; readEnum also compares its size to see whether a read failed.
    std::vector<LevelFileProblem> problems;

    // Ends the loops over levels and blocks early. When collecting all problems it stays false.
    bool stopped() const { return stopAtFirst_ && !problems.empty(); }

    void readGameData(const json& root, GameData& out) {
        if (!root.is_object()) {
            fail("", "the file must hold one object with the key \"allLevelData\", found " + kindOf(root));
            return;
        }
        const json* levels = member(root, "allLevelData");
        // An absent or null list is no problem: the result is a catalogue without levels.
        if (!levels) return;
        if (!levels->is_array()) {
            fail("allLevelData", "expected a list of levels, found " + kindOf(*levels));
            return;
        }
        for (size_t i = 0; i < levels->size() && !stopped(); ++i) {
            level_ = static_cast<int>(i);
            LevelData level;
            readLevel((*levels)[i], level, "allLevelData[" + std::to_string(i) + "]");
            // A level that could not be read is still added with its defaults, so while
            // collecting, index i here matches index i in the file and a problem's levelIndex
            // finds its level.
            out.allLevelData.push_back(std::move(level));
        }
        level_ = -1;
    }

private:
    // Treats null like an absent key, which is how both keep the field's default. The pointer
    // leads into the JSON tree and is good only while that tree lives.
    const json* member(const json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        return &*it;
    }

    // Once stopped, later problems are dropped, so readers may go on through their remaining
    // fields without checking and the list still holds just the first one.
    void fail(const std::string& where, std::string what) {
        if (stopped()) return;
        problems.push_back({where, std::move(what), level_, block_});
    }

    void readLevel(const json& j, LevelData& l, const std::string& at) {
        if (!j.is_object()) {
            fail(at, "expected a level object, found " + kindOf(j));
            return;
        }
        readInt(j, "levelId", l.levelId, at);
        readString(j, "levelName", l.levelName, at);
        readEnum(j, "biomeType", l.biomeType, at);
        if (const json* hexes = member(j, "hexData")) {
            if (!hexes->is_array()) {
                fail(at + ".hexData", "expected a list of blocks, found " + kindOf(*hexes));
            } else {
                for (size_t i = 0; i < hexes->size() && !stopped(); ++i) {
                    // Set before the block is read, so its problems carry the index.
                    block_ = static_cast<int>(i);
                    HexData h;
                    readHex((*hexes)[i], h, at + ".hexData[" + std::to_string(i) + "]");
                    l.hexData.push_back(h);
                }
                // The fields read after the list belong to the level, so their problems must not
                // name its last block.
                block_ = -1;
            }
        }
        readVector3(j, "gridCellSize", l.gridCellSize, at);
        readVector3(j, "gridCellPosition", l.gridCellPosition, at);
        readFloat(j, "pointMultiplier", l.pointMultiplier, at);
        readBool(j, "isBossLevel", l.isBossLevel, at);
        readEnum(j, "movementType", l.movementType, at);
    }

    void readHex(const json& j, HexData& h, const std::string& at) {
        if (!j.is_object()) {
            fail(at, "expected a block object, found " + kindOf(j));
            return;
        }
        readEnum(j, "hexType", h.hexType, at);
        readInt(j, "health", h.health, at);
        readInt(j, "points", h.points, at);
        // The components are optional one by one: an object with only x sets x and leaves y at its
        // default.
        if (const json* v = member(j, "hexScaleFactor")) {
            std::string here = at + ".hexScaleFactor";
            if (!v->is_object()) {
                fail(here, "expected an object with x and y, found " + kindOf(*v));
            } else {
                readFloat(*v, "x", h.hexScaleFactor.x, here);
                readFloat(*v, "y", h.hexScaleFactor.y, here);
            }
        }
        if (const json* v = member(j, "cellLocation")) {
            std::string here = at + ".cellLocation";
            if (!v->is_object()) {
                fail(here, "expected an object with x, y and z, found " + kindOf(*v));
            } else {
                readInt(*v, "x", h.cellLocation.x, here);
                readInt(*v, "y", h.cellLocation.y, here);
                readInt(*v, "z", h.cellLocation.z, here);
            }
        }
    }

    // Each component read extends the path, giving for example "allLevelData[0].gridCellSize.x".
    void readVector3(const json& obj, const char* key, eng::Vector3& out, const std::string& at) {
        const json* v = member(obj, key);
        if (!v) return;
        std::string here = at + "." + key;
        if (!v->is_object()) {
            fail(here, "expected an object with x, y and z, found " + kindOf(*v));
            return;
        }
        readFloat(*v, "x", out.x, here);
        readFloat(*v, "y", out.y, here);
        readFloat(*v, "z", out.z, here);
    }

    void readInt(const json& obj, const char* key, int32_t& out, const std::string& at) {
        const json* v = member(obj, key);
        if (!v) return;
        // A whole number written with a fraction part (3.0) is still a whole number.
        if (v->is_number_integer() || v->is_number_float()) {
            double d = v->get<double>();
            if (v->is_number_integer() && !v->is_number_unsigned()) d = static_cast<double>(v->get<int64_t>());
            // A double holds every 32-bit integer exactly, so the test loses nothing: 3.0 gives 3,
            // while 3.5 fails the floor test and 2147483648 the upper limit. The range must be
            // checked before the cast, which is undefined for a value that does not fit.
            if (std::floor(d) == d && d >= std::numeric_limits<int32_t>::min() &&
                d <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(d);
                return;
            }
        }
        fail(at + "." + key, "expected a whole number, found " + kindOf(*v));
    }

    template <class E>
    void readEnum(const json& obj, const char* key, E& out, const std::string& at) {
        // Starting from the current value means an absent key writes the default back. An
        // unchanged problem count is the sign of success, as readInt returns nothing. The number
        // is not compared with the enumerators, so an unknown one passes through to the record.
        int32_t raw = static_cast<int32_t>(out);
        size_t before = problems.size();
        readInt(obj, key, raw, at);
        if (problems.size() == before) out = static_cast<E>(raw);
    }

    void readFloat(const json& obj, const char* key, float& out, const std::string& at) {
        const json* v = member(obj, key);
        if (!v) return;
        if (!v->is_number()) {
            fail(at + "." + key, "expected a number, found " + kindOf(*v));
            return;
        }
        // Beyond a float's range the value would become infinite and pass every size check.
        const double d = v->get<double>();
        // The largest float is about 3.4e38, so 1e39 is refused. Written as a negated comparison,
        // the test would refuse NaN as well.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            fail(at + "." + key, "expected a number a 32-bit float can hold, found " + kindOf(*v));
            return;
        }
        out = static_cast<float>(d);
    }

    void readBool(const json& obj, const char* key, bool& out, const std::string& at) {
        const json* v = member(obj, key);
        if (!v) return;
        // Numbers are not converted: 0 and 1 are refused.
        if (!v->is_boolean()) {
            fail(at + "." + key, "expected true or false, found " + kindOf(*v));
            return;
        }
        out = v->get<bool>();
    }

    void readString(const json& obj, const char* key, std::string& out, const std::string& at) {
        const json* v = member(obj, key);
        if (!v) return;
        if (!v->is_string()) {
            fail(at + "." + key, "expected a text, found " + kindOf(*v));
            return;
        }
        out = v->get<std::string>();
    }

    bool stopAtFirst_;
    // Position of the walk, copied into each problem; -1 while outside any level or block.
    int level_ = -1;
    int block_ = -1;
};

// Parses the text, or lists why it is not JSON (with the line and column of the fault).
std::optional<json> parseJson(std::string_view text, std::vector<LevelFileProblem>& problems) {
    // The library would say "unexpected end of input" at line 1, column 1.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problems.push_back({"", "not valid JSON: the file is empty"});
        return std::nullopt;
    }
    std::string error;
    std::optional<json> root = eng::jsontext::parse(text, error);
    // The parser's own message goes into the text; the path stays empty, since no record has been
    // reached yet.
    if (!root) problems.push_back({"", "not valid JSON: " + error});
    return root;
}

}  // namespace

std::optional<GameData> LevelFile::parse(std::string_view text, LevelFileProblem* problem) {
    std::vector<LevelFileProblem> problems;
    std::optional<json> root = parseJson(text, problems);
    if (root) {
        Reader reader(true);
        GameData data;
        reader.readGameData(*root, data);
        // Data is returned only when nothing was noted. Past this point the list holds at least
        // one entry, from parseJson or from the Reader, which is what makes front() below valid.
        if (reader.problems.empty()) return data;
        problems = std::move(reader.problems);
    }
    if (problem) *problem = problems.front();
    return std::nullopt;
}

std::optional<GameData> LevelFile::parseAll(std::string_view text, std::vector<LevelFileProblem>& problems) {
    std::optional<json> root = parseJson(text, problems);
    if (!root) return std::nullopt;
    Reader reader(false);
    GameData data;
    reader.readGameData(*root, data);
    // Appended, so entries the caller already had in the list stay in front.
    problems.insert(problems.end(), reader.problems.begin(), reader.problems.end());
    return data;
}

}  // namespace tw
