// Reads the level file's JSON into GameData. Keys are the record field names; absent keys (and
// null values) keep the field's default, unknown keys are ignored, enumerations are integers and
// vectors are objects with x, y (and z). Comments are allowed.
#pragma once

#include "core/GameData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// One thing wrong with a level file: where (a path such as "allLevelData[3].hexData[2].health",
// or "line 4, column 7" for broken JSON), what, and the level and block it belongs to (indexes
// into allLevelData and hexData, -1 when none).
struct LevelFileProblem {
    std::string where;
    std::string what;
    int levelIndex = -1;
    int blockIndex = -1;

    // "where: what".
    std::string describe() const { return where.empty() ? what : where + ": " + what; }
};

class LevelFile {
public:
    // The file's catalogue, or nothing: the text is not JSON or a value has the wrong type. The
    // first problem found is stored in *problem.
    static std::optional<GameData> parse(std::string_view text, LevelFileProblem* problem = nullptr);
    // Reads all it can: a value of the wrong type is listed and its field keeps its default.
    // Nothing only when the text is not JSON at all (that problem is listed too).
    static std::optional<GameData> parseAll(std::string_view text, std::vector<LevelFileProblem>& problems);
};

}  // namespace tw
