// Stored preferences: float, integer and string values by key, kept in one small JSON file
// ("prefs.json") in the persistent folder. Read on first use; a change is written (atomically) at
// the end of the frame, or at once with save().
#pragma once

#include <string>

namespace eng::prefs {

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

}  // namespace eng::prefs
