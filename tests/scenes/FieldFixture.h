// A real match for the field's own rules (death effects, fog, spawned blocks, the boss): the
// Game screen on a small level, with ways to find a block by its cell, to put a ball into play
// where a test wants it and to run game seconds.
#pragma once

#include "blocks/Hex.h"
#include "blocks/HexDeathEffect.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/MatchFixture.h"

#include <cmath>
#include <vector>

namespace twtest {

class FieldFixture : public MatchFixture {
protected:
    // The live block standing in the cell (by its record), or null.
    tw::Hex* hexAt(eng::Vector3Int cell) {
        for (auto& h : gm().getHexes()) {
            if (h && !h->isDying() && h->getHexData().cellLocation == cell) return h.get();
        }
        return nullptr;
    }
    int liveBlocks() {
        int n = 0;
        for (auto& h : gm().getHexes()) n += (h && !h->isDying()) ? 1 : 0;
        return n;
    }
    // The world centre of a cell of the match's grid.
    static eng::Vector3 cellCentre(eng::Vector3Int cell) { return tw::Hex::worldPosOfCell(cell); }

    // The first ball, taken off the paddle and moving as if launched at 9 units a second.
    tw::Ball& ballInPlay(eng::Vector2 at, eng::Vector2 velocity) {
        tw::Ball& b = ball();
        b.transform().setParent(nullptr);
        b.transform().setPosition(at);
        b.rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        b.gameObject().layer = tw::MatchLayers::BallInPlay;
        b.rb->setVelocity(velocity);
        b.launchSpeed = 9.f;
        return b;
    }

    // Game seconds at the current time scale, in frames of 1/60 s of real time.
    void seconds(float s) {
        const float scale = eng::time().timeScale();
        frames(static_cast<int>(std::lround(s / (scale > 0.f ? scale : 1.f) * 60.f)));
    }

    // Every behaviour of a type now in the scene.
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        engine->findObjectsOfType<T>(out);
        return out;
    }

    // Moves the paddle out of the way of what falls in the middle of the field.
    void paddleAside(float x = 5.f) {
        eng::GameObject& p = paddle();
        p.transform().setPosition({x, p.transform().position().y, 0.f});
    }
};

}  // namespace twtest
