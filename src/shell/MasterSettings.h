// The player's settings, kept in the stored preferences (not in the save file): music volume,
// effects volume, where the in-match skill icons sit and whether explosions shake the screen.
// Read when the master scene starts and applied to the music and the effects; every change is
// stored at once.
#pragma once

#include "engine/Singleton.h"

namespace tw {

class MasterSettings : public eng::Singleton<MasterSettings> {
public:
    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kEffectsVolumeKey = "effectsVolume";
    static constexpr const char* kSkillIconsOnBotKey = "skillIconsOnBot";
    static constexpr const char* kScreenShakeKey = "screenShake";

    // 0 to 1.
    float musicVolume = 1.f;
    // 0 to 1.
    float effectsVolume = 1.f;
    bool skillIconsOnBot = true;
    bool screenShake = true;

    // Claims the instance and reads the stored values (defaults 1, 1, true and true).
    void awake() override;
    // Applies the volumes to the music and the effects.
    void start() override;

    // Each clamps the value into 0..1, applies it and stores it.
    void setMusicVolume(float value);
    void setEffectsVolume(float value);
    void setSkillIconsBot(bool value);
    void setScreenShake(bool value);
    // Whether the screen may shake: the live settings' choice, or the stored one on a screen
    // opened without the master scene.
    static bool screenShakeOn();

    // A stored or given volume made safe: into 0..1, and a value that is not a number gives 1.
    static float clampVolume(float value);
};

}  // namespace tw
