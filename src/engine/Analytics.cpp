/*
 * Builds one JSON object per event, in insertion order, logs it and appends it to a file,
 * reporting only whether the append worked.
 */
#include "engine/Analytics.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Engine.h"

#include <nlohmann/json.hpp>

namespace eng::analytics {

std::string filePath() { return files::persistentDataPath() + "/analytics.jsonl"; }

bool customEvent(const std::string& name, const Params& params) {
    nlohmann::ordered_json j;
    j["event"] = name;
    j["utc"] = utcNow();
    // p points into j, whose ordered form stores members in a vector: adding a key to j after this
    // could leave p dangling.
    auto& p = j["params"] = nlohmann::ordered_json::object();
    // A named key, not a structured binding: clang before 16 cannot capture one in a lambda.
    for (auto& entry : params) {
        const auto& key = entry.first;
        std::visit([&](auto& x) { p[key] = x; }, entry.second);
    }
    const std::string line = j.dump();
    log::info("Analytics event {}: {}", name, p.dump());
    if (!files::append(filePath(), line + "\n")) {
        log::warning("Could not write analytics event {} to {}", name, filePath());
        return false;
    }
    return true;
}

}  // namespace eng::analytics
