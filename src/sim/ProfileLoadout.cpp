#include "sim/ProfileLoadout.h"

#include "core/SkillDataList.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "profile/MasterPlayerData.h"
#include "profile/SaveFile.h"

namespace tw::sim {

std::optional<std::vector<PowerUps>> profileLoadout(ProfileLoadoutError& error) {
    const std::string path = MasterPlayerData::saveFilePath();
    // Without a file the game would start a new profile; a designer asking for a saved build
    // most likely named the wrong folder.
    if (!eng::files::present(path)) {
        error = {true, "there is no save file " + path + " (--loadout profile plays the active paddle of --save-dir's profile)"};
        return std::nullopt;
    }
    eng::files::ReadFailure failure;
    const std::optional<std::string> text = eng::files::readText(path, &failure);
    if (!text) {
        error = {false, "the save file " + path + " " + failure.message};
        return std::nullopt;
    }
    const SaveFile::ReadResult read = SaveFile::read(*text);
    if (!read.data) {
        error = {false, "the save file " + path + " cannot be read as a profile: " + read.error};
        return std::nullopt;
    }
    // Loaded by the profile itself, so what it repairs (a second active skill) is repaired here too.
    eng::Engine engine;
    engine.beginBuild();
    auto& profile = engine.createObject("MasterPlayerData").addComponent<MasterPlayerData>();
    profile.skillDataList = &SkillDataList::shipped();
    engine.endBuild();
    return profile.getActivePaddle().runeIds;
}

}  // namespace tw::sim
