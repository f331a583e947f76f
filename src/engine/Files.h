// Whole-file access and the two folders the game uses: the read-only packed-data folder (data/
// beside the binary, else an install's share/tarnwick/, or --data-dir) and the persistent folder
// (the user's data folder, or --save-dir). Writes are atomic: temp file, flush, rename, so a crash
// leaves the old file or the new one, never a torn one.
//
// Each engine has its own folders. It starts with the launch folders: what the command line (or
// a test, or a tool) set while no engine existed. Setting a folder while an engine exists changes
// that engine's only; without an engine it changes the launch folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// True when anything (a file, a folder, a FIFO, a link) is at the path.
bool present(const std::string& path);

// The most readText takes in: far beyond any file of the game, far below what would exhaust memory.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

// Why a file could not be read.
struct ReadFailure {
    // Missing: nothing at the path (a wrong name); Unusable: something is there but it is no
    // readable regular file, or it is too large.
    enum class Kind { Missing, Unusable } kind = Kind::Missing;
    // "does not exist", "is not a regular file", "is larger than 64 MiB", "cannot be read: ...".
    std::string message;
};

// The whole file as bytes, or nothing (with the reason in *why) when it cannot be read. Files
// come from outside: only a regular file is read (a FIFO or a device such as /dev/zero is
// refused without waiting on it), and one larger than maxBytes is refused.
std::optional<std::string> readText(const std::string& path, ReadFailure* why = nullptr, size_t maxBytes = kMaxReadBytes);
// Replaces the file with the text atomically; creates missing parent folders. False on failure
// (the old file, if any, is then untouched).
bool writeAtomic(const std::string& path, const std::string& text);
// Appends the text to the file (creating it); false on failure.
bool append(const std::string& path, const std::string& text);
// Copies a file; false on failure.
bool copy(const std::string& from, const std::string& to);
// Keeps the text of a file the game cannot use (or had to repair) beside it, as
// "<path>.<reason>-<UTC stamp>", before the next write replaces the file; a copy with the same text
// already kept there is reused rather than piling up. When no copy can be written and
// moveIfCopyFails is set, the file itself is moved there. The kept path, or empty (logged).
std::string keepAside(const std::string& path, std::string_view reason, const std::string& text, bool moveIfCopyFails);
// Moves a file that cannot even be read (a folder, a FIFO, one too large) to a name beside it
// ("<path>.<reason>-<UTC stamp>"), so that the next write does not replace it. The new path, or
// empty (logged).
std::string moveAside(const std::string& path, std::string_view reason);
// A name beside the file for keeping it aside, "<path>.<reason>-<UTC stamp>", not taken yet.
std::string asidePath(const std::string& path, std::string_view reason);
// Removes the temporary file of an atomic write of the path that a crash or a kill left behind;
// one that a write in progress (this process's or another's) holds is left alone.
void removeLeftoverTemp(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& path);

// Test hook: makes the next atomic writes fail at a chosen point, as a crash or a full disk would
// (kept with the folders: per engine, or at launch).
enum class WriteFault { None, BeforeWrite, AfterWriteBeforeRename };
void setWriteFault(WriteFault fault);
// Atomic writes completed so far (kept with the folders): each costs a flush to the disk, which
// a frame cannot afford many of.
uint64_t atomicWrites();

namespace detail {
// writeAtomic without the folders' state or the log, for the save writer's thread: false with
// the reason in error.
bool writeAtomicQuietly(const std::string& path, const std::string& text, WriteFault fault, std::string& error);
// The folders' write fault, and their count of atomic writes (the game's thread only).
WriteFault writeFault();
void countAtomicWrite();
}  // namespace detail

}  // namespace eng::files
