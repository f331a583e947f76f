// The one door through which tests set up a match situation that play would take long to reach (a
// last life, a score to pay out, a skill clock run down). The match controller names this class
// its friend; game code goes through the match's operations instead.
#pragma once

#include "match/GameManage.h"

namespace tw {

class GameManageTestAccess {
public:
    static int32_t& lives(GameManage& g) { return g.lives; }
    static int32_t& score(GameManage& g) { return g.score; }
    static float& timeUsed(GameManage& g) { return g.timeUsed; }
    static float& lastTimeUpdate(GameManage& g) { return g.lastTimeUpdate; }
    static std::map<BiomeType, int32_t>& essenceCollected(GameManage& g) { return g.essenceCollected; }
    static bool& collectingEssence(GameManage& g) { return g.collectingEssence; }
    static bool& poisonHexPowerActive(GameManage& g) { return g.poisonHexPowerActive; }
    static bool& ballControlAvailable(GameManage& g) { return g.ballControlAvailable; }
    static int32_t& ballHitCount(GameManage& g) { return g.ballHitCount; }
    static int32_t& destructibleHexes(GameManage& g) { return g.destructibleHexes; }
    static float& lastCreateFireElement(GameManage& g) { return g.clocks.lastCreateFireElement; }
    static float& lastSlowTime(GameManage& g) { return g.clocks.lastSlowTime; }
    static float& lastHexPower(GameManage& g) { return g.clocks.lastHexPower; }
    // The end countdown's start and the loss, as the blocks hear them.
    static void raiseHexAutoEnd(GameManage& g) { g.HexAutoEndEvent.raise(); }
    static void raiseGameFailed(GameManage& g) { g.GameFailedEvent.raise(); }
};

}  // namespace tw
