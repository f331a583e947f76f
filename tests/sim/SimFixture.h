// Shared by the tests of headless matches: the folders pointed at a scratch save folder and the
// built data (each test makes its own engines through MatchSession), small levels, and a session
// opened on one.
#pragma once

#include "core/LevelData.h"
#include "engine/Files.h"
#include "sim/MatchSession.h"
#include "scenes/MatchFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace twtest {

class SimFixture : public ::testing::Test {
protected:
    SimFixture() {
        eng::files::setPersistentDataPath(saveDir.str());
        eng::files::setDataPath(TW_TEST_DATA_DIR);
    }
    ~SimFixture() override { eng::files::resetPaths(); }

    // Fire blocks of that health in the cells (by default three high up: a short match).
    static tw::LevelData smallLevel(int32_t health = 2, std::initializer_list<eng::Vector3Int> cells = {{-2, 11, 0}, {0, 11, 0}, {2, 11, 0}}) {
        std::vector<std::pair<eng::Vector3Int, tw::HexType>> blocks;
        for (const eng::Vector3Int& c : cells) blocks.emplace_back(c, tw::HexType::FireBiome);
        return fixtureLevel(std::move(blocks), health);
    }
    // Blocks that outlast the test in those cells: what the bot aims at stays there.
    static tw::LevelData sturdyBlocks(std::initializer_list<eng::Vector3Int> cells) { return smallLevel(1000, cells); }

    // The bot playing the level with the loadout, watched when check is set.
    static std::unique_ptr<tw::sim::MatchSession> openOn(tw::LevelData level, std::vector<tw::PowerUps> loadout = {},
                                                         bool check = false) {
        tw::sim::MatchSession::Setup setup;
        setup.request.level = std::move(level);
        setup.request.loadout = std::move(loadout);
        setup.request.check = check;
        std::string error;
        std::unique_ptr<tw::sim::MatchSession> s = tw::sim::MatchSession::open(setup, error);
        EXPECT_TRUE(s) << error;
        return s;
    }

    TempDir saveDir;
};

}  // namespace twtest
