// The JSON side of SkillDataList, kept apart so that only this file pays for the JSON header.
#include "core/SkillDataList.h"

#include "engine/JsonText.h"

#include <cmath>
#include <type_traits>

namespace tw {
namespace {

using nlohmann::json;

bool readRecord(const json& j, Skill& s, const std::string& at, std::string& problem) {
    if (!j.is_object()) {
        problem = at + ": expected a skill object";
        return false;
    }
    // Returns false in every case so that the readers below can return its result directly. The
    // key must be present, because at throws otherwise. A value longer than 40 characters is cut
    // to 37 plus three dots.
    auto wrong = [&](const char* key, const char* expected) {
        std::string found = j.at(key).dump();
        if (found.size() > 40) found = found.substr(0, 37) + "...";
        problem = at + "." + key + ": expected " + expected + ", found " + found;
        return false;
    };
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_string()) return wrong(key, "a text");
        out = it->get<std::string>();
        return true;
    };
    auto whole = [&](const char* key, int32_t& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        // A number such as 3.0 passes as 3, while 2.5 is refused. The range check must come before
        // the cast below, because converting a double that does not fit in int32_t is undefined.
        if (!it->is_number() || std::floor(it->get<double>()) != it->get<double>() ||
            std::fabs(it->get<double>()) > 2147483647.0) {
            return wrong(key, "a whole number");
        }
        out = static_cast<int32_t>(it->get<double>());
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return true;
        if (!it->is_boolean()) return wrong(key, "true or false");
        out = it->get<bool>();
        return true;
    };
    // Starts from the value already in out, so an absent or null key keeps it. Unknown whole
    // numbers are accepted here; contentProblems reports them.
    auto enumeration = [&](const char* key, auto& out) {
        auto raw = static_cast<int32_t>(out);
        if (!whole(key, raw)) return false;
        out = static_cast<std::remove_reference_t<decltype(out)>>(raw);
        return true;
    };
    // The chain stops at the first bad field, so problem names that one; fields read before it are
    // already written to s.
    return text("icon", s.icon) && text("skillName", s.skillName) && text("description", s.description) &&
           enumeration("powerUp", s.powerUp) && enumeration("biome", s.biome) && whole("Row", s.Row) &&
           flag("isAnActive", s.isAnActive) && enumeration("whileCoolDown", s.whileCoolDown) &&
           enumeration("whileActive", s.whileActive);
}

}  // namespace

std::optional<SkillDataList> SkillDataList::parse(std::string_view text, std::string* problem) {
    std::string why;
    SkillDataList list;
    const std::optional<json> root = eng::jsontext::parse(text, why);
    if (!root) {
        why = "not valid JSON: " + why;
    } else if (!root->is_object() || !root->contains("skills") || !(*root)["skills"].is_array()) {
        why = "expected an object with a list \"skills\"";
    } else {
        const json& arr = (*root)["skills"];
        for (size_t i = 0; i < arr.size(); ++i) {
            Skill s;
            // One bad record ends the reading, and the records before it are not returned either.
            if (!readRecord(arr[i], s, "skills[" + std::to_string(i) + "]", why)) break;
            list.skills.push_back(std::move(s));
        }
    }
    // why doubles as the success flag, so eng::jsontext::parse must leave it empty when it
    // succeeds. An empty skills list passes and gives an empty catalogue.
    if (why.empty()) return list;
    if (problem) *problem = why;
    return std::nullopt;
}

}  // namespace tw
