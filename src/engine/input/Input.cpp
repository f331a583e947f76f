/*
 * Turns SDL events, synthesised calls and replayed sessions into one picture per frame of touches,
 * keys and wheel. Events only queue up in incoming_ as they arrive, with pointer positions stored
 * as fractions of the screen. beginFrame then clears last frame's one-frame state, adds the
 * replay's events, records the queue and passes deferred and new events to apply, in that order.
 * apply changes touches_, keys_ and wheel_, but refuses an event whose pointer or key has already
 * changed this frame; beginFrame keeps those in pending_ for the next one.
 */
#include "engine/input/Input.h"

#include "engine/Log.h"
#include "engine/platform/SdlEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

namespace {
// A second tap counts as a double tap when it begins this soon after the last one, this near it.
constexpr double kMultiTapSeconds = 0.3;
// Scaled by height so the tolerance feels the same at any resolution: on a screen 1000 pixels
// high, two taps may lie 60 pixels apart.
constexpr float kMultiTapDistance = 0.06f;  // fraction of the screen height

// The keys the game reads, by place on the keyboard; none for the others.
std::optional<Key> keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        // The Android back button arrives as AC_BACK, so it acts as Escape.
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        default: return std::nullopt;
    }
}
}  // namespace

Input::Input() {
    // The listener captures this, so the object must stay at one address until the destructor
    // removes the listener.
    listenerToken_ = SdlEvents::addListener([this](const SDL_Event& e) { handleEvent(e); });
    // The reserved sizes only avoid reallocation in ordinary play; they are not limits.
    touches_.reserve(10);
    pointers_.reserve(10);
    incoming_.reserve(64);
    pending_.reserve(64);
    scratch_.reserve(64);
}

// Without this, SDL events would still be delivered to a destroyed object.
Input::~Input() { SdlEvents::removeListener(listenerToken_); }

Input& Input::get() {
    Engine& e = Engine::current();
    if (auto* s = e.getSystem<Input>()) return *s;
    return e.addSystem<Input>();
}

Input* Input::find() {
    // Checked before current() so that this can be asked while no engine exists, unlike get(),
    // which goes straight to the current engine.
    if (!Engine::exists()) return nullptr;
    return Engine::current().getSystem<Input>();
}

// The reference points into touches_ (or at the static blank touch), so use it within the frame:
// beginFrame erases and adds elements.
const Touch& Input::getTouch(int i) const {
    static const Touch kNone{};
    if (touches_.empty()) return kNone;
    if (i < 0 || i >= touchCount()) return touches_.front();
    return touches_[static_cast<size_t>(i)];
}

