// What a block, the essence it drops, its death effect and the boss may ask of the match they are
// in and report to it: the skills in play, the pending type switches, the blocks and their
// formation, hits, combo, deaths, essence, the fog, the aim of a water spin and the skill
// channel, and the match's end. The match controller implements it and is current while it lives;
// blocks see no more of the match than this, so the block layer never reaches into the match
// layer. A block on its own (a tool, a test without a match) finds no current match.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <vector>

namespace eng {
class GameObject;
}

namespace tw {

class Hex;
class WaterDeathEffect;

class MatchLink {
public:
    // A handle to a match that reads as null once the match's object is gone.
    class Handle {
    public:
        Handle() = default;
        MatchLink* get() const { return owner_ ? link_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }

    private:
        friend class MatchLink;
        eng::Ref<eng::Behaviour> owner_;
        MatchLink* link_ = nullptr;
    };

    // The live match, or null.
    static MatchLink* current() { return currentHandle().get(); }
    // A handle to the live match of the current engine (empty without one).
    static Handle currentHandle();

    // ---- Asked

    // True when the skill is switched on in the match's loadout.
    virtual bool hasSkill(PowerUps skill) const = 0;
    // The level's biome.
    virtual BiomeType GetBiomeType() const = 0;
    // The pending switches to Fire and to Growth that an active skill arms; the first block hit
    // that is not of that type already uses it up (and clears it).
    virtual bool getNextHitSwitchHexFire() const = 0;
    virtual void setNextHitSwitchHexFire(bool value) = 0;
    virtual bool getNextHitSwitchHexGrowth() const = 0;
    virtual void setNextHitSwitchHexGrowth(bool value) = 0;
    // Every block the match made, in creation order (the dead ones read as null): the boss's list.
    virtual const std::vector<eng::Ref<Hex>>& getHexes() const = 0;
    // How the level's blocks move in formation (boss levels).
    virtual BossMovement getMovementType() const = 0;

    // ---- Reported

    // A ball touched a block: counts the hit and runs the hit-count skills; returns the new count.
    virtual int addBallHit() = 0;
    // Clears the shadow fog around a block's world position.
    virtual void removeShadow(eng::Vector3 worldPos) = 0;
    // A Shadow block's death darkens the field (or keeps it dark 10 s longer).
    virtual void showShadow() = 0;
    // A Water block's death asks the player to aim the ball it caught; the match stops until the
    // aim is confirmed and then calls effect.setWaterSpinAngle. False when another aim is already
    // open: the effect then spins its ball by itself.
    virtual bool pickWaterElementDirection(eng::GameObject& ball, WaterDeathEffect& effect) = 0;
    // A ball contact left the block alive: the hit's points.
    virtual void hexHit(eng::Vector3 hexPosition) = 0;
    // A damage that left the block's health at 0 or above raises the combo.
    virtual void increaseCurrentCombo() = 0;
    // A block died: its points, its count towards the win.
    virtual void hexDestroyed(int pointVal, bool countTowardDestroyed, eng::Vector3 hexPosition) = 0;
    // The worm hole takes the ball to another element block, never hexToExclude.
    virtual void wormHoleBall(eng::GameObject& hexToExclude, eng::GameObject& ball) = 0;
    // A skill's state for the skill event channel (the heavy ball's strength).
    virtual void reportSkillState(PowerUps skill, PowerUpState state, float progress) = 0;
    // An essence drop came into play, was caught by a paddle, or left play (caught, lost or gone).
    virtual void EssenceLaunched(eng::GameObject& essence) = 0;
    virtual void CollectedEssence(BiomeType type, int amount) = 0;
    virtual void EssenceRemoved(eng::GameObject& essence) = 0;

    // ---- The match's end, as blocks hear it

    // The two subscriptions a block holds while it is enabled.
    struct EndListeners {
        eng::Event<>::Token autoEnd = 0;
        eng::Event<>::Token failed = 0;
    };
    // onAutoEnd runs when the end-of-level countdown starts (HexAutoEndEvent), onFailed when the
    // match is lost (GameFailedEvent).
    EndListeners listenToEnd(std::function<void()> onAutoEnd, std::function<void()> onFailed);
    void stopListeningToEnd(const EndListeners& listeners);

protected:
    MatchLink() = default;
    ~MatchLink() = default;
    MatchLink(const MatchLink&) = delete;
    MatchLink& operator=(const MatchLink&) = delete;

    // The implementer becomes the current match until its object is gone (or another becomes it).
    void becomeCurrent(eng::Behaviour& self);

    // Raised by the match when the end countdown starts and when the match is lost.
    eng::Event<> HexAutoEndEvent;
    eng::Event<> GameFailedEvent;
};

}  // namespace tw
