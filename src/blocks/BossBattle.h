// The boss of a boss level: it moves the match's blocks in formation, by the level's pattern, and
// has its element blocks fire stun shots at the paddle. The match makes it from its template as a
// child of itself; it starts with its object and runs until the match scene ends.
//
// A formation is made of groups: lists of blocks moved together, translated by an offset over a
// time or turned about a centre. A pattern splits the blocks into groups once, when it starts, and
// runs a looping routine per group (or one for all); blocks that die drop out of their groups.
// BossBattle.cpp holds the shots and the group moves, BossFormations.cpp the eight patterns.
#pragma once

#include "blocks/MatchLink.h"
#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace tw {

class Hex;

class BossBattle : public eng::Behaviour {
public:
    // A list of blocks moved together.
    struct Group {
        std::vector<eng::Ref<Hex>> hexes;
        // Each block's target and start of the translation now running (indexed as hexes).
        std::vector<eng::Vector2> futurePos;
        std::vector<eng::Vector2> originPos;
        bool isMoving = false;

        // Drops the blocks that have died.
        void dropDestroyed();
        bool empty() const { return hexes.empty(); }
        // One translation by deltaPos over seconds of game time, a frame at a time: beginMove
        // notes each block's start and target, stepMove moves them by one frame and says whether
        // the translation goes on (it ends once the first block is within 0.1 of its target, or
        // its time is up). moveToPos is the two as one routine.
        void beginMove(eng::Vector2 deltaPos, float seconds);
        bool stepMove();
        eng::Routine moveToPos(eng::Vector2 deltaPos, float seconds);
        // One frame's turn about center: a full turn takes seconds.
        void rotateAround(eng::Vector3 center, float seconds);

    private:
        float moveSeconds_ = 1.f;
        float moveElapsed_ = 0.f;
    };

    // ---- Scene settings
    // The stun shot, made at an element block's place.
    eng::Template stunShot;
    // The period of the shot check, in game seconds.
    float timeBetweenShots = 1.f;
    // Each element block fires with this chance per check.
    float shotChance = 0.15f;

    // ---- Taken from the match when the boss starts
    // The match's own block list (not a copy: blocks the match adds later are seen by the shots).
    const std::vector<eng::Ref<Hex>>* hexes = nullptr;
    BossMovement movementType = BossMovement::None;

    void start() override;

    // Forever: every element block fires with shotChance, then a wait of timeBetweenShots.
    eng::Routine CheckShot();
    // Starts the pattern of movementType (none for None or an unknown value).
    void moveHexes();

    // The eight patterns.
    void MoveAllRightLeft();
    void MoveAllUpDown();
    void moveRightLeftColumns();
    void moveRandomUpDown();
    void moveWave();
    void moveWaveHorizontal();
    void rotateAroundElements();
    void breathe();

    // Routines on one group, each looping for as long as the group has blocks.
    eng::Routine moveRightLeft(Group& group, float secondsDelay, float seconds);
    eng::Routine moveUpDown(Group& group, float secondsDelay, float seconds);
    eng::Routine rotate(Group& group, float secondsDelay, float seconds);
    eng::Routine moveRelativeToCenter(Group& group, float seconds);


private:
    // The live blocks of the match's list, in its order.
    std::vector<eng::Ref<Hex>> liveHexes() const;
    // How a pattern splits the blocks into groups, and how each of its groups moves.
    enum class Grouping { All, Columns, Rows, TopBlocksAtRandom, ElementRings, EachBlock };
    enum class Motion { RightLeft, UpDown, ColumnsInTurn, Turn, Breathe };
    // One pattern's row of the formation table (BossFormations.cpp).
    struct Formation;
    static const Formation* formationOf(BossMovement movement);
    void startFormation(const Formation& f);
    std::vector<Group*> makeGroups(Grouping grouping);
    Group& newGroup();
    // ColumnsRightLeft's one routine over all columns.
    eng::Routine moveColumns(float seconds);
    // How a group's looping routine moves it: right and left, up and down, or out from the
    // world's origin and back.
    enum class Legs { RightLeft, UpDown, Breathe };
    eng::Routine moveLegs(Group& group, float secondsDelay, float seconds, Legs legs);
    // Groups live as long as the boss; a routine holds its group by reference, which stays valid
    // because the routine ends with the boss.
    std::vector<std::unique_ptr<Group>> groups_;
    MatchLink::Handle match_;
};

}  // namespace tw
