// A fresh engine with an empty save folder, and helpers to start the profile singleton on it.
#pragma once

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "profile/MasterPlayerData.h"
#include "support/EngineFixture.h"

#include <string>

namespace twtest {

class ProfileFixture : public EngineFixture {
protected:
    ~ProfileFixture() override { eng::files::setWriteFault(eng::files::WriteFault::None); }

    // Creates the singleton as the master scene would: settings first, then awake.
    tw::MasterPlayerData& startProfile() {
        engine->beginBuild();
        auto& m = eng::createObject("MasterPlayerData").addComponent<tw::MasterPlayerData>();
        engine->endBuild();
        return m;
    }
    std::string savePath() const { return saveDir.file("playerData.json"); }
    std::string fileText() const { return eng::files::readText(savePath()).value_or("<no file>"); }
    void writeFile(const std::string& text) { ASSERT_TRUE(eng::files::writeAtomic(savePath(), text)); }
};

}  // namespace twtest
