// The skill tree as a player uses it: the bars' states and prices, buying and switching skills on
// and off with taps, the two panels that guard the one active skill, the branch controls, the
// explanation panel and the guide's first word on the screen.
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "scenes/SkillTreeFixture.h"
#include "skills/Branch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using tw::BiomeType;
using tw::PowerUps;
using State = tw::SkillBar::SkillState;

namespace {

class SkillTreeScreenTest : public twtest::SkillTreeFixture {};

tw::PlayerData withFire(int fireEssence, std::vector<PowerUps> bought = {}, std::vector<PowerUps> on = {}) {
    tw::PlayerData p = twtest::SkillTreeFixture::player();
    p.essences.set(BiomeType::Fire, fireEssence);
    tw::PaddleData& paddle = *p.paddles.find(0);
    paddle.branchesPurchased = {BiomeType::Fire};
    paddle.skillAvailable = std::move(bought);
    paddle.runeIds = std::move(on);
    return p;
}

TEST_F(SkillTreeScreenTest, ARowTwoSkillBoughtWithExactlyItsPriceLeavesNoEssenceAndReadsEnabled) {
    open(withFire(10, {PowerUps::FireBallSpeedUp1}, {PowerUps::FireBallSpeedUp1}));
    showRow(BiomeType::Fire, 2);
    ASSERT_EQ(bar(0).skillData->powerUp, PowerUps::FireBallSpeedUp2);
    EXPECT_EQ(bar(0).currentState, State::Purchasable);
    EXPECT_EQ(shown(0), "10 essence");
    EXPECT_EQ(bar(0).skillBarToggle->costText->color, eng::Color::white());
    EXPECT_TRUE(bar(0).button->interactable());

    tap(bar(0).button.get());
    EXPECT_EQ(profile().getEssence(BiomeType::Fire), 0);
    EXPECT_EQ(bar(0).currentState, State::Active);
    EXPECT_EQ(shown(0), "Enabled");
    EXPECT_TRUE(bar(0).Checkmark->activeSelf());
    EXPECT_EQ(paddle().runeIds, (std::vector<PowerUps>{PowerUps::FireBallSpeedUp1, PowerUps::FireBallSpeedUp2}));
    // The others of the row cost as much: now out of reach, greyed and untappable.
    for (int i : {1, 2}) {
        EXPECT_EQ(bar(i).currentState, State::Unpurchaseable) << i;
        EXPECT_EQ(bar(i).skillBarToggle->costText->color, (eng::Color{0.636f, 0.636f, 0.636f, 1.f})) << i;
        EXPECT_FALSE(bar(i).button->interactable()) << i;
    }
    EXPECT_FALSE(profile().hasUnsavedChanges());
    EXPECT_NE(eng::files::readText(saveDir.file("playerData.json"))->find("\"runeIds\":[1,2]"), std::string::npos);
    // The row's purchase opens the next tier on the path.
    tw::BiomePath::Slot& slot = path().slots[0];
    EXPECT_TRUE(slot.rows[2]->interactable());
}

TEST_F(SkillTreeScreenTest, BuyingASkillWhileAnotherOfItsRowIsOnSwitchesThatOneOffButKeepsItBought) {
    open(withFire(5, {PowerUps::FireGainMoreEssence}, {PowerUps::FireGainMoreEssence}));
    showRow(BiomeType::Fire, 1);
    EXPECT_EQ(shown(0), "Enabled");
    tap(bar(1).button.get());
    EXPECT_EQ(paddle().runeIds, std::vector<PowerUps>{PowerUps::FireBallSpeedUp1});
    EXPECT_EQ(paddle().skillAvailable, (std::vector<PowerUps>{PowerUps::FireGainMoreEssence, PowerUps::FireBallSpeedUp1}));
    EXPECT_EQ(shown(0), "Select");
    EXPECT_EQ(shown(1), "Enabled");
    EXPECT_FALSE(bar(0).Checkmark->activeSelf());
    // And back: selecting the first switches the second off.
    tap(bar(0).button.get());
    EXPECT_EQ(paddle().runeIds, std::vector<PowerUps>{PowerUps::FireGainMoreEssence});
    EXPECT_EQ(shown(1), "Select");
}

TEST_F(SkillTreeScreenTest, TappingAnOnBarSwitchesItAndTheRestOfItsRowOff) {
    // A hand-edited file with two skills of one row on, and an active skill of row 3.
    open(withFire(0, {PowerUps::FireGainMoreEssence, PowerUps::FireBallSpeedUp1, PowerUps::FireCreateFireElement},
                  {PowerUps::FireGainMoreEssence, PowerUps::FireBallSpeedUp1, PowerUps::FireCreateFireElement}));
    showRow(BiomeType::Fire, 1);
    tap(bar(0).button.get());
    EXPECT_EQ(shown(0), "Select");
    EXPECT_EQ(shown(1), "Select");
    EXPECT_EQ(paddle().runeIds, std::vector<PowerUps>{PowerUps::FireCreateFireElement});

    showRow(BiomeType::Fire, 3);
    EXPECT_EQ(shown(1), "Active");
    tap(bar(1).button.get());
    EXPECT_EQ(shown(1), "Select");
    EXPECT_TRUE(paddle().runeIds.empty());
    EXPECT_EQ(paddle().skillAvailable.size(), 3u);
}

// Fire row 3 is Wildfire (passive), Kindle and Inferno (both active); Earthquake is an active of
// the Earth branch.
struct ActiveCase {
    const char* name;
    std::vector<PowerUps> on;
    int bar;
    bool yes;
    std::vector<PowerUps> onAfter;
    int fireAfter;
};
void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }

