// Records what the skill channel reports under the names a test listens to.
#pragma once

#include "match/GameManage.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace twtest {

using Report = std::tuple<tw::PowerUps, tw::PowerUpState, float>;

struct SkillRecorder {
    std::vector<Report> reports;
    void listen(const char* name) {
        tw::GameManage::StartListening(name, [this](tw::PowerUps p, tw::PowerUpState s, float f) { reports.emplace_back(p, s, f); });
    }
    // The progress values reported, in order.
    std::vector<float> progress() const {
        std::vector<float> out;
        for (const Report& r : reports) out.push_back(std::get<2>(r));
        return out;
    }
};

// A report equal to the expected one, the progress within a frame's worth of seconds.
inline void expectReport(const Report& got, tw::PowerUps p, tw::PowerUpState s, float progress) {
    EXPECT_EQ(std::get<0>(got), p);
    EXPECT_EQ(std::get<1>(got), s);
    EXPECT_NEAR(std::get<2>(got), progress, 0.05f);
}

}  // namespace twtest
