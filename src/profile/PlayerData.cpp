/*
 * Fills a new profile's maps in kBiomeOrder, which fixes their saved order.
 */
#include "profile/PlayerData.h"

namespace tw {

PlayerData::PlayerData() {
    for (BiomeType b : kBiomeOrder) {
        levels.set(b, LevelScoreData{});
        essences.set(b, 0);
    }
    paddles.set(0, PaddleData{});
}

}  // namespace tw
