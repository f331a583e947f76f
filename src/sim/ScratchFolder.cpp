#include "sim/ScratchFolder.h"

#include "engine/Files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tw::sim {

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / "tarnwick-sim-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return;
    path_ = buf.data();
    eng::files::setPersistentDataPath(path_);
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tw::sim
