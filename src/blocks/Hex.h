// One block on the playfield: its own HexData record (type, health, points, cell), the ball
// contact steps, the one damage rule every actor goes through (removeHealth), the death sequence,
// the end-of-level blinking, the element reactions (poison, vines, the quaking hit, the type
// switch) and the essence drop decision. The match controller creates blocks and keeps them in
// its list; a block reports hits, damage and its death back to it through MatchLink, and reads the
// ball that hit it through BlockBall. The static grid helpers work on the current match grid
// (MatchGrid) and on the physics world.
#pragma once

#include "blocks/MatchLink.h"
#include "core/DataTypes.h"
#include "core/HexData.h"
#include "core/HexRing.h"
#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace tw {

class BlockBall;
class HexBuilder;

class Hex : public eng::Behaviour {
public:
    // ---- State (the record itself is private: see Record access)
    // Set once the death sequence has started; no second one can start.
    bool dying = false;
    // Whether this block's death counts towards the win (plant blocks under the field do not).
    bool countTowardHexesDestroyed = true;
    // Working flag of one ball contact: whether the ordinary hit damage still applies.
    bool isDamagable = true;
    // Poisoned blocks die when their countdown ends; set once, never cleared.
    bool isPoisoned = false;
    // Read by the controller's end-of-level wait; nothing here sets it.
    bool spinningBall = false;
    // Set on the block a worm hole chose as its exit, so a contact there starts no other one.
    bool ignoreWormHole = false;
    // Inspection switches, read every frame: kill the block, or hurt it by 1.
    bool kill = false;
    bool hurt = false;

    // ---- Scene settings (the block template sets them)
    eng::Template explosion;
    eng::Template essenceDrop;
    eng::Ref<eng::SpriteRenderer> hexShadow;
    // The bounce of the chunk an Earth block leaves behind.
    eng::PhysicsMaterial2D earthPhysicsMaterial{0.f, 0.6f};
    eng::ClipRef onBreak;
    eng::ClipRef onDamage;
    eng::ClipRef waterSpinSound;

    // The ball that touched the block last (the Water death effect captures it).
    eng::Ref<eng::GameObject> lastBallToContact;

    // ---- Vines
    // The Growth block whose vines cover this block (none for vines of no origin).
    eng::Ref<Hex> vineOriginHex;
    bool isVined = false;
    // Chance (0..1) that a vine reaches each neighbouring cell in one growth step.
    float vineChance = 1.f;
    // On a Growth block: every block its vines reached so far; none before its first growth.
    std::optional<std::vector<eng::Ref<Hex>>> prevVineLayer;
    // On a vined block: the growth step that reached it.
    int vineLayer = 0;
    // On a Growth block: its growth step counter.
    int currentVineLayer = 0;

    // ---- Running routines
    eng::Coroutine poisonDeath;
    eng::Coroutine autoDeath;

    // ---- Record access (the setters mark the look for a redraw; no damage rule, no death)
    HexType getHexType() const { return hexData.hexType; }
    void setHexType(HexType type);
    int getHealth() const { return hexData.health; }
    void setHealth(int health);
    const HexData& getHexData() const { return hexData; }
    void setHexData(const HexData& data);
    int getPointValue() const { return hexData.points; }
    void setPointValue(int points);
    // The cell the block stands in (the look does not depend on it, so no redraw).
    void setCellLocation(eng::Vector3Int cell) { hexData.cellLocation = cell; }
    bool isDying() const { return dying; }
    bool getPoisoned() const { return isPoisoned; }

    // ---- Damage and death
    // The damage rule: health falls by damage; damage that leaves 0 or more raises the combo; a
    // vined block hurts its origin by 1; at 0 or less the death sequence starts (once).
    void removeHealth(int damage);
    // Starts the death sequence unless it has started already.
    void onDeath();
    // The death sequence: sound, fog cleared, block hidden, burst, death effect, drop, points,
    // object destroyed at the end of the frame.
    void startDeathAnimThenDestroy();
    void SpawnDeathAnimation();
    // Leaves the element death effect of an Earth, Fire, Water or Shadow block; others have none.
    void SpawnHexDeathEffect();
    void givePoints();

    // ---- End-of-level blinking (the block stays alive)
    void beginAutoDeath();
    void stopAutoDeath();
    eng::Routine blink(float time);

    // ---- Element reactions
    // Poisons the block, or passes the poison on when it is already poisoned and the paddle
    // spreads poison (up to attempt 6, never from an Earth block).
    void poison(int attemptNumber);
    // Poisons one random neighbour.
    void spreadPoison(int attemptNumber);
    // The poison countdown: after seconds of game time the block dies unless it already did.
    eng::Routine onDeathAfterPoison(float seconds);
    // One growth step of a Growth block (the chance argument is not used; vineChance is).
    void grow(float percentChance, Hex* vineOrigin);
    // Vines the eligible neighbours of this block; appends the blocks vined to reached.
    void growOnSurrounding(float percentChance, Hex* vineOrigin, int currentLayer, std::vector<eng::Ref<Hex>>& reached);
    // True when vines may cover this block: not vined yet and not an element block.
    bool checkCanGrow() const;
    // Tints the block green and records its vine origin (none: vines that hurt nobody).
    void addVines(Hex* vineOrigin);
    // Strikes the block one cell beyond this one, away from the ball (or a random neighbour).
    bool quakingHit(const BlockBall& ball);
    // Changes the type; a block turned into Growth gets 3 health.
    void switchHexType(HexType type);
    // True exactly for the six element types (0 to 5).
    static bool isElement(HexType type) { return DataTypes::IsElement(type); }

