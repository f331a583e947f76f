// The developer screen "Demo": the art sheet. Every playfield sprite, the six backdrops, block
// looks for each biome and health, the crystal blocks, and text at several sizes, each labelled.
#include "scenes/Screens.h"

#include "core/Colors.h"
#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/grid/Tilemap.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TilemapRenderer.h"
#include "shell/CameraSingleton.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/DrawLayers.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tw::scenes {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;
using eng::Vector3;

// One caption on the sheet. Its size is in pixels of a 1920-pixel-high view, not of the actual
// window.
struct Label {
    std::string text;
    // World coordinates, not relative to the sheet object. Sprites are placed relative to their
    // parents, so moving the sheet would leave the captions behind.
    eng::Vector2 world;
    int size;
};

// Draws the labels in screen space over the sheet; removed with its object.
class DemoLabels : public eng::Behaviour {
public:
    std::vector<Label> labels;
    // The layer's callback holds a bare this pointer, so the layer must not outlive this
    // component; onDisable takes it away again. Labels are read at each draw, so those added after
    // this call still appear.
    void onEnable() override {
        if (auto* rs = eng::RenderSystem::current()) {
            layer_ = rs->addScreenLayer(eng::RenderSystem::kUiLayerOrder, [this](eng::DrawContext& dc) { draw(dc); });
        }
    }
    // A zero layer_ means nothing is registered. Setting it back to zero keeps a second disable
    // from removing the same id twice, and lets a later enable register anew.
    void onDisable() override {
        if (auto* rs = eng::RenderSystem::current(); rs && layer_) rs->removeLayer(layer_);
        layer_ = 0;
    }

private:
    void draw(eng::DrawContext& dc) {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return;
        // Sizes are authored for a 1920-pixel-high view.
        const float k = static_cast<float>(dc.height()) / 1920.f;
        // Positions are converted at every draw, so the captions follow the camera and any change
        // in window size.
        for (const Label& l : labels) {
            eng::TextStyle st;
            // The floor of 6 keeps small captions from shrinking to nothing. At a height of 960, k
            // is 0.5 and a size of 28 becomes 14; at 240, k is 0.125 and a size of 24 would give
            // 3, so 6 is used.
            st.font = eng::Font::bold(std::max(6, static_cast<int>(static_cast<float>(l.size) * k)));
            st.align = eng::TextAlign::Center;
            st.valign = eng::TextVAlign::Middle;
            const Vector3 s = cam->worldToScreenPoint(l.world);
            st.color = Color{0.f, 0.f, 0.f, 0.6f};
            // The dark copy goes first so that the light text lands on top of it. Its offset is
            // scaled by k as well, which keeps the shadow in proportion to the letters.
            dc.drawText(l.text, {s.x + 2.f * k, s.y - 2.f * k, 0.f, 0.f}, st);
            st.color = Color{0.96f, 0.94f, 0.88f, 1.f};
            dc.drawText(l.text, {s.x, s.y, 0.f, 0.f}, st);
        }
    }
    eng::RenderSystem::LayerId layer_ = 0;
};

// Creates an object that shows one sprite. The name serves twice, as the object's name and as the
// path the sprite is loaded from. Position and scale are local, so with a parent they are offsets
// from it. The object is returned so that callers can go on to adjust its renderer, as the
// crystals and the right sticky zone do.
GameObject& sprite(const std::string& name, Vector3 pos, int layer, int order = 0, Color tint = Color::white(),
                   float scale = 1.f, GameObject* parent = nullptr) {
    GameObject& g = eng::createObject(name, parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale({scale, scale, 1.f});
    auto& r = g.addComponent<SpriteRenderer>(Sprite::load(name), layer, order);
    r.color = tint;
    return g;
}

// These words are both caption text and the endings of the backdrop and crystal sprite paths, so
// changing one changes which art is loaded. The plain blocks take their columns from
// kElementBiomes instead; the two orders have to agree for the captions above those columns to be
// right.
constexpr std::array<const char*, 6> kBiomeNames = {"fire", "earth", "water", "growth", "poison", "shadow"};
}  // namespace

