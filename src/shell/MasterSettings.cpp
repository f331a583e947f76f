/*
 * Keeps three things in step for each setting: the field, the stored preference and, for volumes,
 * the live player. awake loads the fields and start hands the volumes on; after that each setter
 * does its own update. A player that does not exist is passed over, and the value is still kept
 * and stored.
 */
#include "shell/MasterSettings.h"

#include "engine/PlayerPrefs.h"
#include "shell/MasterEffectsSound.h"
#include "shell/MasterMusic.h"

#include <algorithm>
#include <cmath>

namespace tw {

float MasterSettings::clampVolume(float value) {
    // Tested first because std::clamp compares, and each comparison with NaN is false, so NaN
    // would pass through. Otherwise 1.4 becomes 1 and -0.2 becomes 0.
    if (std::isnan(value)) return 1.f;
    return std::clamp(value, 0.f, 1.f);
}

void MasterSettings::awake() {
    if (!claimInstance()) return;
    // Read here rather than at start, so that the first piece of music already plays at the
    // stored volume.
    musicVolume = clampVolume(eng::prefs::getFloat(kMusicVolumeKey, 1.f));
    effectsVolume = clampVolume(eng::prefs::getFloat(kEffectsVolumeKey, 1.f));
    // Switches are stored as integers: a missing key reads as 1, and anything but 0 means on.
    skillIconsOnBot = eng::prefs::getInt(kSkillIconsOnBotKey, 1) != 0;
    screenShake = eng::prefs::getInt(kScreenShakeKey, 1) != 0;
}

void MasterSettings::start() {
    if (instance() != this) return;
    if (MasterMusic* m = MasterMusic::instance()) m->setVolume(musicVolume);
    if (MasterEffectsSound* e = MasterEffectsSound::instance()) e->setVolume(effectsVolume);
}

void MasterSettings::setMusicVolume(float value) {
    // Clamped before use, so the field, the player and the store get the same number.
    value = clampVolume(value);
    musicVolume = value;
    if (MasterMusic* m = MasterMusic::instance()) m->setVolume(value);
    eng::prefs::setFloat(kMusicVolumeKey, value);
}

void MasterSettings::setEffectsVolume(float value) {
    value = clampVolume(value);
    effectsVolume = value;
    if (MasterEffectsSound* e = MasterEffectsSound::instance()) e->setVolume(value);
    eng::prefs::setFloat(kEffectsVolumeKey, value);
}

void MasterSettings::setSkillIconsBot(bool value) {
    skillIconsOnBot = value;
    eng::prefs::setInt(kSkillIconsOnBotKey, value ? 1 : 0);
}

void MasterSettings::setScreenShake(bool value) {
    screenShake = value;
    eng::prefs::setInt(kScreenShakeKey, value ? 1 : 0);
}

bool MasterSettings::screenShakeOn() {
    if (const MasterSettings* s = instance()) return s->screenShake;
    return eng::prefs::getInt(kScreenShakeKey, 1) != 0;
}

}  // namespace tw
