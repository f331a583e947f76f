// A particle emitter drawn as tinted sprites: particles start at the object with a colour, size,
// speed and lifetime, move (with optional gravity) and fade towards endColor, then die. It is
// alive while it emits or has live particles; stop() ends the emission and lets the live ones
// finish. Simulation runs in lateUpdate on game time, so a system whose last particle died this
// frame reads as not alive from the next frame's update on. The particle buffer is sized once
// (maxParticles); nothing is allocated while it runs.
#pragma once

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace eng {

class ParticleSystem : public Renderer {
public:
    // ---- Settings
    // Seconds of one emission cycle; a looping system starts a new cycle after each.
    float duration = 1.f;
    bool looping = true;
    // Starts emitting when switched on.
    bool playOnAwake = true;
    // Particles per second while emitting.
    float rateOverTime = 10.f;
    // Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    float startLifetime = 1.f;
    float startSpeed = 1.f;
    // World units across.
    float startSize = 0.2f;
    Color startColor = Color::white();
    // Colour factor at the end of a particle's life (white, transparent: fade out).
    Color endColor = Color{1.f, 1.f, 1.f, 0.f};
    // Size factor at the end of a particle's life.
    float endSize = 1.f;
    // Above 1, drawn sizes keep to steps this far apart (1.2: each 20 % larger than the one
    // below), so many particles of many colours share a few drawn copies instead of one for
    // every size they pass through; 0: any size.
    float sizeStep = 0.f;
    // Random spread of lifetime, speed and size, as a fraction of each (0..1).
    float jitter = 0.25f;
    // Emission cone: particles leave along the object's up direction within +-spreadAngle/2 degrees.
    float spreadAngle = 360.f;
    // Emission from a disc of this radius around the object.
    float emitRadius = 0.f;
    // World units per second squared, downwards.
    float gravity = 0.f;
    int maxParticles = 100;
    // Drawn sprite; a soft round dot when none is set.
    Sprite sprite;

    // ---- Control
    void play();
    // Stops emitting; with clear the live particles go too.
    void stop(bool clear = false);
    void clear();
    // Emits n particles now (within maxParticles).
    void emit(int n);
    // Emits n particles at a world point in a colour of their own, speedScale times startSpeed
    // (one system serves bursts of many colours all over the field).
    void emitAt(Vector2 at, int n, Color color, float speedScale = 1.f);
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || count_ > 0; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    // Advances the system by dt game seconds (lateUpdate does this every frame).
    void simulate(float dt);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    bool worldBounds(Rect& out) const override;
    void draw(DrawContext& dc) override;

private:
    struct Particle {
        Vector2 pos, vel;
        float age, life, size;
        Color color;
    };
    void reserve();
    void spawn(Vector2 origin, Vector2 up, Color color, float speedScale = 1.f);
    float rand01();

    std::vector<Particle> particles_;
    int count_ = 0;
    bool emitting_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
    bool burstDone_ = false;
    uint32_t rng_ = 0;
    Rect bounds_;
    bool hasBounds_ = false;
};

// The soft round dot particles use by default (made in code, shared).
Sprite defaultParticleSprite();

}  // namespace eng
