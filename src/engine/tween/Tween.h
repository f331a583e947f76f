// Value animation: tweens of floats, vectors and colours, and sequences of them.
//
//   Tween t = tween::scale(label, 1.5f, 0.2f).setEase(Ease::InOutBounce).setDelay(0.5f);
//   Sequence s = tween::sequence();
//   s.append(tween::fade(image, 0.f, 0.3f)).join(tween::scale(obj, 0.f, 0.3f))
//    .appendCallback([] { ... }).appendInterval(0.1f);
//   co_await s.waitForCompletion();   // inside a routine
//
// A tween starts by itself at the next animation step (after the frame's routines), reads its
// start value when its delay is over, and is killed when it completes (unless setAutoKill(false)).
// A tween on an object (every shortcut, or setLink) dies with that object. Tweens run on game time
// (the time scale stretches and stops them) unless setUnscaled(true). Handles are small values:
// keep them, copy them; once the tween is gone they read as inactive and ignore every call.
#pragma once

#include "engine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>

namespace eng {

class GameObject;

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // cycles alternate forwards and backwards
};

class Tween {
public:
    Tween() = default;

    // ---- Settings (call before the tween starts; each returns the tween for chaining)
    Tween& setEase(Ease e);
    // Seconds to wait before starting (the start value is read after the wait).
    Tween& setDelay(float seconds);
    // Number of cycles; -1 loops for ever (not inside a sequence).
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on real time, ignoring the time scale.
    Tween& setUnscaled(bool unscaled = true);
    // False keeps the tween alive after it completes (it can then be restarted).
    Tween& setAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Tween& setRelative(bool relative = true);
    // Kills the tween when this object is destroyed (shortcuts link their target themselves).
    Tween& setLink(Object& target);
    // Plays from this value to the property's current value instead (applied when it starts).
    Tween& from(TweenValue start);

    // ---- Callbacks (one of each; a later call replaces the earlier one)
    Tween& onStart(std::function<void()> fn);          // when it starts, after the delay
    Tween& onUpdate(std::function<void()> fn);         // after every step that moved it
    Tween& onStepComplete(std::function<void()> fn);   // at the end of every cycle
    Tween& onComplete(std::function<void()> fn);       // once, when the last cycle ends
    Tween& onKill(std::function<void()> fn);           // when it is removed, for whatever reason

    // ---- Control
    // Removes the tween; with complete, it first jumps to its end (firing its callbacks).
    void kill(bool complete = false);
    // Jumps to the end of the last cycle (the current one for endless loops), firing callbacks.
    void complete();
    void pause();
    void play();
    // Back to the start values, and playing.
    void restart();

    // ---- State
    // Still exists (not killed, and not auto-killed after completing).
    bool isActive() const;
    // Active, not paused and not complete (true while waiting out its delay).
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds of one cycle (with includeLoops, of every cycle; -1 for endless loops).
    float duration(bool includeLoops = true) const;
    // Seconds played so far, delay excluded.
    float elapsed() const;
    explicit operator bool() const { return isActive(); }
    bool operator==(const Tween&) const = default;

    // Inside a routine: co_await t.waitForCompletion() resumes once the tween has completed or
    // been killed.
    WaitUntil waitForCompletion() const;

    // Internal: the slot and generation naming the tween in the animation system.
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }
    static Tween fromSlot(uint32_t slot, uint32_t gen) {
        Tween t;
        t.slot_ = slot;
        t.gen_ = gen;
        return t;
    }

protected:
    uint32_t slot_ = detail::kNoSlot;
    uint32_t gen_ = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween (ease, loops and callbacks apply
// to the whole). Build it before it starts; the tweens put into it are owned by it.
class Sequence : public Tween {
public:
    Sequence() = default;
    // Adds the tween at the end of the timeline.
    Sequence& append(Tween t);
    // Adds the tween at the start of the last appended tween or interval, to play together.
    Sequence& join(Tween t);
    // Adds the tween at a given time from the start.
    Sequence& insert(float at, Tween t);
    // Adds an empty stretch at the end.
    Sequence& appendInterval(float seconds);
    // Shifts everything later by an empty stretch at the start.
    Sequence& prependInterval(float seconds);
    // Calls fn when the timeline reaches its current end.
    Sequence& appendCallback(std::function<void()> fn);
    // Calls fn when the timeline reaches the given time.
    Sequence& insertCallback(float at, std::function<void()> fn);
    // Calls fn at the start of the last appended tween or interval.
    Sequence& joinCallback(std::function<void()> fn);

    static Sequence fromSlot(uint32_t slot, uint32_t gen) {
        Sequence s;
        s.slot_ = slot;
        s.gen_ = gen;
        return s;
    }
};

namespace tween {

// ---- Free-form tweens (the functions may allocate; prefer the shortcuts on objects)
Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// A tween of any property; the building block of every shortcut.
Tween make(TweenProperty property, TweenValue end, float duration);
// A punch: from the property's start value out along punch and back, oscillating vibrato times
// a second with amplitude falling to zero, ending exactly on the start value. Elasticity 1 swings
// as far to the other side; 0 never passes the start.
Tween makePunch(TweenProperty property, TweenValue punch, float duration, float vibrato, float elasticity);

// An empty sequence, ready to be filled.
Sequence sequence();
// Calls fn after delay seconds (game time unless ignoreTimeScale).
Tween delayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

// Kills every tween linked to target; returns how many.
int kill(const Object& target, bool complete = false);
// True while some tween linked to target is active.
bool isTweening(const Object& target);
// Kills every tween.
void killAll();
// Tweens now alive (top-level and inside sequences).
int activeCount();

}  // namespace tween
}  // namespace eng
