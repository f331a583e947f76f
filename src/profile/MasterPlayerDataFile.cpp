// MasterPlayerData: start-up, the save file's load and save, and keeping unusable files aside.
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "profile/MasterPlayerData.h"
#include "profile/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace tw {
namespace {

// "20260314T091502Z": sorts by time and is safe in a file name everywhere.
std::string utcStamp() {
    const auto now = static_cast<std::time_t>(eng::utcNow());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

void MasterPlayerData::awake() {
    // A duplicate's object is being destroyed; the live instance already owns the file.
    if (!claimInstance()) return;
    checkForSaveAndCreate();
}

std::string MasterPlayerData::saveFilePath() {
    return eng::files::persistentDataPath() + std::string(kSaveFileName);
}

void MasterPlayerData::checkForSaveAndCreate() {
    eng::log::info("made it here");
    if (eng::files::exists(saveFilePath())) {
        loadPlayerDataAsync();
    } else {
        savePlayerDataAsync();
    }
}

bool MasterPlayerData::loadPlayerDataAsync() {
    eng::log::info("{}", eng::files::persistentDataPath());
    const std::string path = saveFilePath();
    const bool present = eng::files::exists(path);
    auto text = eng::files::readText(path);
    if (present && !text) {
        eng::log::error("Save file: {} exists but cannot be read; the profile in memory is kept", path);
        // Its bytes cannot be copied either; move it out of the way so the next save does not
        // replace the only copy of the player's progress.
        const std::string target = asidePath("unreadable");
        if (std::rename(path.c_str(), target.c_str()) == 0) {
            lastKeptAside_ = target;
            eng::log::warning("Save file: the unreadable file was moved to {}", target);
        } else {
            eng::log::error("Save file: the unreadable file could not be moved aside");
        }
        return false;
    }
    const std::string content = text.value_or(std::string());
    eng::log::info("{}", content);
    if (content.empty()) {
        eng::log::info("json does not exist");
        return false;
    }

    SaveFile::ReadResult result = SaveFile::read(content);
    if (!result.data) {
        eng::log::error("Save file: {} could not be read as a profile: {}", path, result.error);
        // The game cannot use this file, so when no copy can be written the file itself moves
        // aside rather than be replaced by the next save.
        keepAside("corrupt", content, true);
        eng::log::error("Save file: the profile in memory is kept; the next save replaces the file");
        return false;
    }
    enforceOneActivePerPaddle(*result.data, result.problems);
    for (const std::string& p : result.problems) eng::log::warning("Save file: {}", p);
    if (!result.problems.empty()) {
        // The corrected profile replaces the file at the next save; the original stays readable.
        keepAside("edited", content, false);
    }
    playerData = std::move(*result.data);
    unsaved_ = false;
    eng::log::info("coins: {}", playerData.coins);
    return true;
}

std::string MasterPlayerData::saveText() const {
    std::string text;
    text.reserve(playerData.prettified ? 16384 : 4096);
    text.append(friendlyDev);
    SaveFile::appendJson(text, playerData);
    return text;
}

bool MasterPlayerData::savePlayerDataAsync() {
    if (batchDepth_ > 0) {
        // The batch's end writes it, with whatever else the batch changes.
        unsaved_ = true;
        batchSave_ = true;
        return true;
    }
    if (!eng::files::writeAtomic(saveFilePath(), saveText())) {
        eng::log::error("Save file: the profile was not written; it stays in memory for the next save");
        unsaved_ = true;
        return false;
    }
    unsaved_ = false;
    return true;
}

MasterPlayerData::SaveBatch::~SaveBatch() {
    if (--profile_->batchDepth_ > 0 || !profile_->batchSave_) return;
    profile_->batchSave_ = false;
    profile_->savePlayerDataAsync();
}

void MasterPlayerData::onApplicationPause(bool paused) {
    // A phone may end a game in the background without telling it.
    if (paused && unsaved_ && instance() == this) savePlayerDataAsync();
}

void MasterPlayerData::onApplicationQuit() {
    if (unsaved_ && instance() == this) savePlayerDataAsync();
}

std::string MasterPlayerData::asidePath(std::string_view reason) {
    const std::string base = saveFilePath() + "." + std::string(reason) + "-" + utcStamp();
    std::string candidate = base;
    for (int n = 2; eng::files::exists(candidate) && n < 100; ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

void MasterPlayerData::keepAside(std::string_view reason, const std::string& text, bool moveIfCopyFails) {
    namespace fs = std::filesystem;
    const std::string path = saveFilePath();
    const fs::path folder = fs::path(path).parent_path();
    const std::string prefix = fs::path(path).filename().string() + "." + std::string(reason) + "-";

    // Starting the game again with the same file must not pile up copies of it.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(ec)) continue;
        if (entry.file_size(ec) != text.size()) continue;
        if (eng::files::readText(entry.path().string()) == text) {
            lastKeptAside_ = entry.path().string();
            eng::log::warning("Save file: the original file is already kept at {}", lastKeptAside_);
            return;
        }
    }

    const std::string candidate = asidePath(reason);
    if (!eng::files::writeAtomic(candidate, text)) {
        eng::log::error("Save file: could not keep a copy of the original file at {}", candidate);
        if (moveIfCopyFails && std::rename(path.c_str(), candidate.c_str()) == 0) {
            lastKeptAside_ = candidate;
            eng::log::warning("Save file: the original file was moved to {}", candidate);
        }
        return;
    }
    lastKeptAside_ = candidate;
    eng::log::warning("Save file: the original file is kept at {}", candidate);
}

void MasterPlayerData::enforceOneActivePerPaddle(PlayerData& data, std::vector<std::string>& problems) const {
    for (auto& [id, paddle] : data.paddles) {
        std::vector<PowerUps> kept;
        bool haveActive = false;
        for (PowerUps p : paddle.runeIds) {
            if (isActiveSkill(p)) {
                if (haveActive) {
                    problems.push_back(fmt::format("paddles.{}.runeIds: {} is a second active skill; switched off", id,
                                                   enumName(p)));
                    continue;
                }
                haveActive = true;
            }
            kept.push_back(p);
        }
        paddle.runeIds = std::move(kept);
    }
}

}  // namespace tw
