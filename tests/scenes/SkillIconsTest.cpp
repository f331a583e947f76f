// The in-match skill icons on the real Game screen: made from the match's loadout as it opens,
// tinted and numbered by the channel's reports, and placed as the player's setting says.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/MatchFixture.h"
#include "shell/MasterSettings.h"
#include "skills/PowerUpsIcons.h"
#include "skills/SkillUI.h"

#include <cmath>
#include <string>

namespace {

using namespace twtest;
using tw::GameManage;
using tw::PowerUpState;
using tw::PowerUpsIcons;
using tw::SkillUI;

class SkillIconsTest : public MatchFixture {
protected:
    PowerUpsIcons& icons() { return *engine->findObjectOfType<PowerUpsIcons>(); }
    // Steps until the icons are made; returns the frames each one appeared at.
    std::vector<int> popAll(size_t count) {
        std::vector<int> at;
        for (int f = 0; f < 600 && at.size() < count; ++f) {
            frames(1);
            while (at.size() < icons().skills.size()) at.push_back(f);
        }
        return at;
    }
    std::string text(SkillUI& ui) { return ui.countDown->text(); }
};

TEST_F(SkillIconsTest, CountdownTextIsWholeSecondsAboveOneThenHundredths) {
    const std::pair<float, const char*> cases[] = {{10.f, "10"}, {9.6f, "10"}, {9.4f, "9"}, {1.2f, "1"}, {1.f, "1.00"},
                                                   {0.999f, "1.00"}, {0.456f, "0.46"}, {0.f, "0.00"}};
    std::array<char, 16> buf{};
    for (auto [x, want] : cases) EXPECT_EQ(SkillUI::countdownText(x, buf), want) << x;
}

TEST_F(SkillIconsTest, IconsPopOneAfterAnotherAndSkipASkillWithoutACatalogueEntry) {
    startMatch(threeBlocks(), {PowerUps::EarthQuake, PowerUps::Placeholder, PowerUps::FireBlast});
    const std::vector<int> at = popAll(2);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(icons().skills.size(), 2u);
    // 0.1 s apart, the skipped skill's wait in between included.
    EXPECT_NEAR(at[1] - at[0], 12, 1);
    EXPECT_EQ(icons().skills[0]->skillData->powerUp, PowerUps::EarthQuake);
    EXPECT_EQ(icons().skills[1]->skillData->powerUp, PowerUps::FireBlast);
}

TEST_F(SkillIconsTest, ReportsTintTheIconAndCountDownOrCountHits) {
    startMatch(threeBlocks(), {PowerUps::EarthQuake, PowerUps::FireBlast});
    popAll(2);
    frames(60);
    SkillUI& quake = *icons().skills[0];
    SkillUI& blast = *icons().skills[1];
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    EXPECT_EQ(quake.icon->color, SkillUI::kCoolDownTint);
    EXPECT_EQ(text(quake), "10");
    frames(60 * 8 + 10);
    EXPECT_EQ(text(quake), "2");
    frames(45);
    EXPECT_EQ(text(quake), "1");
    // From 1 down, hundredths.
    frames(20);
    EXPECT_EQ(text(quake).size(), 4u);
    EXPECT_EQ(text(quake).substr(0, 2), "0.");
    // Available: green, the number left as it is; a negative count: only the tint.
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::Available, -1.f);
    EXPECT_EQ(quake.icon->color, SkillUI::kAvailableTint);
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::Active, -1.f);
    EXPECT_EQ(quake.icon->color, SkillUI::kActiveTint);
    frames(60);
    EXPECT_EQ(text(quake), "") << "the countdown ran out";
    // A second countdown takes over from the first.
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 5.f);
    frames(30);
    GameManage::TriggerEvent(PowerUps::EarthQuake, PowerUpState::CoolDown, 10.f);
    frames(1);
    EXPECT_EQ(text(quake), "10");
    // Hits are counts, not countdowns.
    GameManage::TriggerEvent(PowerUps::FireBlast, PowerUpState::CoolDown, 2.f);
    frames(30);
    EXPECT_EQ(text(blast), "2");
    EXPECT_FALSE(blast.isCountingDown());
}

TEST_F(SkillIconsTest, AnIconThatPopsInAfterTheFirstLaunchShowsItsSkillsClock) {
    // Launched before the row has popped in: the spray's one cooldown report went unheard.
    GameManage& g = startMatch(threeBlocks(), {PowerUps::FireBlast, PowerUps::ShadowTrail, PowerUps::PoisonSpray});
    g.launchBall();
    popAll(3);
    frames(60);
    SkillUI& spray = *icons().skills[2];
    EXPECT_EQ(spray.icon->color, SkillUI::kCoolDownTint);
    EXPECT_TRUE(spray.isCountingDown());
    EXPECT_EQ(text(spray), std::to_string(static_cast<int>(std::lround(g.secondsUntilReady(PowerUps::PoisonSpray)))));
}

TEST_F(SkillIconsTest, TheSettingPutsTheRowAtTheBottomOrAtTheTop) {
    for (bool bottom : {true, false}) {
        restart();
        eng::createObject("Settings").addComponent<tw::MasterSettings>().skillIconsOnBot = bottom;
        startMatch(threeBlocks(), {PowerUps::FireBlast});
        auto* r = icons().gameObject().getComponent<eng::ui::RectTransform>();
        EXPECT_EQ(r->anchorMin().y, bottom ? 0.f : 1.f);
        EXPECT_EQ(r->screenCenter().y < 960.f, bottom);
    }
}

}  // namespace
