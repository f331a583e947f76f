/*
 * Loads the shipped skill catalogue, looks skills up in it and checks its content. shipped builds
 * the path and calls loadFile, which reads the text and hands it to parse; the result stays in the
 * current engine's cache for later calls. The lookups are linear scans that return pointers into
 * the skills vector, so those pointers hold only while the vector is unchanged. contentProblems is
 * separate from loading: loadFile accepts a catalogue that breaks the content rules.
 */
#include "core/SkillDataList.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <array>
#include <map>

namespace tw {

const Skill* SkillDataList::getSkillData(PowerUps powerUp) const {
    for (const Skill& s : skills) {
        if (s.powerUp == powerUp) return &s;
    }
    return nullptr;
}

std::vector<const Skill*> SkillDataList::getSkillList(BiomeType biome) const {
    std::vector<const Skill*> out;
    for (const Skill& s : skills) {
        if (s.biome == biome) out.push_back(&s);
    }
    return out;
}

std::vector<const Skill*> SkillDataList::getSkillRow(BiomeType biome, int row) const {
    std::vector<const Skill*> out;
    for (const Skill* s : getSkillList(biome)) {
        if (s->Row == row) out.push_back(s);
    }
    return out;
}

std::vector<std::string> SkillDataList::contentProblems() const {
    // The skills the match fires by a double tap; each must be flagged active to be switched on
    // as the paddle's one active skill.
    static constexpr std::array<PowerUps, 10> kTimedActives = {
        PowerUps::FireCreateFireElement,     PowerUps::FireMassiveFireball, PowerUps::EarthMagneticPaddle,
        PowerUps::EarthQuake,                PowerUps::GrowthCreateGrowthElement, PowerUps::PoisonMaxCombo,
        PowerUps::PoisonSpray,               PowerUps::ShadowMultipleBalls, PowerUps::ShadowSlowTime,
        PowerUps::WaterControlBall};

    std::vector<std::string> problems;
    std::map<int, int> perSkill;
    std::map<std::pair<int, int>, int> perRow;
    std::map<std::string, std::string> iconOwner;
    for (size_t i = 0; i < skills.size(); ++i) {
        const Skill& s = skills[i];
        const std::string who = fmt::format("skills[{}] ({})", i, enumName(s.powerUp));
        if (!isDefined(s.powerUp)) problems.push_back(who + ": unknown skill identifier");
        if (!isDefined(s.biome) || s.biome == BiomeType::Random || s.biome == BiomeType::Default) {
            problems.push_back(who + ": branch " + enumName(s.biome) + " is not one of the six elements");
        }
        if (s.Row < 1 || s.Row > 3) problems.push_back(fmt::format("{}: row {} is not 1, 2 or 3", who, s.Row));
        if (!isDefined(s.whileCoolDown) || !isDefined(s.whileActive)) problems.push_back(who + ": unknown counter kind");
        if (s.skillName.empty()) problems.push_back(who + ": no name");
        if (s.description.empty()) problems.push_back(who + ": no description");
        // emplace keeps the first owner when the icon is already taken, so every later skill with
        // that icon is reported against the first. Empty icons stay out of the map and are not
        // reported as shared.
        if (s.icon.empty()) {
            problems.push_back(who + ": no icon");
        } else if (auto [it, fresh] = iconOwner.emplace(s.icon, who); !fresh) {
            problems.push_back(who + ": shares its icon " + s.icon + " with " + it->second);
        }
        ++perSkill[static_cast<int>(s.powerUp)];
        // A row outside 1 to 3 is counted under a key that the loop over the branches never reads.
        ++perRow[{static_cast<int>(s.biome), s.Row}];
    }
    // Relies on the identifiers running from 0 without gaps up to Placeholder. A skill with no
    // record has no entry, counts as 0 and is reported just as a duplicate is.
    for (int p = 0; p < static_cast<int>(PowerUps::Placeholder); ++p) {
        int n = perSkill.count(p) ? perSkill[p] : 0;
        if (n != 1) {
            problems.push_back(fmt::format("{} has {} records, needs exactly one", enumName(static_cast<PowerUps>(p)), n));
        }
    }
    for (BiomeType b : kElementBiomes) {
        for (int row = 1; row <= 3; ++row) {
            int n = perRow.count({static_cast<int>(b), row}) ? perRow[{static_cast<int>(b), row}] : 0;
            if (n < 3) problems.push_back(fmt::format("branch {} row {} has {} skills, needs at least 3", enumName(b), row, n));
        }
    }
    for (PowerUps p : kTimedActives) {
        // A missing skill gives null and is passed over here, since the count above has already
        // reported it.
        const Skill* s = getSkillData(p);
        if (s && !s->isAnActive) problems.push_back(enumName(p) + " is fired by a double tap but not marked active");
    }
    return problems;
}

std::optional<SkillDataList> SkillDataList::loadFile(const std::string& path) {
    eng::files::ReadFailure failure;
    std::optional<std::string> text = eng::files::readText(path, &failure);
    if (!text) {
        eng::log::error("Skills: {} {}; no skills loaded", path, failure.message);
        return std::nullopt;
    }
    std::string problem;
    std::optional<SkillDataList> list = parse(*text, &problem);
    if (!list) eng::log::error("Skills: {} is broken, no skills loaded: {}", path, problem);
    return list;
}

namespace {
struct ShippedSkills {
    SkillDataList catalogue;
    std::string loadedFrom;
    bool tried = false;
};
}  // namespace

const SkillDataList& SkillDataList::shipped() {
    ShippedSkills& s = eng::Engine::current().cache<ShippedSkills>();
    const std::string path = eng::files::dataPath() + "/" + fileName;
    // A failed load also records the path, so the empty catalogue is kept and the file is not read
    // again on each call until the path changes.
    if (!s.tried || s.loadedFrom != path) {
        s.tried = true;
        s.loadedFrom = path;
        // Overwrites the catalogue in place: references from earlier calls now show the new
        // content, and Skill pointers taken from the old content must not be used any more.
        s.catalogue = loadFile(path).value_or(SkillDataList{});
    }
    return s.catalogue;
}

}  // namespace tw
