// Touch input: phases and positions from mouse and finger events, events that share a frame,
// double taps, cancelling, the primary pointer, and recording and replaying a session.
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEvents.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Drives touch, key and wheel input with hand-built SDL events and checks what Input reports frame
// by frame. The helpers fill in an event, InputTest::send passes it to SdlEvents::dispatch, and
// the state is read after an engine frame has run, so events sent between two frames share the
// next one. Later tests record such a session, save and load it, and replay it in a new engine,
// where touches and key states must match the live run. The last tests need no engine: they feed
// recording text to the parser and check its errors and an exact round trip.
SDL_Event mouseButton(bool down, int x, int y, uint32_t which = 0, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A which of 0 passes for a real mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL made from a
// touch.
SDL_Event mouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the screen from 0 to 1, measured from the top left, not pixels as for
// the mouse.
SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the scancode is set and the key symbol stays zero, so keys are recognised by their place on
// the keyboard and not by the letter printed there.
SDL_Event key(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Only the precise fields are filled. The whole-number x and y stay 0, so code that read those
// would see no turn at all.
SDL_Event wheel(float x, float y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// The remaining fields stay zero, the window id included, so the event names no particular window.
SDL_Event windowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Positions go through screen fractions, so they carry float rounding.
::testing::AssertionResult near(Vector2 a, Vector2 b) {
    // Both axes must be within a thousandth of a pixel, and a failure prints both points, which a
    // plain bool could not do.
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class InputTest : public twtest::EngineFixture {
protected:
    // Members are set up before this body runs, so input is already bound here although it is
    // declared below. The base class comes earlier still, so EngineFixture's constructor has
    // finished when Input::get() is called.
    InputTest() { input.setScreenSize({540.f, 960.f}); }
    Input& input = Input::get();
    void send(const SDL_Event& e) { SdlEvents::dispatch(e); }
    TouchPhase phase(int i = 0) const { return input.getTouch(i).phase; }
};

TEST_F(InputTest, MouseLeftButtonIsOneFingerWithPhasesAndPositions) {
    send(mouseButton(true, 100, 900));
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    // Window y grows downwards; touches grow upwards like the world.
    EXPECT_TRUE(near(input.getTouch(0).position, (Vector2{100.f, 60.f})));

    // Moves that share a frame merge into one: from (100, 60) to (150, 960 - 860 = 100) the delta
    // is (50, 40), the sum of both steps.
    send(mouseMotion(130, 880));
    send(mouseMotion(150, 860));
    frames(1);
    EXPECT_EQ(phase(), TouchPhase::Moved);
    EXPECT_TRUE(near(input.getTouch(0).deltaPosition, (Vector2{50.f, 40.f})));

    frames(1);
    EXPECT_EQ(phase(), TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vector2{});

    // A lifted touch stays listed for one frame as Ended, still with its starting point, and is
    // gone in the next. The pointer position outlives it.
    send(mouseButton(false, 150, 860));
    frames(1);
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_TRUE(near(input.getTouch(0).startPosition, (Vector2{100.f, 60.f})));
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(near(input.pointerPosition(), (Vector2{150.f, 100.f})));
}

TEST_F(InputTest, OtherMouseButtonsAndHoverMakeNoTouch) {
    send(mouseButton(true, 10, 10, 0, SDL_BUTTON_RIGHT));
    send(mouseMotion(270, 480));
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(near(input.pointerPosition(), (Vector2{270.f, 480.f})));
}

TEST_F(InputTest, FingersUseScreenFractionsAndTheLowestFreeId) {
    // Fractions turn into pixels with y flipped: 0.5 * 540 = 270 and (1 - 0.25) * 960 = 720. The
    // second finger gives 54 and (1 - 0.9) * 960 = 96.
    send(finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f));
    send(finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f));
    frames(1);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(near(input.getTouch(0).position, (Vector2{270.f, 720.f})));
    EXPECT_TRUE(near(input.getTouch(1).position, (Vector2{54.f, 96.f})));
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(1).fingerId, 1);

    send(finger(SDL_FINGERUP, 11, 0.5f, 0.25f));
    // One frame reports the touch as Ended and the second drops it, which frees id 0 for the next
    // finger. Code that follows a finger must therefore go by fingerId and not by its index in the
    // list.
    frames(2);
    send(finger(SDL_FINGERDOWN, 13, 0.9f, 0.5f));
    frames(1);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);  // the older finger stays first
    EXPECT_EQ(input.getTouch(1).fingerId, 0);  // the freed id is reused
    EXPECT_EQ(phase(1), TouchPhase::Began);
    // With the first finger gone, the pointer follows the older of the two that are down, not the
    // one that took over id 0.
    EXPECT_EQ(input.pointerPosition(), input.getTouch(0).position);
}

