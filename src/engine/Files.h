// Whole-file access and the two folders the game uses: the read-only packed-data folder (data/
// beside the binary, else an install's share/tarnwick/, or --data-dir) and the persistent folder
// (the user's data folder, or --save-dir). Writes are atomic: temp file, flush, rename, so a crash
// leaves the old file or the new one, never a torn one.
//
// Each engine has its own folders. It starts with the launch folders: what the command line (or
// a test, or a tool) set while no engine existed. Setting a folder while an engine exists changes
// that engine's only; without an engine it changes the launch folders.
#pragma once

#include <optional>
#include <string>

namespace eng::files {

// The packed-data folder, without a trailing slash.
const std::string& dataPath();
// The persistent folder, without a trailing slash; created on first use.
const std::string& persistentDataPath();
// Overrides the packed-data folder (the --data-dir flag, tests).
void setDataPath(std::string path);
// Overrides the persistent folder (the --save-dir flag, tests).
void setPersistentDataPath(std::string path);
// Forgets both overrides and the computed defaults (of the current engine, or the launch ones).
void resetPaths();

// True when a regular file exists at the path.
bool exists(const std::string& path);
// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readText(const std::string& path);
// Replaces the file with the text atomically; creates missing parent folders. False on failure
// (the old file, if any, is then untouched).
bool writeAtomic(const std::string& path, const std::string& text);
// Appends the text to the file (creating it); false on failure.
bool append(const std::string& path, const std::string& text);
// Copies a file; false on failure.
bool copy(const std::string& from, const std::string& to);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

// Test hook: makes the next atomic writes fail at a chosen point, as a crash or a full disk would
// (kept with the folders: per engine, or at launch).
enum class WriteFault { None, BeforeWrite, AfterWriteBeforeRename };
void setWriteFault(WriteFault fault);

}  // namespace eng::files