// The pointer is good until the next beginFrame. A finger id is handed out again once its touch is
// gone, so an id kept for longer may find a different finger.
Touch* Input::findTouch(int fingerId) {
    for (auto& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

Vector2 Input::pointerPosition() const { return touches_.empty() ? lastPointer_ : touches_.front().position; }

void Input::setScreenSize(Vector2 pixels) {
    // A size under one pixel in either direction is stored as zero, which means no override: {800,
    // 0} goes back to the renderer's size.
    screen_ = (pixels.x >= 1.f && pixels.y >= 1.f) ? pixels : Vector2{};
}

Vector2 Input::screenSize() const {
    // Testing x alone is enough, because setScreenSize stores either a whole valid size or zero in
    // both.
    if (screen_.x >= 1.f) return screen_;
    return {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
}

Vector2 Input::toFraction(Vector2 p) const {
    // Needs a nonzero screen size. On a 540 by 960 screen, (270, 480) becomes (0.5, 0.5).
    const Vector2 s = screenSize();
    return {p.x / s.x, p.y / s.y};
}
Vector2 Input::toScreen(Vector2 f) const {
    // Uses the size at the moment the event is applied, not when it was queued, so a resize in
    // between, or a replay on another screen size, keeps the same relative spot.
    const Vector2 s = screenSize();
    return {f.x * s.x, f.y * s.y};
}

// ---------------------------------------------------------------- event intake

void Input::push(PointerEventType type, int64_t key, Vector2 fraction) {
    incoming_.push_back({type, key, fraction});
}

// The large base keeps callers' ids clear of the mouse's -1 and of the finger keys, which count up
// from 1, so a synthesised pointer 1 and a real finger can be down together.
void Input::pointerDown(int id, Vector2 p) { push(PointerEventType::Down, kSyntheticBase + id, toFraction(p)); }
void Input::pointerMove(int id, Vector2 p) { push(PointerEventType::Move, kSyntheticBase + id, toFraction(p)); }
void Input::pointerUp(int id, Vector2 p) { push(PointerEventType::Up, kSyntheticBase + id, toFraction(p)); }
// Needs no pointer or position, since apply cancels whatever touches there are. Held keys are left
// alone.
void Input::cancelAll() { push(PointerEventType::Cancel, 0, {}); }
void Input::keyDown(Key k) { incoming_.push_back({PointerEventType::KeyDown, static_cast<int64_t>(k), {}}); }
void Input::keyUp(Key k) { incoming_.push_back({PointerEventType::KeyUp, static_cast<int64_t>(k), {}}); }
// Here the position field carries wheel steps rather than a screen fraction, so it must skip
// toFraction.
void Input::turnWheel(Vector2 steps) { incoming_.push_back({PointerEventType::Wheel, 0, steps}); }

double Input::nextDue() const {
    // The present time means due at once. A touch that has ended stays in touches_ until the next
    // beginFrame, so this also asks for the frame that removes it.
    if (!touches_.empty() || replaying_) return Engine::current().time().unscaledTimeAsDouble();
    return kNeverDue;
}

bool Input::activeThisFrame() const {
    if (!touches_.empty() || wheel_.x != 0.f || wheel_.y != 0.f) return true;
    // Tests all bits, so a key counts while it is held and also in the frame it is released.
    return std::any_of(keys_.begin(), keys_.end(), [](uint8_t k) { return k != 0; });
}

void Input::handleKey(const SDL_Event& e) {
    // Held keys repeat; a key is one press however long it is held.
    if (e.key.repeat != 0) return;
    const std::optional<Key> k = keyOf(e.key.keysym.scancode);
    if (!k) return;
    const bool down = e.type == SDL_KEYDOWN;
    // Kept apart from keys_, which changes only in beginFrame and also holds synthesised keys. The
    // focus-lost case needs to know what the physical keyboard itself holds.
    deviceKeys_[index(*k)] = down;
    if (down) {
        keyDown(*k);
    } else {
        keyUp(*k);
    }
}

// Gives each device and finger pair a small running number as its pointer key: the first pair seen
// gets 1, the next 2, and a pair still in the list gets its old number back.
int64_t Input::fingerKey(int64_t touchId, int64_t fingerId) {
    for (auto& [k, v] : fingerKeys_) {
        if (k == touchId * 1000003 + fingerId) return v;
    }
    // Drops the oldest entry once there are 65, so a system that hands out fresh finger ids for
    // every touch cannot grow the list without end.
    if (fingerKeys_.size() > 64) fingerKeys_.erase(fingerKeys_.begin());
    fingerKeys_.emplace_back(touchId * 1000003 + fingerId, nextFingerKey_);
    return nextFingerKey_++;
}

// Translates one SDL event and queues the result; nothing visible to the game changes here. Device
// input is dropped during a replay by the checks in this method, so synthesised calls such as
// pointerDown still get through.
void Input::handleEvent(const SDL_Event& e) {
    // Touches live in the game view's pixels: the window knows how its points and 0..1 finger
    // coordinates map onto the letterboxed view. Without a window, window points are the screen.
    Window* win = nullptr;
    if (RenderSystem* rs = RenderSystem::current()) win = rs->window();
    auto mouseFraction = [&](uint32_t, int x, int y) {
        const Vector2 s = screenSize();
        if (win) return toFraction(win->windowToScreen({static_cast<float>(x), static_cast<float>(y)}));
        // SDL counts y down from the top and the engine counts it up from the bottom: y = 120 in a
        // screen 480 high becomes 0.75.
        return Vector2{static_cast<float>(x) / s.x, 1.f - static_cast<float>(y) / s.y};
    };
    auto fingerFraction = [&](float x, float y) {
        if (win) return toFraction(win->normalizedToScreen({x, y}));
        // SDL's finger coordinates are already fractions, so only y is turned over: (0.25, 0.1)
        // becomes (0.25, 0.9).
        return Vector2{std::clamp(x, 0.f, 1.f), 1.f - std::clamp(y, 0.f, 1.f)};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events of their own; the finger events cover those.
            if (replaying_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            push(e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up, kMouseKey,
                 mouseFraction(e.button.windowID, e.button.x, e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (replaying_ || e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Sent whether or not the button is down. With no touch for the mouse, apply only
            // updates the hover position.
            push(PointerEventType::Move, kMouseKey, mouseFraction(e.motion.windowID, e.motion.x, e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With SDL's mouse-to-touch hint on, the mouse arrives twice; the mouse events serve.
            if (replaying_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const PointerEventType type = e.type == SDL_FINGERDOWN   ? PointerEventType::Down
                                          : e.type == SDL_FINGERUP ? PointerEventType::Up
                                                                   : PointerEventType::Move;
            push(type, fingerKey(e.tfinger.touchId, e.tfinger.fingerId), fingerFraction(e.tfinger.x, e.tfinger.y));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!replaying_) handleKey(e);
            return;
        case SDL_MOUSEWHEEL: {
            if (replaying_ || e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // Steps as the player turned the wheel, whatever the system's natural-scrolling setting.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // The precise values keep the part steps of trackpads and smooth wheels. A flipped
            // event with y = -1 counts as +1.
            turnWheel(Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // No button-up will come for a finger held while the window went away, nor a
                    // key-up for a key (the arrow that steers the paddle would stay held).
                    if (replaying_) return;
                    // Queued like other events, so the touches turn Canceled in the next
                    // beginFrame.
                    cancelAll();
                    for (int k = 0; k < kKeyCount; ++k) {
                        // Releases only what the keyboard holds; a synthesised key stays down
                        // until its own keyUp.
                        if (deviceKeys_[static_cast<size_t>(k)]) keyUp(static_cast<Key>(k));
                    }
                    // Losing focus and being minimised can arrive one after the other; clearing
                    // this keeps the second from releasing the same keys again.
                    deviceKeys_ = {};
                    return;
                default: return;
            }
        default: return;
    }
}

// ---------------------------------------------------------------- per frame

Touch* Input::touchOf(int64_t key) {
    // Relies on pointers_[i] describing touches_[i], so both vectors must be added to and erased
    // from together.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        if (pointers_[i].key == key) return &touches_[i];
    }
    return nullptr;
}

// Returns the smallest id not in use: with 0 and 2 on the screen, a new finger gets 1. A touch
// that ended this frame still occupies its id. The search ends because touches_ is finite.
int Input::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& t : touches_) used = used || t.fingerId == id;
        if (!used) return id;
    }
}

// Returns false, changing nothing, only when the event's pointer or key is locked. Cancel and
// wheel events are handled before that check and so are never deferred.
bool Input::apply(const PointerEvent& e) {
    auto locked = [this](int64_t key) {
        return std::find(lockedThisFrame_.begin(), lockedThisFrame_.end(), key) != lockedThisFrame_.end();
    };
    const double now = Engine::current().time().unscaledTimeAsDouble();
    if (e.type == PointerEventType::Cancel) {
        for (auto& t : touches_) {
            // A finger that lifted this frame keeps Ended, so its release is not turned into a
            // cancel.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            t.phase = TouchPhase::Canceled;
        }
        // Makes a later down of the same pointer wait until the canceled touch is gone. Otherwise
        // touchOf would find the old touch and the down would count as a move of it.
        for (auto& p : pointers_) lockedThisFrame_.push_back(p.key);
        return true;
    }
    if (e.type == PointerEventType::Wheel) {
        // Adds up, so two one-step events in a frame read as two steps.
        wheel_ += e.position;
        return true;
    }
    // lockOf shifts keys into a number range of their own, so a locked key never holds back the
    // finger with the same number.
    if (locked(lockOf(e))) return false;
    if (e.isKey()) {
        uint8_t& k = keys_[index(e.key())];
        const bool down = e.type == PointerEventType::KeyDown;
        // A second down (or up) without the change between them has nothing to change.
        if (down == ((k & kHeld) != 0)) return true;
        // A press takes the bits from 0 to 3 (held and pressed); the next beginFrame leaves 1; a
        // release then gives 4 (released only).
        k = down ? static_cast<uint8_t>(k | kHeld | kPressed) : static_cast<uint8_t>((k & ~kHeld) | kReleased);
        lockedThisFrame_.push_back(lockOf(e));
        return true;
    }
    const Vector2 pos = toScreen(e.position);
    Touch* t = touchOf(e.pointer);
    switch (e.type) {
        case PointerEventType::Down: {
            if (t) {
                // A down without the up before it (a lost event): treat it as a move.
                t->deltaPosition += pos - t->position;
                t->position = pos;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            Touch nt;
            nt.fingerId = freeFingerId();
            nt.position = nt.startPosition = pos;
            nt.phase = TouchPhase::Began;
            const float near = kMultiTapDistance * screenSize().y;
            // A negative lastTapTime_ means there has been no tap yet. The interval runs from one
            // down to the next, so how long the finger stayed counts towards it.
            if (lastTapTime_ >= 0.0 && now - lastTapTime_ <= kMultiTapSeconds &&
                Vector2::distance(pos, lastTapPos_) <= near) {
                nt.tapCount = lastTapCount_ + 1;
            }
            // Updated on every down, whether or not it continued a series, so a tap is compared
            // only with the one just before it, from whichever pointer that came.
            lastTapTime_ = now;
            lastTapPos_ = pos;
            lastTapCount_ = nt.tapCount;
            touches_.push_back(nt);
            pointers_.push_back({e.pointer, nt.fingerId});
            // An up in the same frame now waits for the next, so the game gets a whole frame in
            // which to see Began.
            lockedThisFrame_.push_back(e.pointer);
            lastPointer_ = pos;
            return true;
        }
        case PointerEventType::Move:
            if (!t) {
                lastPointer_ = pos;  // the mouse hovering
                return true;
            }
            t->deltaPosition += pos - t->position;
            t->position = pos;
            // A touch that began this frame stays Began even if it also moves, and an event that
            // leaves the position unchanged leaves the touch Stationary.
            if (t->phase == TouchPhase::Stationary && (t->deltaPosition.x != 0.f || t->deltaPosition.y != 0.f)) {
                t->phase = TouchPhase::Moved;
                t->deltaTime = 0.f;
            }
            lastPointer_ = pos;
            return true;
        case PointerEventType::Up:
            // The touch may already be gone, for example after a cancel, and its late up then has
            // nothing to end.
            if (!t) return true;
            // Movements add up over the frame: from x = 10 to 14 and then to 11 gives a delta of
            // 1.
            t->deltaPosition += pos - t->position;
            t->position = pos;
            t->phase = TouchPhase::Ended;
            // The ended touch stays listed for this frame, so a new down from the same pointer has
            // to wait until beginFrame has removed it.
            lockedThisFrame_.push_back(e.pointer);
            lastPointer_ = pos;
            return true;
        // Cancel, keys and wheel have returned above; they are listed so that the switch names
        // every event type.
        case PointerEventType::Cancel:
        case PointerEventType::KeyDown:
        case PointerEventType::KeyUp:
        case PointerEventType::Wheel: break;
    }
    return true;
}

void Input::beginFrame() {
    Engine& eng = Engine::current();
    const float udt = eng.time().unscaledDeltaTime();

    // Touches that ended last frame are gone now; the rest start the frame at rest.
    for (size_t i = touches_.size(); i-- > 0;) {
        // The loop runs from the back, so erasing an element does not shift those still to be
        // looked at.
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            pointers_.erase(pointers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime += udt;
    }
    // Drops the pressed and released bits, which last one frame, and keeps held.
    for (uint8_t& k : keys_) k &= kHeld;
    wheel_ = {};

    if (replaying_) {
        // Takes everything due up to this frame. Relies on events being sorted by frame, which
        // InputRecording::read enforces for files.
        while (replayNext_ < replay_.events.size() && replay_.events[replayNext_].frame <= replayFrame_) {
            incoming_.push_back(replay_.events[replayNext_].event);
            ++replayNext_;
        }
        ++replayFrame_;
        // Replaying ends here, but the events just queued are still applied below, and deferred
        // ones in the frames after.
        if (replayFinished()) {
            replaying_ = false;
            log::info("input: replay finished after {} frames", replayFrame_);
        }
    }
    if (recording_) {
        // Written for every frame, even one without events, since the replay needs each frame's
        // length.
        record_.frameDeltas.push_back(eng.time().unscaledDeltaTimeAsDouble());
        const double t = eng.time().unscaledTimeAsDouble() - recordStart_;
        // Records events as they arrived, before any deferral. A replay sends them through apply
        // again, which defers them anew; recording pending_ too would play them twice.
        for (const PointerEvent& e : incoming_) record_.events.push_back({recordFrame_, t, e});
        ++recordFrame_;
    }

    // Deferred events first, in arrival order, then this frame's.
    scratch_.clear();
    // Swapping leaves pending_ empty to collect this frame's deferrals while the loop reads
    // scratch_, and reuses the memory of both.
    scratch_.swap(pending_);
    scratch_.insert(scratch_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    lockedThisFrame_.clear();
    // Down, up and down again within one frame spread over three: Began, then Ended, then Began as
    // a new touch.
    for (const PointerEvent& e : scratch_) {
        if (!apply(e)) {
            // Later events of a pointer that has already begun or ended this frame wait their turn,
            // and so does everything queued behind them for that pointer.
            pending_.push_back(e);
            lockedThisFrame_.push_back(lockOf(e));
        }
    }
}

// ---------------------------------------------------------------- recording

void Input::startRecording() {
    record_ = InputRecording{};
    recording_ = true;
    recordFrame_ = 0;
    // Event times are measured from here. Events already waiting in incoming_ are recorded as part
    // of frame 0.
    recordStart_ = Engine::current().time().unscaledTimeAsDouble();
}

InputRecording Input::stopRecording() {
    recording_ = false;
    InputRecording out = std::move(record_);
    // A moved-from recording has unspecified contents, so it is replaced with an empty one.
    record_ = InputRecording{};
    return out;
}

void Input::startReplay(InputRecording recording) {
    replay_ = std::move(recording);
    replayNext_ = 0;
    replayFrame_ = 0;
    replaying_ = true;
    // Live events still waiting, deferred ones included, would otherwise mix with the first
    // replayed frame.
    incoming_.clear();
    pending_.clear();
    // Keys held live are not part of the recorded session.
    keys_ = {};
}

bool Input::replayFinished() const {
    // Both must run out: with 3 frame lengths and a last event in frame 5, the replay goes on
    // through frame 5.
    return replayNext_ >= replay_.events.size() && replayFrame_ >= static_cast<int64_t>(replay_.frameDeltas.size());
}

double Input::nextReplayDelta() const {
    // replayFrame_ is the frame that the next beginFrame will play, so ask for this before
    // stepping the engine, not after.
    if (replayFrame_ >= 0 && replayFrame_ < static_cast<int64_t>(replay_.frameDeltas.size())) {
        return replay_.frameDeltas[static_cast<size_t>(replayFrame_)];
    }
    return 1.0 / 60.0;
}

}  // namespace eng
