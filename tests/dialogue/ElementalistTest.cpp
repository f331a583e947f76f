// The guide's dialogue layer: the two-tap rule, a queue said as one conversation, lines marked
// seen as they are queued, and saying a line now while another shows.
#include "dialogue/Elementalist.h"
#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/ProfileFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tw::Elementalist;
using tw::HintIds;

namespace {

// Runs a routine the way the match runs its end-of-level conversations.
struct Caller : eng::Behaviour {
    // Set only after the awaited line has finished, so the tests can tell a line on screen from a
    // conversation that is over.
    bool done = false;
    // The text is taken by value: it then lives in the coroutine's own frame and outlasts the
    // temporary string the test passes in, however long the routine is suspended.
    eng::Routine talk(std::string text) {
        co_await Elementalist::instance()->trySayNow(std::move(text), Elementalist::instance()->emotions.happy);
        done = true;
    }
};

class ElementalistTest : public twtest::ProfileFixture {
protected:
    ElementalistTest() {
        profile = &startProfile();
        guide = &tw::buildElementalistLayer();
        frames(1);
    }
    // Press and release fall in separate frames, so a tap itself moves the game on by two frames.
    // Tests that watch a fade or count openings have to allow for those.
    void tap() {
        eng::Input::get().pointerDown(0, {200.f, 200.f});
        frames(1);
        eng::Input::get().pointerUp(0, {200.f, 200.f});
        frames(1);
    }
    // Read from the text component, so during a reveal this is only the part written so far.
    std::string shown() const { return guide->convoText->text(); }
    // Open (faded in, the continue button up) and not revealing.
    bool revealed() const {
        // isShowing is already true while she fades in, and textRunning is still false before the
        // first letter, so neither is enough without the button.
        return guide->isShowing && !guide->textRunning && guide->ContinueButton->gameObject().activeSelf();
    }
    void untilRevealed() {
        // Gives up after 600 frames, ten seconds at 60 frames a second, without failing by itself.
        // A line that never gets there shows up in the expectations that follow.
        for (int i = 0; i < 600 && !revealed(); ++i) frames(1);
    }
    void untilClosed() {
        // isShowing stays true through the fade-out, so this returns once the layer is really gone
        // and not when the closing tap lands.
        for (int i = 0; i < 600 && guide->isShowing; ++i) frames(1);
    }

    tw::MasterPlayerData* profile = nullptr;
    Elementalist* guide = nullptr;
};

TEST_F(ElementalistTest, FirstTapCompletesTheTextAndTheSecondCloses) {
    const std::string line = "The forest can get you down but you figured out its secrets.";
    guide->sayEasyHappy(line);
    // Waits for a few letters so that the tap lands in the middle of the reveal; the line is far
    // longer than five letters.
    for (int i = 0; i < 60 && shown().size() < 5; ++i) frames(1);
    ASSERT_TRUE(guide->textRunning);
    tap();
    EXPECT_EQ(shown(), line);
    EXPECT_FALSE(guide->textRunning);
    EXPECT_TRUE(guide->isShowing);
    tap();
    untilClosed();
    EXPECT_FALSE(guide->isShowing);
    // Closing also clears the text, so nothing of this line is left for the next opening.
    EXPECT_EQ(shown(), "");
}

TEST_F(ElementalistTest, RevealTakesAboutThreeHundredthsPerLetterAndATapAfterItGoesOn) {
    const std::string line = "Hello!";
    guide->sayEasyHappy(line);
    // The fade-in is waited out first, so that the count below covers the reveal alone.
    for (int i = 0; i < 120 && !guide->textRunning; ++i) frames(1);
    int framesRevealing = 0;
    while (guide->textRunning && framesRevealing < 120) {
        frames(1);
        ++framesRevealing;
    }
    // Six letters, each followed by a 0.03 s wait: two frames a letter at 60 frames a second.
    EXPECT_GE(framesRevealing, 10);
    // Two frames for each of six letters make 12. The frame in which the reveal began was already
    // spent by the wait above, so the count may come out a little lower.
    EXPECT_LE(framesRevealing, 13);
    EXPECT_EQ(shown(), line);
    tap();
    untilClosed();
    EXPECT_FALSE(guide->isShowing);
}

TEST_F(ElementalistTest, ThreeQueuedHintsPlayInOrderInOneOpeningOfTheLayer) {
    // False is the answer for a line that had not been seen and has now been queued; a line
    // already seen gives true.
    EXPECT_FALSE(Elementalist::sayEasyHappyIfAvailable(HintIds::Boss));
    EXPECT_FALSE(Elementalist::sayEasyHappyIfAvailable(HintIds::BasicExplanation));
    EXPECT_FALSE(Elementalist::sayEasyHappyIfAvailable(HintIds::Fire));
    int openings = 0;
    bool wasShowing = false;
    std::vector<std::string> said;
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 600 && !revealed(); ++i) {
            frames(1);
            // An opening is a change from hidden to showing. Looking after each single frame means
            // that even a short close between two lines would be counted.
            if (guide->isShowing && !wasShowing) ++openings;
            wasShowing = guide->isShowing;
        }
        // Must be read before the tap, which moves on to the next line.
        said.push_back(shown());
        tap();
        // The tap ran two frames of its own, so the same check is repeated here.
        if (guide->isShowing && !wasShowing) ++openings;
        wasShowing = guide->isShowing;
        // After the third line the queue is empty and the layer may close.
        if (line < 2) {
            EXPECT_TRUE(guide->isShowing) << "the layer stays open between queued lines";
        }
    }
    untilClosed();
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(said, (std::vector<std::string>{std::string(tw::Hints::getHintFrom(HintIds::Boss)),
                                              std::string(tw::Hints::getHintFrom(HintIds::BasicExplanation)),
                                              std::string(tw::Hints::getHintFrom(HintIds::Fire))}));
}

