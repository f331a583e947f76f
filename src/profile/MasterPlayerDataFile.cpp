// MasterPlayerData: start-up, the save file's load and save, and keeping unusable files aside.
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Engine.h"
#include "engine/SaveWriter.h"
#include "profile/MasterPlayerData.h"
#include "profile/SaveFile.h"

namespace tw {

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
    // A save killed half-way leaves its temporary file; the save file itself is whole.
    eng::files::removeLeftoverTemp(saveFilePath());
    // Something that is no file (a folder, a FIFO) is moved aside by the load, not replaced.
    if (eng::files::present(saveFilePath())) {
        loadPlayerDataAsync();
    } else {
        savePlayerDataAsync();
    }
}

bool MasterPlayerData::loadPlayerDataAsync() {
    eng::log::info("{}", eng::files::persistentDataPath());
    const std::string path = saveFilePath();
    loadError_.clear();
    // A save still with the writer would otherwise be read as the older file it replaces.
    eng::files::finishSaves();
    eng::files::ReadFailure failure;
    auto text = eng::files::readText(path, &failure);
    if (!text && failure.kind == eng::files::ReadFailure::Kind::Unusable) {
        loadError_ = failure.message;
        eng::log::error("Save file: {} {}; the profile in memory is kept", path, failure.message);
        // Its bytes cannot be copied either; move it out of the way so the next save does not
        // replace the only copy of the player's progress.
        const std::string target = eng::files::moveAside(path, "unreadable");
        if (!target.empty()) lastKeptAside_ = target;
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
        loadError_ = "could not be read as a profile: " + result.error;
        eng::log::error("Save file: {} {}", path, loadError_);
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
    if (!eng::files::writeSoon(saveFilePath(), saveText())) {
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
    if (paused && instance() == this) saveIfNotOnDisk();
}

void MasterPlayerData::onApplicationQuit() {
    if (instance() == this) saveIfNotOnDisk();
}

void MasterPlayerData::saveIfNotOnDisk() {
    // A save handed to the writer that failed is written again: the last one must land. The
    // engine waits for it before the game is hidden or ends.
    eng::files::finishSaves();
    if (unsaved_ || eng::files::saveFailed(saveFilePath())) savePlayerDataAsync();
}

void MasterPlayerData::keepAside(std::string_view reason, const std::string& text, bool moveIfCopyFails) {
    const std::string kept = eng::files::keepAside(saveFilePath(), reason, text, moveIfCopyFails);
    if (!kept.empty()) lastKeptAside_ = kept;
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
