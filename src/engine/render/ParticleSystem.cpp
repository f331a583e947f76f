/*
 * Emits, moves and draws short-lived sprites held in a pool of maxParticles slots, where the slots
 * below count_ are the live ones. awake() seeds the random stream, play() arms a cycle, and
 * lateUpdate() calls simulate(), which ages and moves the live particles, emits new ones, then
 * recomputes the bounds. RenderSystem reads those through worldBounds() and calls draw() only when
 * they overlap a camera's view. reserve() has to run before spawn(), which takes the pool's size
 * as its limit.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/FramePacer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Where the engine's next particle system starts its stream.
struct Seeds {
    uint32_t next = 0x9e3779b9u;
};
// The soft dot, made once for the sprite library beside it.
struct DotArt {
    const SpriteAsset* asset = nullptr;
    uint64_t generation = 0;
};
}  // namespace

Sprite defaultParticleSprite() {
    DotArt& art = Engine::current().cache<DotArt>();
    const SpriteAsset*& asset = art.asset;
    uint64_t& generation = art.generation;
    // The cached pointer is used only while the library's generation is the one it was made in;
    // otherwise the dot is built and added again.
    if (!asset || generation != SpriteLibrary::instance().generation()) {
        Image img(32, 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f - 16.f) / 16.f, dy = (static_cast<float>(y) + 0.5f - 16.f) / 16.f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = mathf::clamp01(1.f - d);
                // Squared fall-off: halfway out a is 0.5, giving 64 of 255. The same value in all
                // four channels is white premultiplied by its alpha.
                const auto v = static_cast<uint32_t>(a * a * 255.f + 0.5f);
                img.row(y)[x] = px::pack(v, v, v, v);
            }
        }
        img.buildRuns();
        asset = SpriteLibrary::instance().add("particle/dot", std::move(img), 32.f).asset();
        generation = SpriteLibrary::instance().generation();
    }
    return Sprite(asset);
}

float ParticleSystem::rand01() {
    // xorshift32: particles draw from their own stream so drawing never shifts the game's random
    // sequence (a run with a window and one without play out the same).
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / 16777216.f;
}

// Applies a changed maxParticles. Shrinking drops the particles in the highest slots, and a
// negative setting becomes 0.
void ParticleSystem::reserve() {
    maxParticles = std::max(0, maxParticles);
    if (particles_.size() != static_cast<size_t>(maxParticles)) {
        particles_.resize(static_cast<size_t>(maxParticles));
        count_ = std::min(count_, maxParticles);
    }
}

void ParticleSystem::awake() {
    // Xorshift would stay at 0 forever, so the low bit is forced on. Seeds follow the order in
    // which systems awake.
    rng_ = (Engine::current().state<Seeds>().next += 0x6d2b79f5u) | 1u;
    reserve();
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) play();
}

// Restarts the cycle but keeps live particles; the burst comes with the next simulate().
void ParticleSystem::play() {
    reserve();
    emitting_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    burstDone_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    count_ = 0;
    hasBounds_ = false;
}

void ParticleSystem::spawn(Vector2 origin, Vector2 up, Color color, float speedScale) {
    // A full pool drops the new particle instead of replacing a live one.
    if (count_ >= static_cast<int>(particles_.size())) return;
    Particle& p = particles_[static_cast<size_t>(count_++)];
    const float spread = (rand01() - 0.5f) * spreadAngle * mathf::Deg2Rad;
    const float base = std::atan2(up.y, up.x);
    const float a = base + spread;
    const float j = jitter;
    const float speed = speedScale * startSpeed * (1.f + (rand01() * 2.f - 1.f) * j);
    Vector2 offset;
    if (emitRadius > 0.f) {
        // The square root spreads points evenly over the disc: a quarter of them fall within half
        // the radius, which is a quarter of the area.
        const float ra = rand01() * 2.f * mathf::PI, rr = emitRadius * std::sqrt(rand01());
        offset = {std::cos(ra) * rr, std::sin(ra) * rr};
    }
    p.pos = origin + offset;
    p.vel = {std::cos(a) * speed, std::sin(a) * speed};
    p.age = 0.f;
    // The lower limit keeps draw()'s age / life from dividing by zero.
    p.life = std::max(0.01f, startLifetime * (1.f + (rand01() * 2.f - 1.f) * j));
    p.size = std::max(0.f, startSize * (1.f + (rand01() * 2.f - 1.f) * j));
    p.color = color;
}

// Works without play(). The bounds take in these particles only at the next simulate().
void ParticleSystem::emit(int n) {
    reserve();
    const Vector2 origin = transform().position().xy();
    const Vector2 up = transform().up().xy();
    for (int i = 0; i < n; ++i) spawn(origin, up, startColor);
}

void ParticleSystem::emitAt(Vector2 at, int n, Color color, float speedScale) {
    reserve();
    const Vector2 up = transform().up().xy();
    for (int i = 0; i < n; ++i) spawn(at, up, color, speedScale);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0.f) dt = 0.f;
    reserve();
    // Age and move; dead particles are replaced by the last live one.
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // i stays put, so the particle moved into this slot is still aged and moved in this
            // step.
            p = particles_[static_cast<size_t>(--count_)];
            continue;
        }
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
        ++i;
    }
    if (emitting_) {
        const Vector2 origin = transform().position().xy();
        const Vector2 up = transform().up().xy();
        if (!burstDone_) {
            for (int i = 0; i < burstCount; ++i) spawn(origin, up, startColor);
            burstDone_ = true;
        }
        float t = dt;
        // A single cycle emits only for the time it has left: with duration 1, cycleTime_ 0.9 and
        // dt 0.3, t is 0.1.
        if (!looping) t = std::min(dt, std::max(0.f, duration - cycleTime_));
        // Carries fractions of a particle between frames: 10 per second at dt 0.05 adds 0.5, so
        // one leaves every second frame.
        emitDebt_ += rateOverTime * t;
        while (emitDebt_ >= 1.f) {
            spawn(origin, up, startColor);
            emitDebt_ -= 1.f;
        }
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (looping) {
                // Keeps the overshoot, so 1.1 of a 1 second cycle goes on from 0.1. The minimum
                // avoids fmod by zero, which gives NaN.
                cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    hasBounds_ = count_ > 0;
    if (hasBounds_) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, r = 0.f;
        for (int i = 0; i < count_; ++i) {
            const Particle& p = particles_[static_cast<size_t>(i)];
            x0 = std::min(x0, p.pos.x); x1 = std::max(x1, p.pos.x);
            y0 = std::min(y0, p.pos.y); y1 = std::max(y1, p.pos.y);
            // Pads by the full size, not half of it, at the larger of the start and end factors.
            r = std::max(r, p.size * std::max(1.f, endSize));
        }
        bounds_ = {x0 - r, y0 - r, x1 - x0 + 2 * r, y1 - y0 + 2 * r};
    }
}

void ParticleSystem::lateUpdate() {
    const float dt = Engine::current().time().deltaTime();
    simulate(dt);
    // Moving particles are drawn, even on a screen that otherwise rests.
    if (count_ > 0 && dt > 0.f) {
        if (FramePacer* p = FramePacer::find()) p->wakeAt(0.0);
    }
}

bool ParticleSystem::worldBounds(Rect& out) const {
    if (!hasBounds_) return false;
    out = bounds_;
    return true;
}

void ParticleSystem::draw(DrawContext& dc) {
    const Sprite s = sprite ? sprite : defaultParticleSprite();
    const Vector2 ws = s.worldSize();
    if (ws.x <= 0.f || ws.y <= 0.f) return;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        const float t = p.age / p.life;
        float size = p.size * mathf::lerpUnclamped(1.f, endSize, t);
        // Also keeps zero and negative sizes away from the logarithm below.
        if (size <= 0.f) continue;
        // Rounds to the nearest power of sizeStep: with 1.2, a size of 0.25 is step -7.6, so it is
        // drawn at 1.2^-8, about 0.233.
        if (sizeStep > 1.f) size = std::pow(sizeStep, std::round(std::log(size) / std::log(sizeStep)));
        const Color c = p.color * Color::lerp(Color::white(), endColor, t);
        if (c.a <= 0.004f) continue;
        Affine2 m;
        // Dividing by the sprite's own size makes it size units across on both axes, whatever its
        // proportions.
        m.a = size / ws.x;
        m.d = size / ws.y;
        m.tx = p.pos.x;
        m.ty = p.pos.y;
        dc.drawSpriteWorld(s, m, c);
    }
}

}  // namespace eng
