/*
 * Steps a local rewarded video player frame by frame and checks what its listeners hear, in which
 * order. The fixture gives the player short load and play times and registers one listener that
 * turns each callback into a line of text. A typical test sets up the placements, runs enough
 * frames for them to load, shows one and compares the lines. Results of a show arrive on a later
 * frame, so at least one frame has to run between an action and the check of its final report.
 */
#include "engine/ads/LocalRewardedVideo.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::ads::LocalRewardedVideo;
using eng::ads::Outcome;
using eng::ads::ShowResult;

class RewardedVideoTest : public twtest::EngineFixture {
protected:
    RewardedVideoTest() : ads(LocalRewardedVideo::get()) {
        // The waits in the tests are built around these lengths: 0.6 s is just enough for a load,
        // and 1.0 s is half a video.
        ads.loadSeconds = 0.5;
        ads.videoSeconds = 2.0;
        ads.setOutcome(Outcome::Play);
        // The token is kept because one test removes this listener from inside another listener's
        // callback.
        token = ads.addListener({
            .onReady = [this](const std::string& p) { heard.push_back("ready " + p); },
            .onStarted = [this](const std::string& p) { heard.push_back("started " + p); },
            .onFinished = [this](const std::string& p, ShowResult r) {
                heard.push_back("finished " + p + " " + eng::ads::resultName(r));
            },
        });
    }
    void initialise() { ads.initialize("test-game", true, {"continue", "pack"}); }
    // Turns seconds into frames at 60 per second. The added half rounds to the nearest frame, so a
    // product that lands just under a whole number does not lose one: 0.6 s gives 36 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    LocalRewardedVideo& ads;
    eng::ads::ListenerToken token = 0;
    std::vector<std::string> heard;
};

TEST_F(RewardedVideoTest, NothingIsReadyBeforeSetUpOrForUnknownPlacements) {
    EXPECT_FALSE(ads.isReady("continue"));
    // Showing a placement that is not ready still ends in a report, failed and without a start, so
    // a caller waiting for the end is not left hanging.
    ads.show("continue");
    EXPECT_TRUE(heard.empty()) << "the end of a show is told between frames, not inside show()";
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"finished continue failed"}));

    initialise();
    seconds(1.0);
    EXPECT_FALSE(ads.isReady("elsewhere"));
}

TEST_F(RewardedVideoTest, PlacementsLoadOnRealTimeAndAnnounceThemselvesOnce) {
    engine->time().setTimeScale(0.f);  // the lose panel pauses the game
    initialise();
    frames(1);
    EXPECT_FALSE(ads.isReady("continue"));
    // With the earlier frame this makes 37 frames, about 0.62 s, past the 0.5 s load. The game's
    // time scale is zero, so a load counted in game time would not finish.
    seconds(0.6);
    EXPECT_TRUE(ads.isReady("continue"));
    EXPECT_TRUE(ads.isReady("pack"));
    seconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready continue", "ready pack"}));
}

TEST_F(RewardedVideoTest, PlayedVideoFinishesAfterItsCountdownEvenWhilePaused) {
    engine->time().setTimeScale(0.f);
    initialise();
    seconds(0.6);
    heard.clear();
    ads.show("continue");
    EXPECT_TRUE(ads.isShowing());
    EXPECT_FALSE(ads.isReady("continue")) << "one video at a time";
    EXPECT_FALSE(ads.isReady("pack"));
    seconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"started continue"}));
    // 60 of the video's 120 frames have run; the tolerance equals three frames.
    EXPECT_NEAR(ads.secondsLeft(), 1.0, 0.05);
    // 66 more frames bring the total to 2.1 s, past the 2 s video but only about 0.1 s into the
    // next load of 0.5 s. That is why "continue" is not ready yet, while "pack" still has its
    // loaded video.
    seconds(1.1);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(heard, (std::vector<std::string>{"started continue", "finished continue finished"}));
    EXPECT_FALSE(ads.isReady("continue")) << "the placement loads its next video";
    EXPECT_TRUE(ads.isReady("pack"));
    seconds(0.6);
    EXPECT_TRUE(ads.isReady("continue"));
}

TEST_F(RewardedVideoTest, SkipButtonEndsTheVideoAsSkipped) {
    initialise();
    seconds(0.6);
    heard.clear();
    ads.show("pack");
    seconds(0.5);
    ads.skip();
    EXPECT_FALSE(ads.isShowing());
    // The skip stops the video at once, but its report waits for the next frame.
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"started pack", "finished pack skipped"}));
    ads.skip();  // nothing plays: nothing happens
    frames(1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(RewardedVideoTest, ForcedOutcomesEndEveryShowAtTheNextFrame) {
    struct Case {
        Outcome outcome;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Outcome::AlwaysFinish, {"started continue", "finished continue finished"}},
        {Outcome::AlwaysSkip, {"started continue", "finished continue skipped"}},
        {Outcome::AlwaysFail, {"finished continue failed"}},
        {Outcome::NeverReady, {"finished continue failed"}},
    };
    initialise();
    for (const Case& c : cases) {
        ads.setOutcome(c.outcome);
        // The previous round may have used up the placement's video, so it gets time to load
        // again; clearing the list then drops any "ready" line from that.
        seconds(0.6);
        heard.clear();
        // AlwaysFail still reports ready and fails only when shown, whereas NeverReady is refused
        // from the start.
        EXPECT_EQ(ads.isReady("continue"), c.outcome != Outcome::NeverReady);
        ads.show("continue");
        EXPECT_FALSE(ads.isShowing());
        frames(1);
        EXPECT_EQ(heard, c.expected) << "outcome " << static_cast<int>(c.outcome);
    }
}

TEST_F(RewardedVideoTest, ListenersRemovedDuringCallbacksAreNotCalledAgain) {
    ads.setOutcome(Outcome::AlwaysFinish);
    initialise();
    seconds(0.6);
    int secondCalls = 0;
    // Declared ahead of the first listener, whose lambda captures it by reference. The real token
    // is filled in only afterwards and read when the callback runs.
    eng::ads::ListenerToken second = 0;
    // The first listener leaves on its first callback and takes the second one with it.
    const eng::ads::ListenerToken first = ads.addListener({.onStarted = [&](const std::string&) {
        ads.removeListener(second);
        ads.removeListener(token);
    }});
    second = ads.addListener({.onStarted = [&](const std::string&) { ++secondCalls; },
                              .onFinished = [&](const std::string&, ShowResult) { ++secondCalls; }});
    heard.clear();
    ads.show("continue");
    frames(1);
    // The fixture's listener was registered earliest, so it hears the start before being removed,
    // and the finish no longer reaches it. The second one is removed before its turn and hears
    // neither.
    EXPECT_EQ(heard, (std::vector<std::string>{"started continue"})) << "the fixture's listener heard the start before";
    EXPECT_EQ(secondCalls, 0);
    // This listener's lambda refers to locals of the test, so it must not stay registered after
    // they are gone.
    ads.removeListener(first);
}

}  // namespace