TEST_F(InputTest, TheSameTouchIsNotCountedTwiceFromMouseAndFingerEvents) {
    // A touch screen also sends mouse events; the mouse, with SDL's hint, also sends finger events.
    send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    send(mouseButton(true, 270, 480, SDL_TOUCH_MOUSEID));
    // This press and the finger event below are one click at the same point, as the two events
    // above are one touch. Four events make two touches, and counting by event would give 4.
    send(mouseButton(true, 100, 100));
    send(finger(SDL_FINGERDOWN, 0, 100.f / 540.f, 100.f / 960.f, SDL_MOUSE_TOUCHID));
    frames(1);
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, ADownAndUpWithinOneFrameStillBeginsThenEnds) {
    send(mouseButton(true, 200, 200));
    send(mouseMotion(220, 200));
    send(mouseButton(false, 240, 200));
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Began);
    // The first frame shows the place of the press, 200, and not the later 220 or 240. The rest
    // waits for the next frame, so code that looks once a frame cannot miss the press.
    EXPECT_NEAR(input.getTouch(0).position.x, 200.f, 1e-3f);
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Ended);
    EXPECT_NEAR(input.getTouch(0).position.x, 240.f, 1e-3f);
    // The move to 220 gets no frame of its own; its 20 pixels are part of the 40 between the two
    // frames.
    EXPECT_NEAR(input.getTouch(0).deltaPosition.x, 40.f, 1e-3f);
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ADoubleClickIsTwoBeganTouchesTheSecondWithTapCountTwo) {
    std::vector<int> began;
    // Each click takes two frames, Began and then Ended, so the tap count is taken only at Began
    // or it would be collected twice.
    auto frameAndCollect = [&] {
        frames(1);
        for (auto& t : input.touches()) {
            if (t.phase == TouchPhase::Began) began.push_back(t.tapCount);
        }
    };
    send(mouseButton(true, 300, 300));
    send(mouseButton(false, 300, 300));
    for (int i = 0; i < 12; ++i) frameAndCollect();  // 0.2 s
    // The second click lands two pixels across and one down from the first and still counts as the
    // same spot.
    send(mouseButton(true, 302, 301));
    send(mouseButton(false, 302, 301));
    // Forty frames are about 0.67 s, long enough for the count to start again at 1, although the
    // place has not changed.
    for (int i = 0; i < 40; ++i) frameAndCollect();
    send(mouseButton(true, 302, 301));  // too late for a third tap in a row
    frameAndCollect();
    EXPECT_EQ(began, (std::vector<int>{1, 2, 1}));
}