// Builds the camera, then hangs everything else under one "Art sheet" object, working from the top
// row to the bottom. Coordinates are fixed by hand, so a new row needs room made for it and its
// caption.
void buildDemoScreen(eng::Scene&) {
    GameObject& camObj = eng::createObject("Main Camera");
    camObj.transform().setLocalPosition({0.f, 0.f, -10.f});
    auto& cam = camObj.addComponent<eng::Camera>();
    // Half the height of the view in world units. The captions run from y 10.5 down to -10.25,
    // which fits between 11.14 and -11.14.
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = Color{0.09f, 0.1f, 0.13f, 1.f};
    camObj.addComponent<ControllingCameraAspectScript>();
    camObj.addComponent<CameraSingleton>();

    GameObject& sheet = eng::createObject("Art sheet");
    auto& labels = sheet.addComponent<DemoLabels>();
    // Adds a caption at a world position, taking the text by value so that it can be moved into
    // the list.
    auto label = [&](std::string t, float x, float y, int size = 30) { labels.labels.push_back({std::move(t), {x, y}, size}); };

    label("Tarnwick art sheet", 0.f, 10.5f, 64);

    // Backdrops, small.
    for (int i = 0; i < 6; ++i) {
        // Six columns two units apart: -5, -3, -1, 1, 3 and 5. The plain blocks below use the same
        // formula, so each backdrop's caption also heads a column of blocks.
        const float x = -5.f + static_cast<float>(i) * 2.f;
        sprite(std::string("backdrops/") + kBiomeNames[i], {x, 7.6f, 0.f}, DrawLayers::Backdrop, 0, Color::white(), 0.135f, &sheet);
        label(kBiomeNames[i], x, 5.75f, 28);
    }

    // Plain biome blocks by health (columns: biome, rows: health 1 to 4).
    const std::array<BiomeType, 6> biomes = kElementBiomes;
    for (int b = 0; b < 6; ++b) {
        const float x = -5.f + static_cast<float>(b) * 2.f;
        for (int h = 0; h < 4; ++h) {
            // Rows go down by 1.1 from 4.5, giving 4.5, 3.4, 2.3 and 1.2, which leaves room for
            // the caption at 0.55.
            const float y = 4.5f - static_cast<float>(h) * 1.1f;
            // An empty parent carries the position, so the body and ring can sit at its origin and
            // the shadow needs only its small offset.
            GameObject& block = eng::createObject("block", &sheet);
            block.transform().setLocalPosition({x, y, 0.f});
            Color shadow = Color{0.f, 0.f, 0.f, 0.45f};
            // Fire and poison replace the neutral dark shadow with a colour of their own; the
            // other biomes keep the default.
            if (biomes[b] == BiomeType::Fire) shadow = Colors::FireShadowColor;
            if (biomes[b] == BiomeType::Poison) shadow = Colors::PoisonShadowColor;
            sprite("blocks/hex_shadow", {0.06f, -0.08f, 0.f}, DrawLayers::Blocks, DrawLayers::BlockShadowOrder, shadow, 1.f, &block);
            // Health counts from 1 in the sprite names while h counts from 0, so the top row loads
            // outer_1 and inner_1 and the last row outer_4 and inner_4.
            const std::string n = std::to_string(h + 1);
            sprite("blocks/outer_" + n, {}, DrawLayers::Blocks, DrawLayers::BlockBodyOrder,
                   DataTypes::GetBackgroundColorFrom(biomes[b]), 1.f, &block);
            sprite("blocks/inner_" + n, {}, DrawLayers::Blocks, DrawLayers::BlockRingOrder,
                   DataTypes::GetAccentColorFrom(biomes[b]), 1.f, &block);
        }
    }
    label("plain blocks, health 1 to 4", 0.f, 0.55f, 30);

    // Crystal blocks, the default block and the bare base.
    for (int b = 0; b < 6; ++b) {
        // Steps of 1.5 from -5.25 end at 2.25 for the sixth crystal. The default block at 3.75 and
        // the base at 5.25 carry on the same spacing.
        const float x = -5.25f + static_cast<float>(b) * 1.5f;
        sprite("blocks/hex_shadow", {x + 0.06f, -0.58f, 0.f}, DrawLayers::Blocks, DrawLayers::BlockShadowOrder, Color{0, 0, 0, 0.45f}, 1.f, &sheet);
        auto& g = sprite(std::string("blocks/crystal_") + kBiomeNames[b], {x, -0.5f, 0.f}, DrawLayers::Blocks, 0, Color::white(), 1.f, &sheet);
        g.getComponent<SpriteRenderer>()->material = eng::Material::crystal();
    }
    sprite("blocks/hex_default", {3.75f, -0.5f, 0.f}, DrawLayers::Blocks, 0, Color::white(), 1.f, &sheet);
    sprite("blocks/hex_base", {5.25f, -0.5f, 0.f}, DrawLayers::Blocks, 0, Color::white(), 1.f, &sheet);
    label("crystals (element blocks), default, base", 0.f, -1.45f, 30);

    // Balls, paddle, drop, barrier, fog, hit effect.
    sprite("ball/ball", {-5.f, -2.7f, 0.f}, DrawLayers::Balls, 0, Color::white(), 1.6f, &sheet);
    sprite("ball/ball", {-3.9f, -2.7f, 0.f}, DrawLayers::Balls, 0, Color::white(), 1.6f, &sheet);
    // Placed exactly on the second ball with order 1 against the ball's 0, so it is drawn as an
    // overlay.
    sprite("ball/ghost", {-3.9f, -2.7f, 0.f}, DrawLayers::Balls, 1, Color::white(), 1.6f, &sheet);
    label("ball, ghost", -4.45f, -3.55f, 26);
    // Essence drops with their glow and a trail of glow particles.
    const std::array<std::pair<float, Color>, 2> drops = {{{-2.3f, Colors::FireRedAccent}, {-1.2f, Colors::GrowthGreenAccent}}};
    for (const auto& [x, c] : drops) {
        GameObject& drop = eng::createObject("Drop", &sheet);
        drop.transform().setLocalPosition({x, -2.7f, 0.f});
        sprite("drops/glow", {}, DrawLayers::Drops, 0, c, 1.f, &drop);
        sprite("drops/essence", {}, DrawLayers::Drops, 1, c, 1.f, &drop);
        auto& ps = drop.addComponent<eng::ParticleSystem>();
        ps.sprite = Sprite::load("drops/glow");
        ps.sortingLayer = DrawLayers::Drops;
        // Below the glow at 0 and the essence at 1, so the particles trail behind both.
        ps.sortingOrder = -1;
        // With a lifetime of 0.9 seconds, about 14 x 0.9 = 12.6 particles are alive at once, well
        // under the cap of 24. Raising the rate or lifetime past that cap would thin the trail.
        ps.rateOverTime = 14.f;
        ps.startLifetime = 0.9f;
        ps.startSpeed = 0.5f;
        ps.startSize = 0.3f;
        ps.endSize = 0.3f;
        ps.spreadAngle = 70.f;
        ps.startColor = c;
        ps.maxParticles = 24;
    }
    label("essence, glow", -1.75f, -3.55f, 26);
    sprite("effects/ball_hit", {0.6f, -2.7f, 0.f}, DrawLayers::Effects, 0, Color::white(), 1.f, &sheet);
    label("hit", 0.6f, -3.55f, 26);
    // The fog as a tile layer on a small grid, half over a block.
    GameObject& fogGrid = eng::createObject("Fog grid", &sheet);
    fogGrid.transform().setLocalPosition({2.3f, -2.7f, 0.f});
    // The tilemap below takes its cells from this grid, so it has to be a child of the grid's
    // object.
    fogGrid.addComponent<eng::Grid>().setCellSize({1.2f, 1.f, 0.f});
    sprite("blocks/outer_2", {0.6f, 0.f, 0.f}, DrawLayers::Blocks, 0, Colors::ShadowGreyBackground, 1.f, &fogGrid);
    sprite("blocks/inner_2", {0.6f, 0.f, 0.f}, DrawLayers::Blocks, 1, Colors::ShadowGreyAccent, 1.f, &fogGrid);
    GameObject& fog = eng::createObject("Fog", &fogGrid);
    auto& tiles = fog.addComponent<eng::Tilemap>();
    auto fogTile = std::make_shared<eng::Tile>(eng::Tile{"field/fog", Color::white()});
    tiles.setTile({0, 0, 0}, fogTile);
    fog.addComponent<eng::TilemapRenderer>().sortingLayer = DrawLayers::Fog;
    label("fog tile layer", 2.6f, -3.55f, 26);

    // A floating read-out in the world.
    GameObject& points = eng::createObject("Points", &sheet);
    points.transform().setLocalPosition({4.9f, -2.5f, 0.f});
    auto& pt = points.addComponent<eng::TextRenderer>();
    pt.text = "+120";
    pt.size = 0.55f;
    pt.color = Colors::GrowthGreenAccent;
    pt.sortingLayer = DrawLayers::WorldText;
    label("world text", 4.9f, -3.55f, 26);
    sprite("field/barrier", {0.f, -4.3f, 0.f}, DrawLayers::Barrier, 0, Color::white(), 1.f, &sheet);
    label("fall-out barrier", 0.f, -4.85f, 26);

    GameObject& paddle = eng::createObject("Paddle", &sheet);
    paddle.transform().setLocalPosition({0.f, -6.f, 0.f});
    sprite("paddle/paddle", {}, DrawLayers::Paddle, 0, Color::white(), 1.f, &paddle);
    sprite("paddle/sticky", {-0.95f, 0.f, 0.f}, DrawLayers::Paddle, 1, Color::white(), 1.f, &paddle);
    auto& right = sprite("paddle/sticky", {0.95f, 0.f, 0.f}, DrawLayers::Paddle, 1, Color::white(), 1.f, &paddle);
    // The same sprite is used at both ends of the paddle; mirroring it makes the right end match
    // the left.
    right.getComponent<SpriteRenderer>()->flipX = true;
    label("paddle with sticky zones", 0.f, -6.75f, 26);

    // Death explosion, frame by frame, and the same frames played by an animator.
    std::vector<Sprite> frames;
    // Each frame is used twice: kept in the list for the animator and laid out as a still. The
    // stills stand 1.65 apart from -5.4 to 2.85, leaving 4.9 free for the animated copy.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "effects/explosion_" + std::to_string(i);
        frames.push_back(Sprite::load(name));
        sprite(name, {-5.4f + static_cast<float>(i) * 1.65f, -8.1f, 0.f}, DrawLayers::Effects, 0, Colors::FireRedAccent, 0.85f, &sheet);
    }
    auto boom = std::make_shared<eng::AnimatorController>();
    // Makes a state callback that changes only the alpha, so the tint given to the sprite survives
    // each switch between shown and hidden.
    auto show = [](bool on) {
        return [on](GameObject& g, float) {
            if (auto* r = g.getComponent<SpriteRenderer>()) r->color.a = on ? 1.f : 0.f;
        };
    };
    // Explode carries the six frames and shows the sprite; Rest has no frames and hides it. The
    // transitions lead from each state to the other, so the explosion keeps replaying with a pause
    // between.
    boom->states = {{"Explode", 0.6f, false, frames, show(true)}, {"Rest", 0.6f, false, {}, show(false)}};
    boom->transitions = {{"Explode", "Rest", "", "", true, true}, {"Rest", "Explode", "", "", true, true}};
    GameObject& anim = sprite("effects/explosion_0", {4.9f, -8.1f, 0.f}, DrawLayers::Effects, 0, Colors::PoisonPinkAccent, 0.85f, &sheet);
    anim.addComponent<eng::Animator>().controller = boom;
    label("death explosion frames, and animated", 0.f, -9.25f, 26);

    // The named sizes hold for a view 1920 pixels high. At 960, the 36 px sample is drawn at 18.
    label("Text 24 px", -4.2f, -10.2f, 24);
    label("Text 36 px", -1.4f, -10.2f, 36);
    label("Text 54 px", 2.8f, -10.25f, 54);
}

}  // namespace tw::scenes
