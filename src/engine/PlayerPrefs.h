// Stored preferences: float, integer and string values by key, kept in one small JSON file
// ("prefs.json") in the persistent folder. Each engine has its own values, read from the file on
// first use. Changes are written (atomically) at the end of a frame, at most once a second while
// they keep coming (a slider being dragged), at once when the game is paused or asked to quit,
// and at the engine's shutdown; save() writes at once.
#pragma once

#include <string>

namespace eng::prefs {

// Real seconds between two writes while changes keep coming.
inline constexpr double kMinSecondsBetweenWrites = 1.0;

float getFloat(const std::string& key, float defaultValue = 0.f);
int getInt(const std::string& key, int defaultValue = 0);
std::string getString(const std::string& key, const std::string& defaultValue = "");
void setFloat(const std::string& key, float value);
void setInt(const std::string& key, int value);
void setString(const std::string& key, const std::string& value);
bool hasKey(const std::string& key);
void deleteKey(const std::string& key);
// Writes pending changes now; false if the write failed (they stay pending).
bool save();
// True while there are unsaved changes.
bool dirty();
// Forgets the values in memory so that the next access reads the file again (tests; a change
// of the persistent folder).
void reload();
// The engine's end of frame: writes pending changes when now (real seconds) is a full interval
// past the last write, or at once when urgent (pause, quit, shutdown).
void saveIfDue(double now, bool urgent);

}  // namespace eng::prefs
