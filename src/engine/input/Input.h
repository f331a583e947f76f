// Touch input: the fingers on the screen this frame, each with its phase, position and movement,
// built once a frame from SDL's finger events and from the mouse through one path (the left
// button is one finger; a double click is a double tap); and the keys and the mouse wheel, for
// players without a touch screen. Synthesised input (the autoplay bot, tests) and recorded
// sessions go through the same path, so a replay sees what the player saw and pressed.
//
// Events that arrive within one frame are not lost: a finger that goes down and up between two
// frames is reported Began in one frame and Ended in the next, and so is a key.
#pragma once

#include "engine/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <array>
#include <vector>

union SDL_Event;

namespace eng {

class Input final : public EngineSystem {
public:
    // Before the event system and the game's update; after the window pumps SDL's events.
    static constexpr int kOrder = -50;
    int order() const override { return kOrder; }
    void beginFrame() override;

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The current engine's input, added on first use.
    static Input& get();
    // The current engine's input, or null.
    static Input* find();

    // ---- Touches of this frame, in the order they went down.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th touch (the first when out of range; check touchCount first).
    const Touch& getTouch(int i) const;
    // The touch with that finger id, or null.
    Touch* findTouch(int fingerId);

    // ---- The primary pointer: the first touch if any, else where the mouse or the last finger was.
    Vector2 pointerPosition() const;
    // True while some touch is down.
    bool pointerPressed() const { return !touches_.empty(); }

    // ---- Keys of this frame (by their place on the keyboard, Key.h).
    // Went down this frame.
    bool keyPressed(Key k) const { return (keys_[index(k)] & kPressed) != 0; }
    // Is down now.
    bool keyHeld(Key k) const { return (keys_[index(k)] & kHeld) != 0; }
    // Was let go this frame.
    bool keyReleased(Key k) const { return (keys_[index(k)] & kReleased) != 0; }
    // Takes this frame's press of the key: keyPressed says false for the rest of the frame, so
    // one press does one thing however many behaviours read it.
    void consumePress(Key k) { keys_[index(k)] &= static_cast<uint8_t>(~kPressed); }

    // ---- The mouse wheel: steps turned this frame (x to the right, y away from the player).
    Vector2 wheel() const { return wheel_; }

    // Whether the player did anything this frame: a touch, a key down or let go, the wheel.
    bool activeThisFrame() const;
    // Now while a finger or a button is held (what follows it reads the touches every frame) or
    // a recorded session is replayed frame by frame.
    double nextDue() const override;

    // ---- Screen size in pixels: the game view (the renderer's frame, or the letterboxed part of
    // the window). A size set here overrides it (tools, tests); zero goes back to the renderer's.
    void setScreenSize(Vector2 pixels);
    Vector2 screenSize() const;

    // ---- Synthesised pointers, applied at the next frame like device events. Ids are the caller's.
    void pointerDown(int id, Vector2 screenPos);
    void pointerMove(int id, Vector2 screenPos);
    void pointerUp(int id, Vector2 screenPos);
    // Cancels every touch (focus lost).
    void cancelAll();
    // Synthesised keys and wheel steps, applied at the next frame like the keyboard's and mouse's.
    void keyDown(Key k);
    void keyUp(Key k);
    void turnWheel(Vector2 steps);

    // ---- Recording and replaying.
    // Starts recording every pointer event and frame length from the next frame on.
    void startRecording();
    bool isRecording() const { return recording_; }
    // Stops and hands over what was recorded.
    InputRecording stopRecording();
    // Replays a recording from the next frame on; device pointer events are ignored meanwhile.
    void startReplay(InputRecording recording);
    bool isReplaying() const { return replaying_; }
    // True once every recorded frame has been played.
    bool replayFinished() const;
    // Real seconds the recorded session's next frame lasted: step the engine by this while
    // replaying (1/60 when the recording has no more frames).
    double nextReplayDelta() const;

    // One SDL event (the SdlEvents listener calls it; tests may too).
    void handleEvent(const SDL_Event& e);

private:
    struct Pointer {
        int64_t key;
        int fingerId;
    };
    static constexpr int64_t kMouseKey = -1;
    static constexpr int64_t kSyntheticBase = int64_t{1} << 40;
    // Keys hold back their second change in a frame as a pointer does, under ids of their own.
    static constexpr int64_t kKeyLockBase = int64_t{1} << 50;
    static constexpr uint8_t kHeld = 1, kPressed = 2, kReleased = 4;
    static size_t index(Key k) { return static_cast<size_t>(k) < kKeyCount ? static_cast<size_t>(k) : 0; }
    static int64_t lockOf(const PointerEvent& e) { return e.isKey() ? kKeyLockBase + e.pointer : e.pointer; }
    void handleKey(const SDL_Event& e);

    void push(PointerEventType type, int64_t key, Vector2 fraction);
    Vector2 toFraction(Vector2 screenPos) const;
    Vector2 toScreen(Vector2 fraction) const;
    int64_t fingerKey(int64_t touchId, int64_t fingerId);
    Touch* touchOf(int64_t key);
    int freeFingerId() const;
    // Applies one event; false when it must wait for the next frame.
    bool apply(const PointerEvent& e);

    std::vector<Touch> touches_;
    std::vector<Pointer> pointers_;        // key of each touch, parallel to touches_
    std::vector<int64_t> lockedThisFrame_;
    std::vector<PointerEvent> incoming_;   // arrived since the last frame
    std::vector<PointerEvent> pending_;    // deferred to a later frame
    std::vector<PointerEvent> scratch_;
    std::vector<std::pair<int64_t, int64_t>> fingerKeys_;  // (touch device, finger) -> key
    std::array<uint8_t, kKeyCount> keys_{};
    // Down on the keyboard as the device last said, to let go of when the window loses focus.
    std::array<bool, kKeyCount> deviceKeys_{};
    Vector2 wheel_;
    int64_t nextFingerKey_ = 1;
    Vector2 screen_{};
    Vector2 lastPointer_{270.f, 480.f};
    double lastTapTime_ = -1.0;
    Vector2 lastTapPos_;
    int lastTapCount_ = 0;
    int listenerToken_ = 0;

    bool recording_ = false;
    InputRecording record_;
    int64_t recordFrame_ = 0;
    double recordStart_ = 0.0;

    bool replaying_ = false;
    InputRecording replay_;
    size_t replayNext_ = 0;
    int64_t replayFrame_ = 0;
};

}  // namespace eng