    // ---- Essence drops
    // The drop decision at death: the base drop of element and vined blocks, then the bonus of
    // the GainMoreEssence skills.
    void doDrop();
    // One drop from the template at the block's position, of the given element.
    eng::GameObject* spawnEssence(const eng::Template& dropTemplate, BiomeType type);
    eng::GameObject* spawnEssence(const eng::Template& dropTemplate);
    // How many of the six GainMoreEssence skills the paddle has (0 to 6).
    static int GainMoreEssenceCount();

    // ---- Grid helpers (on the current match grid)

    // The cell of a position relative to the grid's origin (callers pass a block's local position).
    static eng::Vector3Int cellPosFromLocal(eng::Vector3 localPosition);
    // The cell under a world position (through the grid object's place).
    static eng::Vector3Int cellPosFromWorld(eng::Vector3 worldPosition);
    // The world position of a cell's centre.
    static eng::Vector3 worldPosOfCell(eng::Vector3Int cellPos);
    // World centres of the ring at distanceAway (1: six cells, 2: twelve) around a cell, in walk
    // order; empty for any other distance. The overloads with out fill the caller's buffer, which
    // can live on the stack (a contact must not allocate).
    static std::vector<eng::Vector3> getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway);
    static void getHexRingInWorldPos(eng::Vector3Int cellPos, int distanceAway, HexRingBuffer<eng::Vector3>& out);
    // The same around the cell of a grid-local position.
    static std::vector<eng::Vector3> getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos);
    static void getHexRingInWorldPos(int distanceAway, eng::Vector3 localPos, HexRingBuffer<eng::Vector3>& out);
    // The block at a world position (a point query that sees blocks only: a ball, a drop or a
    // spray lying over a block does not hide it), or null.
    static Hex* getHexAt(eng::Vector3 worldPos);
    // getHexAt of every position in order, keeping the blocks found (one per position at most).
    std::vector<Hex*> getHexesFrom(const std::vector<eng::Vector3>& worldPos) const;
    void getHexesFrom(const HexRingBuffer<eng::Vector3>& ring, HexRingBuffer<Hex*>& out) const;
    // World distance (x and y) between the centres of cells (1, 0, 0) and (0, 0, 0): the spacing
    // of neighbouring cells, which distances that follow the grid's size scale with.
    static float getGridScaleMag();
    // Unit vector from b towards a; zero when they are equal.
    static eng::Vector2 getDirection(eng::Vector2 a, eng::Vector2 b);

    // ---- Behaviour
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCollisionEnter2D(const eng::Collision2D& c) override;

    // The block's own body renderer and its ring renderer (the second child), or null.
    eng::SpriteRenderer* bodyRenderer() const;
    eng::SpriteRenderer* ringRenderer() const;

    // Poison tint and the green of vines, applied to the block's sprite colour.
    static constexpr eng::Color kPoisonTint{1.f, 0.f, 0.5f, 1.f};
    static constexpr eng::Color kVineTint{0.f, 1.f, 0.f, 1.f};
    static constexpr float kPoisonDeathDelay = 3.f;
    static constexpr int kMaxPoisonAttempts = 6;
    static constexpr int kGrowthSwitchHealth = 3;
    // The share of its velocity a heavy ball keeps through a block it crushes.
    static constexpr float kHeavyBallKeptVelocity = 0.8f;
    // Health one hit must knock off for the block's death to count as big: a larger burst and a
    // shake of the screen.
    static constexpr int kBigHit = 3;
    // How much larger the burst of a big death is drawn.
    static constexpr float kBigBurstScale = 1.6f;
    // Whether the block is dying of a big hit.
    bool diedOfBigHit() const { return bigDeath_; }

private:
    // The look (HexBuilder) sets the points its block is worth while it redraws it.
    friend class HexBuilder;

    // A new block starts with a fresh record (health 1, points 50) until the controller gives it
    // the level's. Written only through the setters above, so every change is redrawn.
    HexData hexData;

    // The ball contact steps, in order.
    void ballContact(BlockBall& ball, eng::GameObject& ballObject);
    void markLookDirty();
    void playSound(const eng::ClipRef& clip) const;

    // The match whose end this block listens to while it is enabled.
    MatchLink::EndListeners endListeners_;
    MatchLink::Handle subscribedTo_;
    bool subscribed_ = false;
    // The blink now playing, so stopping the blink leaves every sprite where it is.
    eng::Sequence blinkSequence_;
    // The hit that started the death knocked off at least kBigHit health.
    bool bigDeath_ = false;
};

// True when the match's paddle has the skill switched on (false without a match).
bool paddleHas(PowerUps skill);

}  // namespace tw