TEST_F(InputTest, LosingFocusCancelsHeldTouches) {
    send(mouseButton(true, 50, 50));
    frames(1);
    // The release may go to another window once focus is lost, so the touch is ended here. It is
    // Canceled and not Ended, which lets a game tell an interruption from a real release.
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(phase(), TouchPhase::Canceled);
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

// ---------------------------------------------------------------- keys and the wheel

// What keyPressed, keyHeld and keyReleased say for one key, frame after frame.
std::string keyStates(const Input& in, Key k) {
    // A press gives "ph.", a held frame "h.", a release "r." and an idle frame ".". The dot keeps
    // frames apart when the results are joined: "ph.h.r." is three frames.
    return std::string(in.keyPressed(k) ? "p" : "") + (in.keyHeld(k) ? "h" : "") + (in.keyReleased(k) ? "r" : "") + ".";
}

TEST_F(InputTest, KeysAreHeldBetweenTheirDownAndUpAndAQuickPressSpansTwoFrames) {
    // The outer list has one entry for each frame and the inner one the events sent before it; an
    // empty entry is a frame without events.
    struct Case {
        const char* what;
        std::vector<std::vector<SDL_Event>> perFrame;
        Key key;
        const char* states;
    };
    // In the first case the repeated key-down in frame three adds no "p", since the system's
    // auto-repeat is not a new press. In the second, the release is held over to the next frame,
    // as with a quick click.
    const Case cases[] = {
        {"held", {{key(true, SDL_SCANCODE_LEFT)}, {}, {key(true, SDL_SCANCODE_LEFT, true)}, {key(false, SDL_SCANCODE_LEFT)}, {}},
         Key::Left, "ph.h.h.r.."},
        {"a press and let go between two frames", {{key(true, SDL_SCANCODE_SPACE), key(false, SDL_SCANCODE_SPACE)}, {}, {}},
         Key::Space, "ph.r.."},
        {"A by its place, and the keypad's Enter", {{key(true, SDL_SCANCODE_A), key(true, SDL_SCANCODE_KP_ENTER)}, {}},
         Key::Enter, "ph.h."},
        {"a phone's back button is Escape", {{key(true, SDL_SCANCODE_AC_BACK)}, {key(false, SDL_SCANCODE_AC_BACK)}}, Key::Escape,
         "ph.r."},
        {"losing focus lets go of held keys", {{key(true, SDL_SCANCODE_D)}, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {}},
         Key::D, "ph.r.."},
        {"keys the game does not read", {{key(true, SDL_SCANCODE_F11), key(true, SDL_SCANCODE_Q)}}, Key::Escape, "."},
    };
    for (const Case& c : cases) {
        std::string states;
        for (const auto& events : c.perFrame) {
            for (const SDL_Event& e : events) send(e);
            frames(1);
            states += keyStates(input, c.key);
        }
        EXPECT_EQ(states, c.states) << c.what;
        // Lets go of keys a case leaves down, such as A and Enter in the third. Without it they
        // would still be held in the next case; the two frames let the release be reported and
        // then fade.
        send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        frames(2);
    }
}

TEST_F(InputTest, TheWheelCountsTheStepsOfOneFrameAsTheHandTurnedIt) {
    send(mouseMotion(100, 200));
    send(wheel(0.f, 1.f));
    send(wheel(0.5f, 1.f));
    send(wheel(0.f, 1.f, true));  // "natural" scrolling: SDL reports the turn reversed
    frames(1);
    // The y steps add up to 1 + 1 - 1 = 1, with the flipped event's sign turned back. The total
    // covers one frame only and returns to zero in the next.
    EXPECT_EQ(input.wheel(), (Vector2{0.5f, 1.f}));
    EXPECT_TRUE(input.activeThisFrame());
    EXPECT_TRUE(near(input.pointerPosition(), (Vector2{100.f, 760.f})));
    frames(1);
    EXPECT_EQ(input.wheel(), Vector2{});
    EXPECT_FALSE(input.activeThisFrame());
}

TEST_F(InputTest, FingerPositionsScaleWithTheScreen) {
    // An empty size takes back the one the fixture's constructor set.
    input.setScreenSize({});  // back to the renderer's view: 1080 x 1920 when nothing draws
    EXPECT_EQ(input.screenSize(), (Vector2{1080.f, 1920.f}));
    input.setScreenSize({1080.f, 1920.f});
    send(finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f));
    frames(1);
    EXPECT_TRUE(near(input.getTouch(0).position, (Vector2{270.f, 480.f})));
}

// ---------------------------------------------------------------- recording and replay

struct Snapshot {
    int64_t frame;
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    // The comparison is exact, floats included, so a replay has to give the very same positions
    // and not merely close ones.
    bool operator==(const Snapshot&) const = default;
};

std::vector<Snapshot> snapshot(const Input& in, int64_t frame) {
    // A frame without touches adds no entry; the stored frame number is what shows a touch that
    // came a frame early or late.
    std::vector<Snapshot> out;
    for (auto& t : in.touches()) out.push_back({frame, t.fingerId, t.phase, t.position});
    return out;
}

