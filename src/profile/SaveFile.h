// The save file's JSON: the exact text the game writes for a profile, and the lenient reader that
// lays a file (hand-edited, commented, partial) over a new profile. Only MasterPlayerData touches
// the file itself; this is the text on either side of it.
#pragma once

#include "profile/PlayerData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class SaveFile {
public:
    // What the reader made of a file's text.
    struct ReadResult {
        // The profile, or none when the text is not JSON or not a JSON object.
        std::optional<PlayerData> data;
        // Why there is no profile.
        std::string error;
        // Values the reader had to drop or correct, one readable line each; the rest of the file
        // was kept.
        std::vector<std::string> problems;
    };

    // Appends the JSON text of the profile: compact, or indented when its prettified is set.
    static void appendJson(std::string& out, const PlayerData& data);
    static std::string toJson(const PlayerData& data);

    // Reads a file's text: comments and whitespace are skipped, every default of a new profile is
    // laid under the file, maps are merged entry by entry, unknown members are dropped (each named
    // in the problem list).
    static ReadResult read(std::string_view text);

    // The element biome a map key names ("Fire"), if any.
    static std::optional<BiomeType> biomeFromKey(std::string_view key);
};

}  // namespace tw
