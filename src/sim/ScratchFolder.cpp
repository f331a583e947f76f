#include "sim/ScratchFolder.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw::sim {

namespace {
namespace fs = std::filesystem;

// Held (locked) by the run that owns the folder.
constexpr const char* kLockName = ".lock";
// A folder without its lock file is one whose run died between making it and locking it, or
// one being made right now: only the first is ever this old.
constexpr auto kUnlockedGrace = std::chrono::minutes(1);

// True when the folder's run has ended: its lock file can be locked, or it never got one.
bool runEnded(const fs::path& folder) {
    const int fd = ::open((folder / kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        std::error_code ec;
        const auto written = fs::last_write_time(folder, ec);
        return !ec && fs::file_time_type::clock::now() - written > kUnlockedGrace;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}
}  // namespace

int ScratchFolder::removeLeftovers() {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return 0;
    int removed = 0;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name.rfind(kSimPrefix, 0) == 0 || name.rfind(kScreenshotPrefix, 0) == 0;
        std::error_code kindError;
        if (!ours || it->is_symlink(kindError) || !it->is_directory(kindError) || !runEnded(it->path())) continue;
        std::error_code removeError;
        if (fs::remove_all(it->path(), removeError) > 0 && !removeError) {
            ++removed;
            eng::log::info("Removed {}, left behind by a run that ended without tidying up", it->path().string());
        }
    }
    return removed;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return;
    path_ = buf.data();
    // Locked under another name and then renamed, so that a lock file that can be seen is held.
    const std::string making = path_ + "/.lock-new";
    lockFd_ = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX) == 0) {
        std::rename(making.c_str(), (path_ + "/" + kLockName).c_str());
    }
    eng::files::setPersistentDataPath(path_);
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace tw::sim
