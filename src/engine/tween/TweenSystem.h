// The animation system: owns every tween and advances them once a frame, after the frame's
// routines and invokes (the engine's afterUpdate). Tween storage is recycled, so steady play
// allocates nothing per frame. Game code uses the handles of Tween.h, not this class.
#pragma once

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace eng {

class TweenSystem final : public EngineSystem {
public:
    // After input, physics and routines; before drawing.
    static constexpr int kOrder = 100;
    int order() const override { return kOrder; }
    void afterUpdate() override;
    // Now while a tween would advance in the next frame (one on game time does not at scale 0).
    double nextDue() const override;

    ~TweenSystem() override;

    // The current engine's animation system, added on first use.
    static TweenSystem& get();
    // The current engine's animation system, or null if none was added.
    static TweenSystem* find();

    enum class Kind : uint8_t { Value, Punch, Sequence, Empty };

    struct Item {
        double at = 0.0;
        uint32_t child = detail::kNoSlot;  // a tween, or none for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    struct Node {
        uint32_t gen = 0;
        bool alive = false;
        Kind kind = Kind::Empty;
        // Timing.
        float duration = 0.f;
        float delay = 0.f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        bool unscaled = false;
        bool autoKill = true;
        bool paused = false;
        bool relative = false;
        bool hasFrom = false;
        // Progress.
        double elapsed = 0.0;  // since creation, delay included (top-level tweens)
        int completedLoops = 0;
        bool started = false;
        bool complete = false;
        bool inSequence = false;
        bool stepping = false;
        // Value and property.
        TweenProperty prop;
        bool linked = false;  // dies when prop.target is gone
        TweenValue start, end, fromValue;
        float vibrato = 10.f, elasticity = 1.f;
        // Sequence.
        std::vector<Item> items;
        double lastAppend = 0.0;
        // Callbacks.
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };

    // A fresh node of that kind; its handle stays valid until it is killed.
    uint32_t create(Kind kind);
    // The live node named by a handle, or null.
    Node* node(uint32_t slot, uint32_t gen);
    Node* node(const Tween& t) { return node(t.slot(), t.generation()); }
    uint32_t generationOf(uint32_t slot) const { return nodes_[slot]->gen; }

    // Puts a fresh tween into a sequence at a time; false (and logged) if it cannot go there.
    bool adopt(Node& seq, uint32_t childSlot, uint32_t childGen, double at);
    void kill(uint32_t slot, bool complete);
    void complete(uint32_t slot);
    void restart(uint32_t slot);
    int killLinked(const Object& target, bool complete);
    bool isTweening(const Object& target) const;
    void killAll();
    int liveCount() const { return live_; }
    // Tweens that advanced in the last frame (one on game time stands still at time scale 0).
    int movedLastFrame() const { return moved_; }
    // Seconds of every cycle of a node (delay included); -1 when endless.
    double span(const Node& n) const;

private:
    void step(uint32_t slot, double dt);
    // Moves a node to local time t (delay included) going forwards, firing callbacks on the way.
    void evaluate(uint32_t slot, double t);
    // Writes the value of a node at progress p of one cycle (0..1, already mirrored for yoyo).
    void apply(uint32_t slot, double p);
    void applySequence(uint32_t slot, double time);
    void applySequenceBackwards(uint32_t slot, double time);
    // Puts a sequence's children back at their start values, for the next cycle.
    void rewind(uint32_t slot);
    void startup(Node& n);
    void writeValue(Node& n, const TweenValue& v);
    TweenValue readValue(Node& n);
    bool targetLost(const Node& n) const;
    void release(uint32_t slot);
    void collect();

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // top-level tweens in creation order
    std::vector<uint32_t> dead_;     // killed, waiting to be recycled
    int live_ = 0;
    int moved_ = 0;
    int stepping_ = 0;
    bool prune_ = false;
};

}  // namespace eng