TEST_F(InputTest, ARecordedSessionReplaysTheSameTouchesFrameByFrame) {
    std::vector<Snapshot> live;
    std::string liveKeys, replayedKeys;
    // Recording starts before the first step, so each of the ten frames gets its length stored.
    input.startRecording();
    // A drag with uneven frame lengths, a synthesised second finger and a quick click.
    const double deltas[] = {1 / 60.0, 1 / 30.0, 1 / 60.0, 0.02, 1 / 60.0, 1 / 60.0, 0.05, 1 / 60.0, 1 / 60.0, 1 / 60.0};
    for (int f = 0; f < 10; ++f) {
        if (f == 1) send(mouseButton(true, 100, 800));
        if (f >= 2 && f <= 5) send(mouseMotion(100 + 20 * f, 800 - 10 * f));
        // This finger goes straight to Input without an SDL event, so the recording has to take in
        // pointers from both routes.
        if (f == 3) input.pointerDown(5, {400.f, 400.f});
        if (f == 6) {
            send(mouseButton(false, 200, 740));
            input.pointerUp(5, {410.f, 390.f});
        }
        // The click begins in frame 8 and ends in frame 9, the last one, so its end still falls
        // inside the session.
        if (f == 8) {
            send(mouseButton(true, 10, 10));
            send(mouseButton(false, 10, 10));
        }
        // Keys and the wheel: an arrow held over three frames, a quick Space, a wheel notch.
        if (f == 2) send(key(true, SDL_SCANCODE_RIGHT));
        if (f == 5) send(key(false, SDL_SCANCODE_RIGHT));
        // Space is pressed in frame 7 and released in frame 8, while the wheel shows -1 in frame 7
        // alone.
        if (f == 7) {
            send(key(true, SDL_SCANCODE_SPACE));
            send(key(false, SDL_SCANCODE_SPACE));
            send(wheel(0.f, -1.f));
        }
        engine->step(deltas[f]);
        auto s = snapshot(input, f);
        live.insert(live.end(), s.begin(), s.end());
        liveKeys += keyStates(input, Key::Right) + keyStates(input, Key::Space) + std::to_string(input.wheel().y);
    }
    InputRecording rec = input.stopRecording();
    ASSERT_EQ(rec.frameDeltas.size(), 10u);
    EXPECT_EQ(rec.frameDeltas[1], 1 / 30.0);

    const std::string path = saveDir.str() + "/session.input";
    ASSERT_TRUE(rec.save(path));
    InputRecording loaded;
    std::string error;
    ASSERT_TRUE(loaded.load(path, error)) << error;
    // Exact equality on doubles: the file must keep enough digits to bring back the same bits, or
    // the replayed frames would differ in length.
    EXPECT_EQ(loaded.frameDeltas, rec.frameDeltas);
    ASSERT_EQ(loaded.events.size(), rec.events.size());

    // A fresh engine, a window of another size: the replay lands on the same fractions.
    engine.reset();
    // The old engine is already destroyed at this point. Assigning without the reset would build
    // the new one while the old was still alive.
    engine = std::make_unique<Engine>();
    Input& again = Input::get();
    again.setScreenSize({1080.f, 1920.f});
    again.startReplay(loaded);
    std::vector<Snapshot> replayed;
    for (int f = 0; !again.replayFinished(); ++f) {
        // Had these live events got through, the touch at (5, 5) would upset the comparison with
        // the live list and Left would read as held.
        send(mouseButton(true, 5, 5));  // live input is ignored during a replay
        send(key(true, SDL_SCANCODE_LEFT));
        // The recorded length drives the step, so uneven frames replay as they were; a fixed 1/60
        // s would not repeat the session.
        engine->step(again.nextReplayDelta());
        for (auto s : snapshot(again, f)) {
            // The new screen is twice as wide and high, so halving brings positions back to the
            // first size. Halving a float is exact here, which keeps the exact comparison
            // possible.
            s.position = s.position * 0.5f;
            replayed.push_back(s);
        }
        replayedKeys += keyStates(again, Key::Right) + keyStates(again, Key::Space) + std::to_string(again.wheel().y);
        EXPECT_FALSE(again.keyHeld(Key::Left));
    }
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(replayedKeys, liveKeys);
    // Guards against an empty success: two strings without a single key press would be equal as
    // well.
    EXPECT_NE(liveKeys.find("ph"), std::string::npos);
    EXPECT_FALSE(again.isReplaying());
}

// The message is a piece of the expected error, not all of it, so an entry can check just the line
// number and the start of the wording.
struct BadRecording {
    const char* text;
    const char* message;
};

class InputRecordingParseTest : public ::testing::TestWithParam<BadRecording> {};