class ActivePanelTest : public twtest::SkillTreeFixture, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActivePanelTest, ReplacingTheActiveSkillWaitsForTheAnswerAndANoChangesNothing) {
    const ActiveCase& c = GetParam();
    tw::PlayerData p = withFire(15, {PowerUps::FireExplosionUp, PowerUps::FireMassiveFireball, PowerUps::EarthQuake}, c.on);
    p.paddles.find(0)->branchesPurchased.push_back(BiomeType::Earth);
    open(p);
    showRow(BiomeType::Fire, 3);
    const bool buying = c.bar == 1;
    tap(bar(c.bar).button.get());
    eng::GameObject& panel = buying ? *tree().PurchaseActivePopUp : *tree().ActivePopUp;
    eng::GameObject& other = buying ? *tree().ActivePopUp : *tree().PurchaseActivePopUp;
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_FALSE(other.activeSelf());
    // Nothing happens before the answer: the row keeps its skill on, nothing is spent.
    EXPECT_EQ(paddle().runeIds, c.on);
    EXPECT_EQ(profile().getEssence(BiomeType::Fire), 15);
    const std::string question = (buying ? tree().purchaseActivePopUpText : tree().activePopUpText)->text();
    EXPECT_NE(question.find(buying ? "Kindle" : "Inferno"), std::string::npos) << question;

