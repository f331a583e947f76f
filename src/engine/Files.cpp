/*
 * Finds the game's data and user folders and reads, writes, copies and sets aside files in a way
 * that survives failures. Folder paths, the simulated write fault and the write counter are kept
 * per engine, with a launch set used when no engine is current. Whole files are replaced through a
 * temporary file that is synced and then renamed over the target, under a lock that lets a later
 * cleanup tell a running write from an abandoned one. Files to be preserved get a time-stamped
 * name beside the original, either as a copy or by renaming.
 */
#include "engine/Files.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {
namespace {
namespace fs = std::filesystem;

// An empty data or persistent means "not worked out yet": dataPath and persistentDataPath fill it
// on the next call, and resetPaths relies on that.
struct Paths {
    std::string data;
    std::string persistent;
    WriteFault fault = WriteFault::None;
    uint64_t atomicWrites = 0;
};

// What the program was started with. Only read when an engine is made; an engine never writes it.
Paths& launchPaths() {
    static Paths p;
    return p;
}

// One engine's folders, copied from the launch folders when first asked for.
struct EnginePaths {
    Paths paths = launchPaths();
};

// The setters go through here too, so with no current engine they change the launch values. An
// engine that already has its copy does not see such a change.
Paths& paths() {
    Engine* e = Engine::currentOrNull();
    return e ? e->state<EnginePaths>().paths : launchPaths();
}

// Stops at one character so that the root folder survives: "/a//" becomes "/a", but "/" stays "/".
std::string stripSlash(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

// Writes all bytes to fd, retrying short writes.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // If 60 of 100 bytes are taken, the next turn writes the remaining 40 from data + 60. A
        // call interrupted by a signal before it wrote anything is simply repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Closes a descriptor when the reading function returns by any path.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// "64 MiB", "512 KiB" or "100 bytes".
std::string sizeText(size_t bytes) {
    // The largest unit that divides exactly is used, so nothing is rounded: 1572864 bytes gives
    // "1536 KiB", and 1536 bytes stays "1536 bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// The temporary file an atomic write of the path goes through.
std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

// "20260314T091502Z": sorts by time and is safe in a file name everywhere.
std::string utcStamp() {
    const auto now = static_cast<std::time_t>(utcNow());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // The stamp takes 16 characters and a terminator. It counts whole seconds, so two made within
    // one second are equal and asidePath has to number them.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

// Looks for the folder once and keeps the answer. The reference is to the stored string itself, so
// a later setDataPath or resetPaths changes what the caller sees through it.
const std::string& dataPath() {
    auto& p = paths();
    if (p.data.empty()) {
        char* base = SDL_GetBasePath();
        const fs::path b = base ? base : "./";
        SDL_free(base);
        // A build keeps data/ beside the binary; an installed game keeps it where the install put
        // it, relative to the binary (bin/ and share/tarnwick/ of the same prefix).
        fs::path found = b / "data";
#ifdef TW_INSTALLED_DATA
        std::error_code ec;
        // Normalising folds the ".." parts: "/usr/bin/" joined with "../share/x" becomes
        // "/usr/share/x". The installed folder is taken only if there is none beside the binary;
        // if neither exists, the path beside the binary stands.
        if (const fs::path installed = (b / TW_INSTALLED_DATA).lexically_normal();
            !fs::is_directory(found, ec) && fs::is_directory(installed, ec)) {
            found = installed;
        }
#endif
        p.data = stripSlash(found.string());
    }
    return p.data;
}

const std::string& persistentDataPath() {
    auto& p = paths();
    if (p.persistent.empty()) {
        char* pref = SDL_GetPrefPath("tarnwick", "tarnwick");
        if (pref) {
            p.persistent = stripSlash(pref);
            SDL_free(pref);
        } else {
            p.persistent = stripSlash(fs::temp_directory_path().string() + "/tarnwick");
            log::warning("No user data folder available ({}); saving under {}", SDL_GetError(), p.persistent);
        }
    }
    // Done on each call, not just the first, so a folder deleted while the game runs is made
    // again.
    makeDirs(p.persistent);
    return p.persistent;
}

void setDataPath(std::string path) { paths().data = stripSlash(std::move(path)); }

void setPersistentDataPath(std::string path) {
    paths().persistent = stripSlash(std::move(path));
    makeDirs(paths().persistent);
}

// Leaves the write fault and the counter alone; only the folders are looked up afresh.
void resetPaths() {
    paths().data.clear();
    paths().persistent.clear();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Unlike exists, this does not follow links and accepts any kind of entry, so a folder or a
// dangling link counts. asidePath needs that to avoid names already taken.
bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// An empty file gives an empty string, not nullopt. On failure why, if given, gets the kind and a
// message that reads on after the file's name; on success it is left untouched.
std::optional<std::string> readText(const std::string& path, ReadFailure* why, size_t maxBytes) {
    auto fail = [why](ReadFailure::Kind kind, std::string message) -> std::optional<std::string> {
        if (why) *why = {kind, std::move(message)};
        return std::nullopt;
    };
    // Non-blocking, so that a FIFO in place of the file does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either. Missing is kept apart from Unusable so a caller can treat an absent file
        // differently from one it failed to read.
        if (err == ENOENT || err == ENOTDIR) return fail(ReadFailure::Kind::Missing, "does not exist");
        return fail(ReadFailure::Kind::Unusable, std::string("cannot be read: ") + std::strerror(err));
    }
    const FdCloser closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks below are about the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(ReadFailure::Kind::Unusable, std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail(ReadFailure::Kind::Unusable, "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail(ReadFailure::Kind::Unusable, "is not a regular file");
    const std::string tooLarge = "is larger than " + sizeText(maxBytes);
    // Checked before the reserve below, so an oversized file costs no memory. A file of exactly
    // maxBytes is accepted.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(ReadFailure::Kind::Unusable, tooLarge);
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ReadFailure::Kind::Unusable, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > maxBytes) return fail(ReadFailure::Kind::Unusable, tooLarge);
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool makeDirs(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that was already there, so the result comes
    // from looking at the path afterwards.
    return fs::is_directory(path, ec);
}

namespace detail {

// Uses neither paths() nor the log: the fault comes in as an argument and the failure goes out as
// text. writeAtomic adds the engine's fault, the logging and the counting.
bool writeAtomicQuietly(const std::string& path, const std::string& text, WriteFault fault, std::string& error) {
    const fs::path target(path);
    if (target.has_parent_path()) makeDirs(target.parent_path().string());
    if (fault == WriteFault::BeforeWrite) {
        error = fmt::format("Write of {} failed: simulated failure before writing", path);
        return false;
    }
    // In the same folder as the target, so the rename stays within one file system and replaces
    // the target in one step. Until then the old contents remain readable under path.
    const std::string tmp = tempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("Write of {} failed: cannot create {}: {}", path, tmp, std::strerror(errno));
        return false;
    }
    // Held until the file is closed: it tells removeLeftoverTemp that this write is still going.
    ::flock(fd, LOCK_EX);
    // The contents must reach the disk before the rename; otherwise a crash could leave the real
    // name on a file whose data was never stored.
    bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite the errno of a failed write or sync.
    const int err = errno;
    // close stands first in the condition so that it runs even when the write has already failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        error = fmt::format("Write of {} failed: {}", path, std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (fault == WriteFault::AfterWriteBeforeRename) {
        // As if the process died here: the temp file stays behind, the real file is untouched.
        error = fmt::format("Write of {} failed: simulated failure before rename", path);
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = fmt::format("Write of {} failed: cannot rename {}: {}", path, tmp, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        // Best effort: the new file is already in place, so failing to open the folder does not
        // turn the write into a failure.
        int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

WriteFault writeFault() { return paths().fault; }

void countAtomicWrite() { ++paths().atomicWrites; }

}  // namespace detail

bool writeAtomic(const std::string& path, const std::string& text) {
    std::string error;
    if (!detail::writeAtomicQuietly(path, text, paths().fault, error)) {
        log::error("{}", error);
        return false;
    }
    // Reached only after success, so failed and simulated-failure writes are not counted.
    detail::countAtomicWrite();
    return true;
}

uint64_t atomicWrites() { return paths().atomicWrites; }

bool append(const std::string& path, const std::string& text) {
    const fs::path target(path);
    if (target.has_parent_path()) makeDirs(target.parent_path().string());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << text;
    // Flushed before the state is tested, since an error met later, in the destructor, could no
    // longer be returned.
    out.flush();
    return static_cast<bool>(out);
}

bool copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

std::string asidePath(const std::string& path, std::string_view reason) {
    const std::string base = path + "." + std::string(reason) + "-" + utcStamp();
    std::string candidate = base;
    // For "a.json" and reason "bad" the first choice is like "a.json.bad-20260314T091502Z"; if
    // that is taken, "-2", "-3" and so on are appended.
    for (int n = 2; present(candidate) && n < 100; ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// text is the original's contents as the caller has them; the file at path is not read here.
// Returns where the contents are kept, or an empty string if they could not be kept.
std::string keepAside(const std::string& path, std::string_view reason, const std::string& text, bool moveIfCopyFails) {
    const fs::path folder = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + "." + std::string(reason) + "-";

    // Starting the game again with the same file must not pile up copies of it.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        // The size comes first because it is cheap; only files of equal length are read and
        // compared. A file that cannot be read gives nullopt, which never equals text.
        if (entry.file_size(ec) != text.size()) continue;
        if (readText(entry.path().string()) == text) {
            log::warning("{}: the original file is already kept at {}", path, entry.path().string());
            return entry.path().string();
        }
    }

    const std::string candidate = asidePath(path, reason);
    if (writeAtomic(candidate, text)) {
        log::warning("{}: the original file is kept at {}", path, candidate);
        return candidate;
    }
    log::error("{}: could not keep a copy of the original file at {}", path, candidate);
    // A rename needs no room for a second copy, so it can work where the write failed. It takes
    // the file away from path, so the caller has to allow it.
    if (moveIfCopyFails && std::rename(path.c_str(), candidate.c_str()) == 0) {
        log::warning("{}: the original file was moved to {}", path, candidate);
        return candidate;
    }
    return {};
}

// Renames without reading, so it also works for something readText refuses, such as a folder or an
// oversized file.
std::string moveAside(const std::string& path, std::string_view reason) {
    const std::string target = asidePath(path, reason);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        log::error("{} could not be moved aside: {}", path, std::strerror(errno));
        return {};
    }
    log::warning("{} was moved to {}", path, target);
    return target;
}

void removeLeftoverTemp(const std::string& path) {
    const std::string tmp = tempPathFor(path);
    // A symbolic link under the temporary name is not followed: the open fails and the link is
    // left alone.
    const int fd = ::open(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    const FdCloser closer{fd};
    struct stat held {}, now {};
    // A write in progress holds its lock; the path must still name the file that was checked.
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return;
    // The lock belongs to the opened file, not to its name. A writer may have renamed that file
    // into place and another may have made a new one since the open; a different inode or device
    // shows this, and nothing is removed.
    if (::lstat(tmp.c_str(), &now) != 0 || now.st_ino != held.st_ino || now.st_dev != held.st_dev) return;
    if (::unlink(tmp.c_str()) == 0) log::warning("Removed {}, left behind by a write that did not finish", tmp);
}

// Stays in force until set again, and also affects the copies keepAside makes through writeAtomic.
void setWriteFault(WriteFault fault) { paths().fault = fault; }

}  // namespace eng::files