TEST_P(InputRecordingParseTest, BadFilesAreRefusedWithTheLine) {
    InputRecording r;
    std::string error;
    EXPECT_FALSE(r.fromText(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, InputRecordingParseTest,
    ::testing::Values(BadRecording{"", "line 1: expected"}, BadRecording{"some other file\n", "line 1: expected"},
                      BadRecording{"tarnwick-input 1\nframes x 3\n", "line 2: expected \"frames"},
                      BadRecording{"tarnwick-input 1\nframes 0.016 -2\n", "line 2"},
                      BadRecording{"tarnwick-input 1\njump 1 0 0 0.5 0.5\n", "line 2: unknown entry \"jump\""},
                      BadRecording{"tarnwick-input 1\ndown 1 0 0 0.5\n", "line 2: expected \"down"},
                      BadRecording{"tarnwick-input 1\ndown 1 0 0 0.5x 0.5\n", "line 2: expected \"down"},
                      BadRecording{"tarnwick-input 1\nmove 1 0 0 nan 0.5\n", "line 2: expected \"move"},
                      BadRecording{"tarnwick-input 1\n\n# a note\nframes 0.016 1.5\n", "line 4: expected \"frames"},
                      BadRecording{"tarnwick-input 1\ndown 5 0 0 0.5 0.5\nup 4 0 0 0.5 0.5\n", "line 3: events must be in frame order"},
                      BadRecording{"tarnwick-input 1\nkeydown 1 0 F13\n", "line 2: expected \"keydown <frame> <time> <key>\""},
                      BadRecording{"tarnwick-input 1\nkeyup x 0 Space\n", "line 2: expected \"keyup <frame> <time> <key>\""},
                      BadRecording{"tarnwick-input 1\nwheel 1 0 up\n", "line 2: expected \"wheel"},
                      // What a hand-made file could ask for: memory without end, a wait without end.
                      BadRecording{"tarnwick-input 1\nframes 0.016 99999999999\n", "line 2: a recording holds at most 4000000 frames"},
                      BadRecording{"tarnwick-input 1\nframes 0.016 3000000\nframes 0.016 3000000\n", "line 3: a recording holds at most"},
                      BadRecording{"tarnwick-input 1\nframes 1e308 1\n", "line 2: a frame lasts at most 3600 seconds"},
                      BadRecording{"tarnwick-input 1\nframes inf 1\n", "line 2: expected \"frames"},
                      BadRecording{"tarnwick-input 1\ndown 99999999999999999999 0 0 0.5 0.5\n", "line 2: expected \"down"},
                      BadRecording{"tarnwick-input 1\nmove 1 0 0 1e39 0.5\n", "line 2: expected \"move"}));

TEST(InputRecordingText, RoundTripsExactly) {
    InputRecording r;
    // Equal lengths in a row are written as one entry with a count, so the first three become
    // "frames 0.016666666666666666 3".
    r.frameDeltas = {1 / 60.0, 1 / 60.0, 1 / 60.0, 0.033, 1 / 60.0};
    r.events.push_back({0, 0.0, {PointerEventType::Down, -1, {0.1f, 0.9f}}});
    r.events.push_back({3, 0.05, {PointerEventType::Move, -1, {0.123456789f, 0.3f}}});
    r.events.push_back({4, 0.083, {PointerEventType::Cancel, 0, {}}});
    // Key events carry the Key in the field that holds the pointer id for touches, and the text
    // shows its name. Wheel events carry their steps in the position field.
    r.events.push_back({4, 0.084, {PointerEventType::KeyDown, static_cast<int64_t>(Key::Space), {}}});
    r.events.push_back({4, 0.085, {PointerEventType::Wheel, 0, {0.f, -1.5f}}});
    r.events.push_back({5, 0.1, {PointerEventType::KeyUp, static_cast<int64_t>(Key::Space), {}}});
    InputRecording back;
    std::string error;
    ASSERT_TRUE(back.fromText(r.toText(), error)) << error;
    // Comparing the two texts covers the event fields that are not checked one by one below.
    EXPECT_EQ(back.toText(), r.toText());
    EXPECT_EQ(back.frameDeltas, r.frameDeltas);
    // The literal is rounded to the nearest float, and the text needs enough digits to lead back
    // to that same float.
    EXPECT_EQ(back.events[1].event.position.x, 0.123456789f);
    EXPECT_NE(r.toText().find("frames 0.016666666666666666 3\n"), std::string::npos);
    EXPECT_NE(r.toText().find("keydown 4 0.084 Space\nwheel 4 0.085 0 -1.5\nkeyup 5 0.1 Space\n"), std::string::npos) << r.toText();
}

}  // namespace