    tap(buttonIn(panel, c.yes ? "Yes" : "No"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(paddle().runeIds, c.onAfter);
    EXPECT_EQ(profile().getEssence(BiomeType::Fire), c.fireAfter);
    EXPECT_EQ(profile().checkPowerupUnlocked(PowerUps::FireCreateFireElement), buying && c.yes);
    // One active skill at most, one skill per row at most.
    int actives = 0;
    for (PowerUps s : paddle().runeIds) actives += tree().catalogue().getSkillData(s)->isAnActive ? 1 : 0;
    EXPECT_LE(actives, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ActivePanelTest,
    ::testing::Values(
        ActiveCase{"BuyYes", {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 1, true, {PowerUps::FireCreateFireElement}, 0},
        ActiveCase{"BuyNo", {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 1, false, {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 15},
        ActiveCase{"EquipYes", {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 2, true, {PowerUps::FireMassiveFireball}, 15},
        ActiveCase{"EquipNo", {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 2, false, {PowerUps::FireExplosionUp, PowerUps::EarthQuake}, 15},
        // The active being replaced sits in the very row: it goes, the chosen one comes on.
        ActiveCase{"SameRowEquipYes", {PowerUps::FireMassiveFireball}, 1, true, {PowerUps::FireCreateFireElement}, 0},
        ActiveCase{"SameRowEquipNo", {PowerUps::FireMassiveFireball}, 1, false, {PowerUps::FireMassiveFireball}, 15}),
    [](const ::testing::TestParamInfo<ActiveCase>& i) { return std::string(i.param.name); });

TEST_F(SkillTreeScreenTest, TheFirstActiveSkillBoughtIsOnAtOnceAndTheGuideExplainsIt) {
    tw::PlayerData p = withFire(15, {PowerUps::FireGainMoreEssence, PowerUps::FireBallSpeedUp2}, {});
    p.seenHints = {tw::HintIds::SkillTree};
    open(p);
    showRow(BiomeType::Fire, 3);
    bar(1).onTapped();
    EXPECT_FALSE(tree().awaitingAnswer());
    EXPECT_EQ(paddle().runeIds, std::vector<PowerUps>{PowerUps::FireCreateFireElement});
    EXPECT_EQ(shown(1), "Active");
    EXPECT_TRUE(profile().checkSeenHint(tw::HintIds::Skills));
    EXPECT_TRUE(profile().checkSeenHint(tw::HintIds::ActiveExplanation));
    EXPECT_FALSE(tree().essenceCountLayout->activeSelf()) << "hidden after a purchase";
}

TEST_F(SkillTreeScreenTest, BranchControlsShowOnlyWhileTheirBranchCanStillBeOpened) {
    auto visible = [&] {
        std::vector<BiomeType> v;
        for (auto& b : tree().branches) {
            if (b->isVisible()) v.push_back(b->biome);
        }
        return v;
    };
    tw::PlayerData p = player();
    p.paddles.find(0)->branchesPurchased = {BiomeType::Water};
    open(p);
    frames(1);
    EXPECT_EQ(visible(), (std::vector<BiomeType>{BiomeType::Fire, BiomeType::Earth, BiomeType::Growth, BiomeType::Poison,
                                                 BiomeType::Shadow}));
    tree().branches[0]->OnClicked();
    ASSERT_TRUE(select().confirmationPanel->activeSelf()) << "a Branch asks first, as the biome button does";
    select().confirmPending();
    frames(1);
    EXPECT_EQ(paddle().branchesPurchased, (std::vector<BiomeType>{BiomeType::Water, BiomeType::Fire}));
    EXPECT_TRUE(visible().empty());

    tree().enableBranch(BiomeType::Earth);
    EXPECT_TRUE(tree().BiomeInfoPopUp->activeSelf());
    EXPECT_EQ(paddle().branchesPurchased.size(), 2u);
    // Any touch closes it, in the frame it begins.
    eng::Input::get().pointerDown(2, {10.f, 10.f});
    frames(1);
    EXPECT_FALSE(tree().BiomeInfoPopUp->activeSelf());
    eng::Input::get().pointerUp(2, {10.f, 10.f});
}

TEST_F(SkillTreeScreenTest, AGreyedBarCanStillBeExplainedAndTheNextTouchClosesTheExplanation) {
    open(withFire(0));
    showRow(BiomeType::Fire, 1);
    ASSERT_FALSE(bar(2).button->isInteractable());
    tw::SkillExplanation& e = *tree().skillExplanationPanel;
    ASSERT_FALSE(e.gameObject().activeSelf());
    tap(bar(2).explainButton.get());
    ASSERT_TRUE(e.gameObject().activeSelf());
    EXPECT_EQ(e.skillName->text(), "Searing Ball");
    EXPECT_EQ(e.skillDescription->text(), bar(2).skillData->description);
    EXPECT_EQ(e.skillCooldown->text(), "");
    EXPECT_NE(e.skillDetails->text().find("5 Fire essence"), std::string::npos) << e.skillDetails->text();
    touchAnywhere();
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_TRUE(paddle().skillAvailable.empty());
}

// Escape closes the open explanation first; only then is it the screen's back button.
TEST_F(SkillTreeScreenTest, EscapeClosesTheExplanationBeforeItGoesBack) {
    open(withFire(0));
    showRow(BiomeType::Fire, 1);
    tw::SkillExplanation& e = *tree().skillExplanationPanel;
    tap(bar(2).explainButton.get());
    ASSERT_TRUE(e.gameObject().activeSelf());
    eng::LogCapture log;
    auto escape = [&] {
        eng::Input::get().keyDown(eng::Key::Escape);
        frames(1);
        eng::Input::get().keyUp(eng::Key::Escape);
        frames(1);
    };
    escape();
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_FALSE(log.contains("No previous scene to return to"));
    // Opened first, the skill tree has no screen to go back to: Back says so.
    escape();
    EXPECT_TRUE(log.contains("No previous scene to return to"));
}

TEST_F(SkillTreeScreenTest, TheFirstVisitIntroducesTheScreenAndSuggestsTheRichestElement) {
    open(tw::PlayerData{});
    tw::Elementalist* guide = tw::Elementalist::instance();
    ASSERT_NE(guide, nullptr);
    // The first line is being said; the suggestion waits behind it. All essence at 0: Fire.
    ASSERT_FALSE(guide->dialogs.empty());
    EXPECT_EQ(guide->dialogs.back().text, std::string(tw::Hints::getHintFrom(tw::HintIds::SkillTreeSuggest)) + "Fire");
    EXPECT_TRUE(profile().checkSeenHint(tw::HintIds::SkillTree));
    EXPECT_FALSE(profile().checkSeenHint(tw::HintIds::SkillTreeSuggest));
}

TEST_F(SkillTreeScreenTest, TheRichestElementIsTheFirstInTheProfilesOrderOnATie) {
    open(player());
    struct Case {
        int fire, water, earth, shadow;
        const char* top;
    } cases[] = {{0, 0, 0, 0, "Fire"}, {3, 7, 7, 0, "Water"}, {7, 7, 7, 0, "Fire"}, {3, 7, 7, 9, "Shadow"}};
    for (const Case& c : cases) {
        auto& e = profile().GetPlayerData().essences;
        e.set(BiomeType::Fire, c.fire);
        e.set(BiomeType::Water, c.water);
        e.set(BiomeType::Earth, c.earth);
        e.set(BiomeType::Shadow, c.shadow);
        EXPECT_EQ(tree().getTopEssenceCountBiome(), c.top) << c.fire << " " << c.water << " " << c.earth << " " << c.shadow;
    }
}

TEST_F(SkillTreeScreenTest, ContinueShowsOnlyBetweenTwoLevelsOfAMatch) {
    tw::MessageBag bag = tw::GenericDictionary::make();
    bag->Add(tw::BagKeys::levelId, 2);
    bag->Add(tw::BagKeys::biome, BiomeType::Fire);
    bag->Add(tw::BagKeys::continueGame, true);
    open(player(), bag);
    EXPECT_TRUE(tree().continueButton->gameObject().activeSelf());
}

TEST_F(SkillTreeScreenTest, OpenedFromTheMenusThereIsNoContinue) {
    open(player());
    EXPECT_FALSE(tree().continueButton->gameObject().activeSelf());
    EXPECT_FALSE(tree().ActivePopUp->activeSelf());
    EXPECT_FALSE(tree().PurchaseActivePopUp->activeSelf());
    EXPECT_FALSE(tree().BiomeInfoPopUp->activeSelf());
}

}  // namespace
