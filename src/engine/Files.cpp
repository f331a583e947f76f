#include "engine/Files.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace eng::files {
namespace {
namespace fs = std::filesystem;

struct Paths {
    std::string data;
    std::string persistent;
    WriteFault fault = WriteFault::None;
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

Paths& paths() {
    Engine* e = Engine::currentOrNull();
    return e ? e->state<EnginePaths>().paths : launchPaths();
}

std::string stripSlash(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

// Writes all bytes to fd, retrying short writes.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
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
}  // namespace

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
    makeDirs(p.persistent);
    return p.persistent;
}

void setDataPath(std::string path) { paths().data = stripSlash(std::move(path)); }

void setPersistentDataPath(std::string path) {
    paths().persistent = stripSlash(std::move(path));
    makeDirs(paths().persistent);
}

void resetPaths() {
    paths().data.clear();
    paths().persistent.clear();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool makeDirs(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool writeAtomic(const std::string& path, const std::string& text) {
    const WriteFault fault = paths().fault;
    const fs::path target(path);
    if (target.has_parent_path()) makeDirs(target.parent_path().string());
    if (fault == WriteFault::BeforeWrite) {
        log::error("Write of {} failed: simulated failure before writing", path);
        return false;
    }
    const std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("Write of {} failed: cannot create {}: {}", path, tmp, std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
    const int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        log::error("Write of {} failed: {}", path, std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    if (fault == WriteFault::AfterWriteBeforeRename) {
        // As if the process died here: the temp file stays behind, the real file is untouched.
        log::error("Write of {} failed: simulated failure before rename", path);
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        log::error("Write of {} failed: cannot rename {}: {}", path, tmp, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool append(const std::string& path, const std::string& text) {
    const fs::path target(path);
    if (target.has_parent_path()) makeDirs(target.parent_path().string());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

bool copy(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

void setWriteFault(WriteFault fault) { paths().fault = fault; }

}  // namespace eng::files
