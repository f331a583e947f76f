// The skill tree's biome selection and biome path as a new player meets them: frames and what can
// be tapped with 0, 1 and 2 biomes, the question before a biome is applied, the rows the path
// opens as skills are bought, its tutorial arrows and the blink of the last tapped element.
#include "core/Colors.h"
#include "engine/render/Animator.h"
#include "scenes/SkillTreeFixture.h"

#include <gtest/gtest.h>

#include <vector>

using tw::BiomeType;
using tw::PowerUps;
using Arrow = tw::BiomePath::ArrowState;

namespace {

class BiomeSelectionTest : public twtest::SkillTreeFixture {
protected:
    // Starts from the fixture's player, gives it 12 Water essence and changes paddle 0 only.
    // bought fills the skills owned and on the ones in use; neither list is derived from the
    // other, so a test has to pass both.
    tw::PlayerData paddleWith(std::vector<BiomeType> branches, std::vector<PowerUps> bought = {}, std::vector<PowerUps> on = {}) {
        tw::PlayerData p = player();
        p.essences.set(BiomeType::Water, 12);
        tw::PaddleData& paddle = *p.paddles.find(0);
        paddle.branchesPurchased = std::move(branches);
        paddle.skillAvailable = std::move(bought);
        paddle.runeIds = std::move(on);
        return p;
    }
    // Relies on the frame being the button's first child and carrying an Image; neither is
    // checked, so a changed layout breaks this helper first.
    static eng::ui::Image& frameOf(eng::ui::Button& b) {
        return *b.gameObject().transform().children().front()->gameObject().getComponent<eng::ui::Image>();
    }
    // Which arrow shows (none when none does).
    Arrow arrowShown() {
        // The enum value is the index into the arrows. The lowest one showing is returned, so a
        // second arrow showing at the same time would go unnoticed.
        for (int a = 0; a < 4; ++a) {
            if (path().arrows[static_cast<size_t>(a)]->activeSelf()) return static_cast<Arrow>(a);
        }
        return Arrow::none;
    }
    // Besides answering, it checks that the look agrees: an open row has an opaque image and a
    // brown spacer, a closed one is fully transparent in both. A mismatch is recorded and the test
    // goes on.
    bool rowOpen(int slot, int row) {
        eng::ui::Button& b = *path().slots[static_cast<size_t>(slot)].rows[static_cast<size_t>(row)];
        const bool open = b.interactable();
        EXPECT_EQ(b.gameObject().getComponent<eng::ui::Image>()->color.a, open ? 1.f : 0.f);
        EXPECT_EQ(path().slots[static_cast<size_t>(slot)].spacers[static_cast<size_t>(row)]->color,
                  open ? tw::Colors::WoodBrown : eng::Color::clear());
        return open;
    }
    // Goes through rowOpen, so comparing the three answers also checks the look of each row.
    std::vector<bool> rowsOpen(int slot) { return {rowOpen(slot, 0), rowOpen(slot, 1), rowOpen(slot, 2)}; }
    // Reads the animator's flag, not the picture, so no frames have to pass. The object must have
    // an Animator.
    bool blinking(eng::GameObject& g) { return g.getComponent<eng::Animator>()->getBool("blinkOn"); }
};

// A chosen biome shows the decorated frame and cannot be tapped again. With one biome the others
// stay open to a tap; with two none does.
TEST_F(BiomeSelectionTest, FramesAndTappableButtonsFollowTheBiomesThePaddleHas) {
    struct Case {
        std::vector<BiomeType> branches;
    } cases[] = {{{}}, {{BiomeType::Water}}, {{BiomeType::Water, BiomeType::Shadow}}};
    open(paddleWith({}));
    // The selection panel has to be opened first; the cases then change the profile underneath it
    // while it stays open.
    tap(path().slots[0].image.get());
    ASSERT_TRUE(path().biomeSelect->activeSelf());
    for (const Case& c : cases) {
        // Written straight into the profile, past the call the game uses, so a frame must run
        // before the buttons are looked at.
        profile().GetPlayerData().paddles.find(0)->branchesPurchased = c.branches;
        frames(1);
        for (BiomeType b : tw::kElementBiomes) {
            eng::ui::Button& button = *select().buttonOf(b);
            const bool chosen = std::find(c.branches.begin(), c.branches.end(), b) != c.branches.end();
            EXPECT_EQ(frameOf(button).sprite, chosen ? select().decorFrameSprite : select().basicFrameSprite)
                << tw::enumName(b) << " with " << c.branches.size();
            EXPECT_EQ(button.interactable(), !chosen && c.branches.size() < 2) << tw::enumName(b) << " with " << c.branches.size();
        }
    }
}

// Walks through Apply and Cancel in turn. The profile may change on Apply only, and the wording
// follows the number of biomes already applied.
TEST_F(BiomeSelectionTest, ATappedBiomeIsAppliedOnlyOnceTheQuestionIsAnswered) {
    open(paddleWith({}));
    tap(path().slots[0].image.get());
    eng::GameObject& question = *select().confirmationPanel;
    tw::BiomeConfirmation& label = *select().confirmation;
    // Fetched through the parent's child list, so the note can be checked while it is hidden.
    eng::GameObject& lastNote = label.transform().children().front()->gameObject();

    tap(select().buttonOf(BiomeType::Water));
    ASSERT_TRUE(question.activeSelf());
    EXPECT_EQ(label.gameObject().getComponent<eng::ui::Text>()->text(),
              "This will permanently apply Water as your first of two biomes.");
    // The note belongs to the last choice: hidden for the first biome, shown for the second.
    EXPECT_FALSE(lastNote.activeSelf());
    // The tap alone must leave the paddle unchanged, because applying a biome is permanent.
    EXPECT_TRUE(paddle().branchesPurchased.empty());
    tap(buttonIn(question, "Apply"));
    EXPECT_FALSE(question.activeSelf());
    EXPECT_EQ(paddle().branchesPurchased, std::vector<BiomeType>{BiomeType::Water});
    EXPECT_FALSE(select().buttonOf(BiomeType::Water)->interactable());
    // The applied biome reaches the slot of the path as well as the profile.
    EXPECT_EQ(path().slots[0].biome, BiomeType::Water);

    tap(select().buttonOf(BiomeType::Earth));
    EXPECT_EQ(label.gameObject().getComponent<eng::ui::Text>()->text(),
              "This will permanently apply Earth as your second of two biomes.");
    EXPECT_TRUE(lastNote.activeSelf());
    tap(buttonIn(question, "Cancel"));
    EXPECT_FALSE(question.activeSelf());
    EXPECT_EQ(paddle().branchesPurchased, std::vector<BiomeType>{BiomeType::Water});

    // With both chosen the sentence still says "second" and the note on the last one hides.
    profile().enableBranchOnActivePaddle(BiomeType::Earth);
    // With two biomes no button can be tapped, so the question is opened by hand. The label is
    // then switched off and on to make it work out its sentence again for the changed profile.
    question.setActive(true);
    label.gameObject().setActive(false);
    label.gameObject().setActive(true);
    EXPECT_NE(label.gameObject().getComponent<eng::ui::Text>()->text().find("second"), std::string::npos);
    EXPECT_FALSE(lastNote.activeSelf());
}

// Without biomes both slots show the placeholder and no essence. The arrow leads step by step: to
// the slot first and, once the selection is open, to the Fire biome.
TEST_F(BiomeSelectionTest, ANewPaddleShowsEmptySlotsNoRowsAndPointsAtTheFirstSlot) {
    open(paddleWith({}));
    for (int s : {0, 1}) {
        EXPECT_EQ(path().slots[static_cast<size_t>(s)].image->gameObject().getComponent<eng::ui::Image>()->sprite, path().placeholder);
        EXPECT_EQ(rowsOpen(s), (std::vector<bool>{false, false, false})) << s;
        EXPECT_FALSE(path().slots[static_cast<size_t>(s)].essence->gameObject().activeSelf());
    }
    EXPECT_EQ(arrowShown(), Arrow::biome);
    // The spacer and the selection panel take turns: it shows while the panel is closed and hides
    // when the tap opens it.
    EXPECT_TRUE(path().spacer->activeSelf());

    tap(path().slots[0].image.get());
    EXPECT_TRUE(path().biomeSelect->activeSelf());
    EXPECT_FALSE(path().spacer->activeSelf());
    EXPECT_TRUE(blinking(path().slots[0].frame->gameObject()));
    EXPECT_EQ(arrowShown(), Arrow::fireBiome);
}

TEST_F(BiomeSelectionTest, TheFirstBiomeOpensItsFirstRowAndShowsItsEssence) {
    open(paddleWith({BiomeType::Water}));
    EXPECT_EQ(path().slots[0].image->gameObject().getComponent<eng::ui::Image>()->sprite,
              path().getBiomeSpriteFrom(BiomeType::Water));
    // The biome alone opens row one; the other two rows depend on skills, and none is bought yet.
    EXPECT_EQ(rowsOpen(0), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(rowsOpen(1), (std::vector<bool>{false, false, false}));
    eng::ui::Image& essence = *path().slots[0].essence;
    EXPECT_TRUE(essence.gameObject().activeSelf());
    // This is the 12 that paddleWith puts into the profile, so the label shows the player's real
    // amount of that element.
    EXPECT_EQ(essence.gameObject().getComponentInChildren<eng::ui::Text>()->text(), "12");
    EXPECT_EQ(arrowShown(), Arrow::skill);

    eng::ui::Button& row1 = *path().slots[0].rows[0];
    tap(&row1);
    EXPECT_TRUE(path().ThreeSkills->activeSelf());
    // The first skill offered belongs to the slot's biome, Water, and not to a fixed element.
    EXPECT_EQ(bar(0).skillData->powerUp, PowerUps::WaterGainMoreEssence);
    EXPECT_EQ(arrowShown(), Arrow::fireblast);
    // The blinking marker is the first child of the row's button, not the button itself.
    eng::GameObject& marker = row1.gameObject().transform().children().front()->gameObject();
    EXPECT_TRUE(blinking(marker));

    // A chosen slot cannot change: it tells so.
    tap(path().slots[0].image.get());
    // Tapping the empty slot in the test above opened the selection. Here the tap brings up the
    // information pop-up and the skill panel stays open behind it.
    EXPECT_TRUE(tree().BiomeInfoPopUp->activeSelf());
    EXPECT_TRUE(path().ThreeSkills->activeSelf());
}

TEST_F(BiomeSelectionTest, ARowTwoSkillBoughtWithoutARowOneOneOpensRowThreeOnly) {
    // Slots follow the order of the branches: Fire takes slot 0 and Water slot 1. The skill is
    // both bought and in use.
    open(paddleWith({BiomeType::Fire, BiomeType::Water}, {PowerUps::WaterExtraLife2}, {PowerUps::WaterExtraLife2}));
    EXPECT_EQ(rowsOpen(0), (std::vector<bool>{true, false, false}));
    // Each row depends on the one before it: row three opens through the skill bought in row two,
    // while row two stays closed because row one has none.
    EXPECT_EQ(rowsOpen(1), (std::vector<bool>{true, false, true}));
    // The closed row still gets the sprite of its skill, although rowOpen has just found it fully
    // transparent.
    EXPECT_EQ(path().slots[1].rows[1]->gameObject().getComponent<eng::ui::Image>()->sprite, eng::Sprite::load("skills/WaterExtraLife2"));
    EXPECT_EQ(arrowShown(), Arrow::none) << "a skill is bought";
}

TEST_F(BiomeSelectionTest, AnotherPaddleClosesTheLowerPanelsStopsTheBlinkAndShowsNoArrow) {
    tw::PlayerData p = paddleWith({BiomeType::Water});
    // A second, empty paddle is enough to end the tutorial. With one paddle the same profile would
    // show the skill arrow.
    p.paddles.set(1, tw::PaddleData{});
    open(p);
    EXPECT_EQ(arrowShown(), Arrow::none) << "two paddles owned";
    eng::ui::Button& row1 = *path().slots[0].rows[0];
    // Opens the skill panel and starts the blink, so that there is something for the change of
    // paddle to undo.
    tap(&row1);
    ASSERT_TRUE(path().ThreeSkills->activeSelf());
    // Changing the paddle must leave nothing of the old one: the panel closes, the spacer returns,
    // the blink stops and the rows follow paddle 1.
    tap(selector().right.get());
    EXPECT_EQ(profile().getActivePaddleId(), 1);
    EXPECT_TRUE(path().spacer->activeSelf());
    EXPECT_FALSE(path().ThreeSkills->activeSelf());
    EXPECT_FALSE(blinking(row1.gameObject().transform().children().front()->gameObject()));
    EXPECT_EQ(rowsOpen(0), (std::vector<bool>{false, false, false})) << "paddle 1 has no biome";
    // Paddle 1 has an empty first slot, which alone would call for the biome arrow; owning two
    // paddles outweighs that.
    EXPECT_EQ(arrowShown(), Arrow::none);
}

}  // namespace
