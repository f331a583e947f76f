// A small match for block tests: the grid object, a match controller that builds a fixture level
// from the block template with a given loadout, balls made as the game makes them, and a contact
// delivered to a block exactly as the physics step delivers one.
#pragma once

#include "blocks/BlockTemplates.h"
#include "blocks/Hex.h"
#include "blocks/HexBuilder.h"
#include "blocks/HexGrid.h"
#include "core/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "match/Ball.h"
#include "match/GameManage.h"
#include "support/EngineFixture.h"
#include "support/GameManageTestAccess.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace twtest {

// One block of a fixture level.
struct Cell {
    tw::HexType type;
    int health;
    eng::Vector3Int cell;
};

class BlockFixture : public EngineFixture {
protected:
    BlockFixture() { eng::physics().setGravity({0.f, 0.f}); }

    // Builds a match of these blocks (in this order) with these skills switched on, and runs its
    // set-up frame. Block i of the level is hexes()[i].
    tw::GameManage& match(std::initializer_list<Cell> cells, std::vector<tw::PowerUps> skills = {},
                          tw::BiomeType biome = tw::BiomeType::Fire) {
        tw::LevelData level;
        level.levelId = 1;
        level.biomeType = biome;
        level.gridCellSize = {1.2f, 1.f, 0.f};
        for (const Cell& c : cells) {
            tw::HexData h;
            h.hexType = c.type;
            h.health = c.health;
            h.hexScaleFactor = {1.f, 1.f};
            h.cellLocation = c.cell;
            level.hexData.push_back(h);
        }
        tw::PaddleData loadout;
        loadout.runeIds = std::move(skills);

        eng::GameObject& gridObj = engine->createObject("Grid");
        gridObj.addComponent<eng::Grid>().setCellSize({1.2f, 1.f, 0.f});
        gridObj.addComponent<tw::HexGrid>().blockTemplate = tw::BlockTemplates::hexTemplate();

        eng::GameObject& ctrl = engine->createObject("GameManage");
        auto& gm = ctrl.addComponent<tw::GameManage>();
        gm.scene.hexPrefab = tw::BlockTemplates::hexTemplate();
        gm.scene.gridInstance = &gridObj;
        tw::MatchRequest req;
        req.levelId = 1;
        req.biome = biome;
        req.level = level;
        req.loadout = loadout;
        gm.scene.request = req;
        frames(1);
        // Killing every fixture block must not end the match under the test.
        tw::GameManageTestAccess::destructibleHexes(gm) += 1000;
        return gm;
    }

    // A new engine for the next case of a table.
    void fresh() {
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        eng::physics().setGravity({0.f, 0.f});
    }

    tw::GameManage& gm() { return *tw::GameManage::instance(); }
    tw::Hex& hex(size_t i) { return *gm().getHexes().at(i); }
    bool alive(size_t i) { return static_cast<bool>(gm().getHexes().at(i)); }

    // A launched ball as the ball template makes one: dynamic circle of radius 0.2, mass 1, on
    // the ball-in-play layer.
    tw::Ball& ball(eng::Vector2 at = {0.f, -3.f}, eng::Vector2 velocity = {0.f, 9.f}) {
        eng::GameObject& g = engine->createObject("Ball");
        g.label = "Ball";
        g.layer = tw::MatchLayers::BallInPlay;
        g.transform().setPosition(at);
        auto& rb = g.addComponent<eng::Rigidbody2D>();
        rb.setBullet(true);
        rb.setGravityScale(0.f);
        auto& c = g.addComponent<eng::CircleCollider2D>();
        c.setRadius(0.2f);
        c.setMaterial({0.f, 1.f});
        auto& b = g.addComponent<tw::Ball>();
        b.rb = &rb;
        b.circle = &c;
        rb.setVelocity(velocity);
        b.prevVelocity = velocity;
        b.launchSpeed = velocity.magnitude();
        return b;
    }

    // The ball starts touching the block: the callback the physics step would deliver.
    void hit(tw::Hex& block, tw::Ball& b) {
        eng::Collision2D c;
        c.collider = b.gameObject().getComponent<eng::Collider2D>();
        c.ownCollider = block.gameObject().getComponent<eng::Collider2D>();
        c.rigidbody = b.gameObject().getComponent<eng::Rigidbody2D>();
        c.contactCount = 1;
        c.contacts[0].point = eng::Vector2(block.transform().position());
        block.onCollisionEnter2D(c);
    }

    // Sprite name of a renderer (without the cell-size suffix), or "" for none.
    static std::string spriteName(const eng::SpriteRenderer* r) {
        if (!r || !r->sprite) return "";
        std::string n = r->sprite.name();
        const auto at = n.find('@');
        return at == std::string::npos ? n : n.substr(0, at);
    }
};

}  // namespace twtest
