#include "shell/MasterMusic.h"

#include "core/LevelLoader.h"
#include "engine/Log.h"
#include "shell/MasterManager.h"
#include "shell/MasterSettings.h"

namespace tw {

void MasterMusic::awake() {
    if (!claimInstance()) return;
    // The game's own pieces, unless the scene gave others.
    const GameSounds& sounds = GameSounds::instance();
    if (!menuAudio) menuAudio = &sounds.menuAudio();
    if (!biomeAudioList.bossAudio) biomeAudioList = sounds.biomeAudioList();
}

void MasterMusic::switchMusic(const std::string& sceneName, const MessageBag& message) {
    if (MasterManager::isMenu(sceneName)) {
        switchAudio(menuAudio);
        return;
    }
    if (!message) {
        eng::log::error("Message is null and we are supposed to play biome music");
        return;
    }
    const std::optional<int> levelId = message->TryGetValue<int>(BagKeys::levelId);
    const std::optional<BiomeType> biome = message->TryGetValue<BiomeType>(BagKeys::biome);
    if (!levelId || !biome) return;
    LevelLoader* loader = LevelLoader::instance();
    if (!loader) return;
    // A generated level (-1) is looked up as level 1 of its biome, and so gets that music.
    const std::optional<LevelData> level = loader->LoadLevelData(*levelId, *biome);
    if (!level) return;
    switchAudio(level->isBossLevel ? biomeAudioList.bossAudio : biomeAudioList.GetAudioForBiome(*biome));
}

void MasterMusic::switchAudio(const SceneAudio* audio) {
    if (!audio || audio == sceneAudio) return;
    // Chosen before the routine starts: a piece already made runs it to its check at once, and
    // that check must see this piece as the one wanted.
    sceneAudio = audio;
    startCoroutine(switchToNextScene(audio));
}

void MasterMusic::setVolume(float volume) {
    if (eng::AudioSource* s = introSource.get()) s->setVolume(volume);
    if (eng::AudioSource* s = loopSource.get()) s->setVolume(volume);
}

float MasterMusic::settingsVolume() const {
    MasterSettings* settings = MasterSettings::instance();
    return settings ? settings->musicVolume : 1.f;
}

eng::AudioSource* MasterMusic::playingSource() const {
    eng::AudioSource* intro = introSource.get();
    if (intro && intro->isPlaying()) return intro;
    return loopSource.get();
}

eng::Routine MasterMusic::switchToNextScene(const SceneAudio* audio) {
    // Made on a worker thread while the old piece plays on: no frame waits for the synthesis.
    audio->prepare();
    co_await eng::WaitUntil([audio] { return audio->ready(); });
    // Another switch came while this piece was being made: that one plays.
    if (sceneAudio != audio) co_return;
    co_await switchToNextClip(audio->intro());
    eng::AudioSource* intro = introSource.get();
    eng::AudioSource* loop = loopSource.get();
    if (!intro || !loop) co_return;
    loop->setClip(audio->loop());
    loop->setLoop(true);
    // The intro's own end, to the sample: the loop joins it without a gap or an overlap.
    loop->playScheduled(intro->scheduledEndTime());
    // The piece played before is made again if it comes back; its samples need not wait for it.
    for (const SceneAudio* other : {menuAudio, biomeAudioList.fireBiomeAudio, biomeAudioList.earthBiomeAudio,
                                    biomeAudioList.waterBiomeAudio, biomeAudioList.growthBiomeAudio,
                                    biomeAudioList.shadowBiomeAudio, biomeAudioList.poisonBiomeAudio, biomeAudioList.bossAudio}) {
        if (other && other != sceneAudio) other->release();
    }
}

eng::Routine MasterMusic::switchToNextClip(eng::ClipRef clip) {
    eng::AudioSource* playing = playingSource();
    if (playing && playing->isPlaying()) co_await fadeOut();
    eng::AudioSource* intro = introSource.get();
    if (!intro) co_return;
    intro->setVolume(settingsVolume());
    intro->setClip(std::move(clip));
    intro->setLoop(false);
    intro->play();
}

eng::Routine MasterMusic::fadeOut() {
    eng::AudioSource* source = playingSource();
    if (!source) co_return;
    eng::Ref<eng::AudioSource> fading(source);
    // Fading the intro: the old loop is still only scheduled behind it; it must not start now.
    if (source == introSource.get()) {
        if (eng::AudioSource* loop = loopSource.get()) loop->stop();
    }
    float v = source->volume();
    while (v >= 0.f) {
        if (eng::AudioSource* s = fading.get()) s->setVolume(v);
        co_await eng::WaitForSeconds{kFadeWait};
        v -= kFadeStep;
    }
    if (eng::AudioSource* s = fading.get()) s->stop();
    setVolume(settingsVolume());
}

}  // namespace tw
