// The skill catalogue: every authored Skill in list order, with the lookups the profile, the
// skill tree and the in-match icons use. The shipped catalogue is data/skills.json, an object
// {"skills": [...]} whose records use Skill's field names, enumerations as integers.
#pragma once

#include "core/Skill.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class SkillDataList {
public:
    // List order matters: lookups take the first match and the tree shows a row's first three.
    std::vector<Skill> skills;

    // The first record for that skill, or null.
    const Skill* getSkillData(PowerUps powerUp) const;
    // Every record of the branch, in list order. The pointers borrow this catalogue's records.
    std::vector<const Skill*> getSkillList(BiomeType biome) const;
    // Of getSkillList(biome), the records of that row, in list order.
    std::vector<const Skill*> getSkillRow(BiomeType biome, int row) const;

    // Everything in the catalogue that breaks a rule the game relies on (one record per skill
    // 0 to 53, rows 1 to 3 with at least three records per branch and row, known enumeration
    // values, the ten timed skills marked active, an icon and a name for each); empty when sound.
    std::vector<std::string> contentProblems() const;

    // Reads a catalogue from JSON text; nothing (and the reason in *problem) when the text is
    // not JSON or a value has the wrong type. Absent keys keep Skill's defaults.
    static std::optional<SkillDataList> parse(std::string_view text, std::string* problem = nullptr);
    // Reads the file; nothing, with one error line in the log, when it is missing or broken.
    static std::optional<SkillDataList> loadFile(const std::string& path);
    // The shipped catalogue (skills.json in the packed-data folder), read on first use and again
    // when the data folder changes, and kept in the current engine's cache store. Empty, with
    // one error logged, when it cannot be read.
    static const SkillDataList& shipped();
    // The shipped catalogue's file name.
    static inline const std::string fileName = "skills.json";
};

}  // namespace tw
