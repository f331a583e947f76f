// Plays one piece of music at a time, chosen by the screen being switched to: the menu piece on
// every menu screen, the biome's piece in a match, the boss piece on boss levels. A piece is an
// intro and a loop scheduled on the audio clock to start on the sample where the intro ends; a
// change of piece fades the old one out first.
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "shell/GenericDictionary.h"
#include "shell/sound/GameSounds.h"

#include <string>

namespace tw {

class MasterMusic : public eng::Singleton<MasterMusic> {
public:
    // Volume lost per fade step, and the wait after each step (game seconds).
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kFadeWait = 0.01f;

    // The piece now chosen, or none.
    const SceneAudio* sceneAudio = nullptr;

    // ---- Scene settings
    eng::Ref<eng::AudioSource> introSource;
    eng::Ref<eng::AudioSource> loopSource;
    BiomeAudioList biomeAudioList;
    const SceneAudio* menuAudio = nullptr;

    void awake() override;

    // Chooses the target screen's piece (called before every switch).
    void switchMusic(const std::string& sceneName, const MessageBag& message);
    // Changes to the piece unless it is already the chosen one; none leaves the music as it is.
    void switchAudio(const SceneAudio* audio);
    // Volume of both sources.
    void setVolume(float volume);

    // Routines of a change of piece.
    eng::Routine switchToNextScene(const SceneAudio* audio);
    eng::Routine switchToNextClip(eng::ClipRef clip);
    eng::Routine fadeOut();

private:
    eng::AudioSource* playingSource() const;
    float settingsVolume() const;
};

}  // namespace tw