TEST_F(ElementalistTest, ALineIsMarkedSeenWhenQueuedAndNeverQueuedAgain) {
    EXPECT_FALSE(Elementalist::sayEasyHappyIfAvailable(HintIds::Water));
    // Seen at once, before the player has read a letter (and in the file, not only in memory).
    EXPECT_TRUE(profile->checkSeenHint(HintIds::Water));
    EXPECT_NE(fileText().find("\"seenHints\""), std::string::npos);
    EXPECT_TRUE(Elementalist::sayEasyHappyIfAvailable(HintIds::Water));
    // Still one entry after two calls: the repeat was turned away before it reached the queue. The
    // test body runs no frames, so nothing is played in between.
    EXPECT_EQ(guide->dialogs.size(), 1u);
    // Conversations go through the same call and into the same queue as hints, but the profile
    // keeps their seen marks under a separate check.
    EXPECT_FALSE(Elementalist::sayEasyHappyIfAvailable(tw::ConvoIds::Biomes));
    EXPECT_TRUE(profile->checkSeenConvo(tw::ConvoIds::Biomes));
    EXPECT_TRUE(Elementalist::sayEasyHappyIfAvailable(tw::ConvoIds::Biomes));
    EXPECT_EQ(guide->dialogs.size(), 2u);
}

TEST_F(ElementalistTest, SayNowWaitsForTheLayerToCloseThenOpensItAgain) {
    guide->sayEasyHappy("First.");
    untilRevealed();
    auto& caller = engine->createObject("Match").addComponent<Caller>();
    caller.startCoroutine(caller.talk("Second."));
    // Gives the routine time to start. It must hold its line back while the first one is still up.
    frames(5);
    EXPECT_EQ(shown(), "First.");
    tap();
    // Looked at after every frame, because the layer is hidden only for a moment between the two
    // lines. This is the difference from queued lines, which share one opening.
    bool closedBetween = false;
    for (int i = 0; i < 600 && shown() != "Second."; ++i) {
        frames(1);
        closedBetween = closedBetween || !guide->isShowing;
    }
    EXPECT_TRUE(closedBetween);
    // The second line is being shown but the routine is still suspended; it goes on only when that
    // line has been tapped away.
    EXPECT_FALSE(caller.done);
    untilRevealed();
    tap();
    for (int i = 0; i < 600 && !caller.done; ++i) frames(1);
    EXPECT_TRUE(caller.done);
    EXPECT_FALSE(guide->isShowing);
}

// A tap while she fades in, before a letter is written, only completes the text.
TEST_F(ElementalistTest, ATapWhileTheLayerOpensOnlyCompletesTheText) {
    const std::string line = "Destroy tough blocks with a poisoned ball.";
    guide->sayEasyHappy(line);
    // Few enough frames to still be in the fade-in. The two asserts confirm it, since a tap after
    // the first letter would test something else.
    frames(3);
    ASSERT_TRUE(guide->isShowing);
    ASSERT_EQ(shown(), "");
    tap();
    untilRevealed();
    // Another second of waiting, so that a close wrongly set off by the early tap would have time
    // to show.
    frames(60);
    EXPECT_TRUE(guide->isShowing) << "the line waits for a tap of its own";
    EXPECT_EQ(shown(), line);
    tap();
    untilClosed();
    EXPECT_FALSE(guide->isShowing);
}

// The second tap of a double tap lands while she fades out: it neither brings her back nor
// closes the line said right after.
TEST_F(ElementalistTest, ATapWhileTheLayerClosesChangesNothing) {
    guide->sayEasyHappy("First.");
    untilRevealed();
    auto& caller = engine->createObject("Match").addComponent<Caller>();
    caller.startCoroutine(caller.talk("Second."));
    tap();
    ASSERT_TRUE(guide->isShowing);
    // Her alpha measures how far the fade has come. It must be lower still after the second tap,
    // since reopening the layer would raise it again.
    const float fading = guide->girlImage->color.a;
    ASSERT_LT(fading, 1.f);
    tap();
    EXPECT_LT(guide->girlImage->color.a, fading);
    for (int i = 0; i < 600 && shown() != "Second."; ++i) frames(1);
    untilRevealed();
    frames(60);
    EXPECT_TRUE(guide->isShowing) << "the next line waits for its own tap";
    EXPECT_FALSE(caller.done);
    tap();
    for (int i = 0; i < 600 && !caller.done; ++i) frames(1);
    EXPECT_TRUE(caller.done);
}

TEST_F(ElementalistTest, AnEmptyLineOpensTheLayerWithNothingToReveal) {
    // With no letters to write, the button must still come up, and the line needs its closing tap
    // like the others.
    guide->sayEasyHappy("");
    untilRevealed();
    EXPECT_TRUE(guide->isShowing);
    EXPECT_EQ(shown(), "");
    tap();
    untilClosed();
    EXPECT_FALSE(guide->isShowing);
}

}  // namespace
