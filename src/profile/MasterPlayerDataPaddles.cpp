// MasterPlayerData: paddles, the skills and branches of the active paddle, hints and conversations.
#include "core/HintIds.h"
#include "core/SkillDataList.h"
#include "engine/Log.h"
#include "profile/MasterPlayerData.h"

#include <algorithm>

namespace tw {
namespace {

template <class T>
bool holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- Paddles

const OrderedMap<int32_t, PaddleData>& MasterPlayerData::getPaddles() const { return playerData.paddles; }

// Gives the changing operations a record they can write to, and repairs the profile first when
// activePaddle names no paddle: an empty map gets paddle 0, then the paddle added first becomes
// the active one. With paddles 3 and 1 added in that order and activePaddle at 7, paddle 3 is
// taken.
PaddleData& MasterPlayerData::activePaddle() {
    if (PaddleData* p = playerData.paddles.find(playerData.activePaddle)) return *p;
    // The load and setActivePaddle keep activePaddle a key of paddles; restore that if it broke.
    if (playerData.paddles.empty()) playerData.paddles.set(0, PaddleData{});
    // Logged before activePaddle is overwritten, while it still holds the missing id.
    eng::log::error("MasterPlayerData: there is no paddle {}; paddle {} is used", playerData.activePaddle,
                    playerData.paddles.begin()->first);
    playerData.activePaddle = playerData.paddles.begin()->first;
    return playerData.paddles.begin()->second;
}

// A const reader cannot repair the id, so it answers with the same paddle activePaddle() would
// pick, or with a shared empty record when the map is empty.
const PaddleData& MasterPlayerData::getActivePaddle() const {
    if (const PaddleData* p = playerData.paddles.find(playerData.activePaddle)) return *p;
    // Not reached while the invariant holds; the changing operations restore it.
    static const PaddleData kNone;
    return playerData.paddles.empty() ? kNone : playerData.paddles.begin()->second;
}

int MasterPlayerData::getActivePaddleId() const { return playerData.activePaddle; }

// An unknown id is refused, which keeps activePaddle a key of paddles.
void MasterPlayerData::setActivePaddle(int id) {
    if (!playerData.paddles.contains(id)) {
        eng::log::warning("MasterPlayerData.setActivePaddle: there is no paddle {}; the active paddle stays {}", id,
                          playerData.activePaddle);
        return;
    }
    playerData.activePaddle = id;
    savePlayerDataAsync();
}

// Finds the paddle by address, not by content, since two paddles may hold equal data. The argument
// must therefore refer into this profile's own map; a copy matches nothing and changes nothing.
// The change is only marked unsaved here, without the savePlayerDataAsync call the other overload
// makes.
void MasterPlayerData::setActivePaddle(const PaddleData& paddleData) {
    for (const auto& [id, paddle] : playerData.paddles) {
        if (&paddle == &paddleData) {
            playerData.activePaddle = id;
            unsaved_ = true;
            return;
        }
    }
}

// Takes one above the largest id, so gaps are not refilled: ids 0, 1 and 5 give 6, and an empty
// map gives 1. PaddleSelector counts on a new paddle sorting last.
int MasterPlayerData::getNextPaddleId() const {
    int32_t largest = 0;
    for (const auto& [id, paddle] : playerData.paddles) largest = std::max(largest, id);
    return largest + 1;
}

// The new paddle becomes active at once. The returned reference points into a list node of the
// map, so adding more paddles later does not invalidate it.
const PaddleData& MasterPlayerData::addPaddle() {
    const int id = getNextPaddleId();
    PaddleData& p = playerData.paddles.set(id, PaddleData{});
    playerData.activePaddle = id;
    savePlayerDataAsync();
    return p;
}

void MasterPlayerData::updatePaddle(int paddleId, PaddleData paddleData) {
    playerData.paddles.set(paddleId, std::move(paddleData));
    savePlayerDataAsync();
}

// ---- Skills and branches

bool MasterPlayerData::isActiveSkill(PowerUps p) const {
    // Without a scene setting the game's one catalogue is meant; treating every skill as passive
    // would let a paddle carry two active skills.
    const SkillDataList& catalogue = skillDataList ? *skillDataList : SkillDataList::shipped();
    const Skill* s = catalogue.getSkillData(p);
    // A skill without an entry counts as passive, so the rule of one active skill does not hold it
    // back.
    if (!s) {
        eng::log::error("MasterPlayerData: the skill catalogue has no entry for {}; taken as a passive skill",
                        enumName(p));
        return false;
    }
    return s->isAnActive;
}

bool MasterPlayerData::checkPowerupUnlocked(PowerUps powerUp) const {
    return holds(getActivePaddle().skillAvailable, powerUp);
}

// Returns false when the skill cannot be stored or is already owned; in the second case
// alsoActivate has no effect either. No coins or essence are taken here.
bool MasterPlayerData::purchaseSkillToActivePaddle(PowerUps powerUp, bool alsoActivate) {
    // Placeholder must stay out of the lists, because getActiveOnPaddle returns it to mean that no
    // active skill is on.
    if (!PlayerData::isStorableSkill(static_cast<int32_t>(powerUp))) {
        eng::log::warning("MasterPlayerData.purchaseSkillToActivePaddle: {} cannot be bought", enumName(powerUp));
        return false;
    }
    PaddleData& paddle = activePaddle();
    if (holds(paddle.skillAvailable, powerUp)) return false;
    paddle.skillAvailable.push_back(powerUp);
    if (alsoActivate) {
        // An active skill displaces the one already on. When none is on it is appended like a
        // passive skill, because switchActiveOnActivePaddle adds nothing unless it finds one to
        // replace.
        if (isActiveSkill(powerUp) && getActiveOnPaddle() != PowerUps::Placeholder) {
            switchActiveOnActivePaddle(powerUp);
        } else if (!holds(paddle.runeIds, powerUp)) {
            paddle.runeIds.push_back(powerUp);
        }
    }
    savePlayerDataAsync();
    return true;
}

bool MasterPlayerData::addPowerUpToActivePaddle(PowerUps powerUp) {
    if (!PlayerData::isStorableSkill(static_cast<int32_t>(powerUp))) {
        eng::log::warning("MasterPlayerData.addPowerUpToActivePaddle: {} cannot be switched on", enumName(powerUp));
        return false;
    }
    PaddleData& paddle = activePaddle();
    if (holds(paddle.runeIds, powerUp)) return false;
    if (isActiveSkill(powerUp) && activePaddleHasActive()) {
        // A paddle carries one active skill; replacing it is switchActiveOnActivePaddle's job.
        eng::log::warning("MasterPlayerData.addPowerUpToActivePaddle: {} is active skill and {} is already on",
                          enumName(powerUp), enumName(getActiveOnPaddle()));
        return false;
    }
    paddle.runeIds.push_back(powerUp);
    savePlayerDataAsync();
    return true;
}

bool MasterPlayerData::removePowerUpToActivePaddle(PowerUps powerUp) {
    auto& runes = activePaddle().runeIds;
    auto it = std::find(runes.begin(), runes.end(), powerUp);
    const bool found = it != runes.end();
    if (found) runes.erase(it);
    savePlayerDataAsync();
    return found;
}

PowerUps MasterPlayerData::getActiveOnPaddle() const {
    for (PowerUps p : getActivePaddle().runeIds) {
        if (isActiveSkill(p)) return p;
    }
    return PowerUps::Placeholder;
}

bool MasterPlayerData::activePaddleHasActive() const { return getActiveOnPaddle() != PowerUps::Placeholder; }

// Erases the active skill and appends the new one, so the order shifts: A, B, C with B active
// becomes A, C, D after a switch to D. With no active skill on, it returns false and newPowerUp is
// not added.
bool MasterPlayerData::switchActiveOnActivePaddle(PowerUps newPowerUp) {
    auto& runes = activePaddle().runeIds;
    auto current = std::find_if(runes.begin(), runes.end(), [this](PowerUps p) { return isActiveSkill(p); });
    if (current == runes.end()) {
        savePlayerDataAsync();
        return false;
    }
    const PowerUps old = *current;
    runes.erase(current);
    eng::log::info("removing current active: {}", enumName(old));
    // Tested after the erase, so switching to the skill that is already on puts it back, now at
    // the end of the list.
    if (!holds(runes, newPowerUp)) {
        runes.push_back(newPowerUp);
        eng::log::info("adding new active: {}", enumName(newPowerUp));
    }
    savePlayerDataAsync();
    return true;
}

// The size is cast to int so that the subtraction is signed: no branch opened gives 2, one gives
// 1, two give 0.
int MasterPlayerData::branchesAvailableOnActivePaddle() const {
    return 2 - static_cast<int>(getActivePaddle().branchesPurchased.size());
}

void MasterPlayerData::enableBranchOnActivePaddle(BiomeType biome) {
    if (!PlayerData::isElementBiome(biome)) {
        eng::log::warning("MasterPlayerData.enableBranchOnActivePaddle: {} is not an element biome; ignored",
                          enumName(biome));
        return;
    }
    auto& branches = activePaddle().branchesPurchased;
    // Opening the same branch again leaves a single entry, so it does not use up another of the
    // two places.
    if (!holds(branches, biome)) branches.push_back(biome);
    savePlayerDataAsync();
}

bool MasterPlayerData::branchEnabled(BiomeType biome) const { return holds(getActivePaddle().branchesPurchased, biome); }

// ---- Hints and conversations

bool MasterPlayerData::checkSeenHint(HintIds hint) const { return holds(playerData.seenHints, hint); }

void MasterPlayerData::seenHint(HintIds hint) {
    // Unknown ids are kept out because the save reader would drop them again at the next load.
    if (!isKnownHint(static_cast<int32_t>(hint))) {
        eng::log::warning("MasterPlayerData.seenHint: {} is not a hint; ignored", static_cast<int32_t>(hint));
        return;
    }
    if (!holds(playerData.seenHints, hint)) playerData.seenHints.push_back(hint);
    savePlayerDataAsync();
}

bool MasterPlayerData::checkSeenConvo(ConvoIds convo) const { return holds(playerData.seenConvo, convo); }

void MasterPlayerData::seenConvo(ConvoIds convo) {
    if (!isKnownConvo(static_cast<int32_t>(convo))) {
        eng::log::warning("MasterPlayerData.seenConvo: {} is not a conversation; ignored", static_cast<int32_t>(convo));
        return;
    }
    if (!holds(playerData.seenConvo, convo)) playerData.seenConvo.push_back(convo);
    savePlayerDataAsync();
}

bool MasterPlayerData::seenBiomeHint(BiomeType biome) const { return checkSeenHint(hintIdFromBiome(biome)); }

// Passing false does nothing; it does not clear a hint already seen.
void MasterPlayerData::seenBiomeHint(BiomeType biome, bool setValue) {
    if (setValue) seenHint(hintIdFromBiome(biome));
}

}  // namespace tw
