// The game's sound, synthesised in code: the effects (made at first use, a few milliseconds) and
// the music pieces, each an intro and a seamless loop (each made the first time it is asked for).
// MasterEffectsSound and MasterMusic take their clips from here.
#pragma once

#include "core/DataTypes.h"
#include "engine/audio/AudioClip.h"
#include "shell/sound/SceneAudio.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tw {

enum class MusicTheme { Menu, Fire, Earth, Water, Growth, Poison, Shadow, Boss };
inline constexpr int kMusicThemes = 8;

// The match music by biome (the music player's asset).
struct BiomeAudioList {
    const SceneAudio* fireBiomeAudio = nullptr;
    const SceneAudio* earthBiomeAudio = nullptr;
    const SceneAudio* waterBiomeAudio = nullptr;
    const SceneAudio* growthBiomeAudio = nullptr;
    const SceneAudio* shadowBiomeAudio = nullptr;
    const SceneAudio* poisonBiomeAudio = nullptr;
    const SceneAudio* bossAudio = nullptr;
    // The piece of Fire, Earth, Water, Growth, Poison or Shadow; none for any other value.
    const SceneAudio* GetAudioForBiome(DataTypes::BiomeType biome) const;
};

class GameSounds {
public:
    static constexpr int kBallHits = 4;

    // The library of the current engine's cache store: made once, and shared by the engines that
    // share the store.
    static GameSounds& instance();
    GameSounds();
    ~GameSounds();
    GameSounds(const GameSounds&) = delete;
    GameSounds& operator=(const GameSounds&) = delete;

    // Starts making every music piece on worker threads (a piece takes 0.1 to 0.3 s), so none is
    // waited for when first played; asking for a piece still being made waits for it.
    void prepareInBackground();
    // Bytes of music samples made and held, and of the effects (the memory figures).
    size_t musicBytes() const;
    size_t effectBytes() const;

    // Effects.
    const eng::ClipRef& ballHit(int variant) const;  // any int; wraps over the variants
    const eng::ClipRef& blockDamage() const { return blockDamage_; }
    const eng::ClipRef& blockBreak() const { return blockBreak_; }
    const eng::ClipRef& essencePickup() const { return essencePickup_; }
    const eng::ClipRef& ballStick() const { return ballStick_; }
    const eng::ClipRef& waterSpin() const { return waterSpin_; }
    const eng::ClipRef& buttonClick() const { return buttonClick_; }
    // The shop's ring when something is bought.
    const eng::ClipRef& purchase() const { return purchase_; }
    // The skills' effects: a fire blast leaving, a quake, time slowing down, a poison spray.
    const eng::ClipRef& fireBlast() const { return fireBlast_; }
    const eng::ClipRef& quake() const { return quake_; }
    const eng::ClipRef& slowDown() const { return slowDown_; }
    const eng::ClipRef& spray() const { return spray_; }
    // The field's own effects: a Fire block's burst, an Earth chunk breaking loose, a spun ball
    // shot out of the water, the shadow fog falling, a boss's stun shot leaving and striking.
    const eng::ClipRef& fireExplosion() const { return fireExplosion_; }
    const eng::ClipRef& earthRumble() const { return earthRumble_; }
    const eng::ClipRef& waterRelease() const { return waterRelease_; }
    const eng::ClipRef& shadowFall() const { return shadowFall_; }
    const eng::ClipRef& stunShot() const { return stunShot_; }
    const eng::ClipRef& paddleStun() const { return paddleStun_; }
    // An effect's clip from its samples, kept a little below full scale.
    static eng::ClipRef effectClip(const char* name, std::vector<float> samples);
    // Every effect with its name, for the developer screen.
    const std::vector<std::pair<std::string, eng::ClipRef>>& effects() const { return all_; }

    // Music.
    const SceneAudio& piece(MusicTheme theme) const { return *pieces_[static_cast<size_t>(theme)]; }
    const SceneAudio& menuAudio() const { return piece(MusicTheme::Menu); }
    const BiomeAudioList& biomeAudioList() const { return biomes_; }
    static const char* themeName(MusicTheme theme);

private:
    // Makes the field's effects (FieldSounds.cpp) and lists them with the others.
    void makeFieldEffects();

    eng::ClipRef ballHits_[kBallHits];
    eng::ClipRef blockDamage_, blockBreak_, essencePickup_, ballStick_, waterSpin_, buttonClick_, purchase_;
    eng::ClipRef fireBlast_, quake_, slowDown_, spray_;
    eng::ClipRef fireExplosion_, earthRumble_, waterRelease_, shadowFall_, stunShot_, paddleStun_;
    std::vector<std::pair<std::string, eng::ClipRef>> all_;
    std::vector<std::unique_ptr<SceneAudio>> pieces_;
    BiomeAudioList biomes_;
};

namespace music {
// Renders one piece's intro and loop (what a SceneAudio of that theme holds).
void renderPiece(MusicTheme theme, eng::ClipRef& intro, eng::ClipRef& loop);
// Beats of the intro and of the loop of a piece, and its tempo.
struct PieceShape {
    double bpm;
    int introBars;
    int loopBars;
};
PieceShape shapeOf(MusicTheme theme);
}  // namespace music

}  // namespace tw
