// The analytics service: a custom event with named parameters is written to the log and appended
// as one JSON line to "analytics.jsonl" in the persistent folder. Nothing leaves the device.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng::analytics {

using Value = std::variant<int, float, bool, std::string>;
using Params = std::vector<std::pair<std::string, Value>>;

// Records one event; returns false when the line could not be written.
bool customEvent(const std::string& name, const Params& params = {});
// The file events go to.
std::string filePath();

}  // namespace eng::analytics
