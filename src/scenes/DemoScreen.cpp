// The developer screen "Demo": the art sheet. Every playfield sprite, the six backdrops, block
// looks for each biome and health, the crystal blocks, and text at several sizes, each labelled.
#include "scenes/Screens.h"

#include "core/Colors.h"
#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/CameraSingleton.h"
#include "shell/ControllingCameraAspectScript.h"
#include "shell/DrawLayers.h"

#include <array>
#include <string>
#include <vector>

namespace tw::scenes {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::SpriteRenderer;
using eng::Vector3;

struct Label {
    std::string text;
    eng::Vector2 world;
    int size;
};

// Draws the labels in screen space over the sheet; removed with its object.
class DemoLabels : public eng::Behaviour {
public:
    std::vector<Label> labels;
    void onEnable() override {
        if (auto* rs = eng::RenderSystem::current()) {
            layer_ = rs->addScreenLayer(eng::RenderSystem::kUiLayerOrder, [this](eng::DrawContext& dc) { draw(dc); });
        }
    }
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
        for (const Label& l : labels) {
            eng::TextStyle st;
            st.font = eng::Font::bold(std::max(6, static_cast<int>(static_cast<float>(l.size) * k)));
            st.align = eng::TextAlign::Center;
            st.valign = eng::TextVAlign::Middle;
            const Vector3 s = cam->worldToScreenPoint(l.world);
            st.color = Color{0.f, 0.f, 0.f, 0.6f};
            dc.drawText(l.text, {s.x + 2.f * k, s.y - 2.f * k, 0.f, 0.f}, st);
            st.color = Color{0.96f, 0.94f, 0.88f, 1.f};
            dc.drawText(l.text, {s.x, s.y, 0.f, 0.f}, st);
        }
    }
    eng::RenderSystem::LayerId layer_ = 0;
};

GameObject& sprite(const std::string& name, Vector3 pos, int layer, int order = 0, Color tint = Color::white(),
                   float scale = 1.f, GameObject* parent = nullptr) {
    GameObject& g = eng::createObject(name, parent);
    g.transform().setLocalPosition(pos);
    g.transform().setLocalScale({scale, scale, 1.f});
    auto& r = g.addComponent<SpriteRenderer>(Sprite::load(name), layer, order);
    r.color = tint;
    return g;
}

constexpr std::array<const char*, 6> kBiomeNames = {"fire", "earth", "water", "growth", "poison", "shadow"};
}  // namespace

void buildDemoScreen(eng::Scene&) {
    GameObject& camObj = eng::createObject("Main Camera");
    camObj.transform().setLocalPosition({0.f, 0.f, -10.f});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = Color{0.09f, 0.1f, 0.13f, 1.f};
    camObj.addComponent<ControllingCameraAspectScript>();
    camObj.addComponent<CameraSingleton>();

    GameObject& sheet = eng::createObject("Art sheet");
    auto& labels = sheet.addComponent<DemoLabels>();
    auto label = [&](std::string t, float x, float y, int size = 30) { labels.labels.push_back({std::move(t), {x, y}, size}); };

    label("Tarnwick art sheet", 0.f, 10.5f, 64);

    // Backdrops, small.
    for (int i = 0; i < 6; ++i) {
        const float x = -5.f + static_cast<float>(i) * 2.f;
        sprite(std::string("backdrops/") + kBiomeNames[i], {x, 7.6f, 0.f}, DrawLayers::Backdrop, 0, Color::white(), 0.135f, &sheet);
        label(kBiomeNames[i], x, 5.75f, 28);
    }

    // Plain biome blocks by health (columns: biome, rows: health 1 to 4).
    const std::array<BiomeType, 6> biomes = kElementBiomes;
    for (int b = 0; b < 6; ++b) {
        const float x = -5.f + static_cast<float>(b) * 2.f;
        for (int h = 0; h < 4; ++h) {
            const float y = 4.5f - static_cast<float>(h) * 1.1f;
            GameObject& block = eng::createObject("block", &sheet);
            block.transform().setLocalPosition({x, y, 0.f});
            Color shadow = Color{0.f, 0.f, 0.f, 0.45f};
            if (biomes[b] == BiomeType::Fire) shadow = Colors::FireShadowColor;
            if (biomes[b] == BiomeType::Poison) shadow = Colors::PoisonShadowColor;
            sprite("blocks/hex_shadow", {0.06f, -0.08f, 0.f}, DrawLayers::Blocks, DrawLayers::BlockShadowOrder, shadow, 1.f, &block);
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
    sprite("ball/ghost", {-3.9f, -2.7f, 0.f}, DrawLayers::Balls, 1, Color::white(), 1.6f, &sheet);
    label("ball, ghost", -4.45f, -3.55f, 26);
    sprite("drops/glow", {-2.3f, -2.7f, 0.f}, DrawLayers::Drops, 0, Colors::FireRedAccent, 1.f, &sheet);
    sprite("drops/essence", {-2.3f, -2.7f, 0.f}, DrawLayers::Drops, 1, Colors::FireRedAccent, 1.f, &sheet);
    sprite("drops/glow", {-1.2f, -2.7f, 0.f}, DrawLayers::Drops, 0, Colors::WaterBlueAccent, 1.f, &sheet);
    sprite("drops/essence", {-1.2f, -2.7f, 0.f}, DrawLayers::Drops, 1, Colors::GrowthGreenAccent, 1.f, &sheet);
    label("essence, glow", -1.75f, -3.55f, 26);
    sprite("effects/ball_hit", {0.6f, -2.7f, 0.f}, DrawLayers::Effects, 0, Color::white(), 1.f, &sheet);
    label("hit", 0.6f, -3.55f, 26);
    sprite("field/fog", {2.3f, -2.7f, 0.f}, DrawLayers::Fog, 0, Color::white(), 1.f, &sheet);
    label("fog tile", 2.3f, -3.55f, 26);
    sprite("field/barrier", {0.f, -4.3f, 0.f}, DrawLayers::Barrier, 0, Color::white(), 1.f, &sheet);
    label("fall-out barrier", 0.f, -4.85f, 26);

    GameObject& paddle = eng::createObject("Paddle", &sheet);
    paddle.transform().setLocalPosition({0.f, -6.f, 0.f});
    sprite("paddle/paddle", {}, DrawLayers::Paddle, 0, Color::white(), 1.f, &paddle);
    sprite("paddle/sticky", {-0.95f, 0.f, 0.f}, DrawLayers::Paddle, 1, Color::white(), 1.f, &paddle);
    auto& right = sprite("paddle/sticky", {0.95f, 0.f, 0.f}, DrawLayers::Paddle, 1, Color::white(), 1.f, &paddle);
    right.getComponent<SpriteRenderer>()->flipX = true;
    label("paddle with sticky zones", 0.f, -6.75f, 26);

    // Death explosion, frame by frame.
    for (int i = 0; i < 6; ++i) {
        sprite("effects/explosion_" + std::to_string(i), {-5.f + static_cast<float>(i) * 2.f, -8.1f, 0.f}, DrawLayers::Effects, 0,
               Colors::FireRedAccent, 1.f, &sheet);
    }
    label("death explosion frames", 0.f, -9.25f, 26);

    label("Text 24 px", -4.2f, -10.2f, 24);
    label("Text 36 px", -1.4f, -10.2f, 36);
    label("Text 54 px", 2.8f, -10.25f, 54);
}

}  // namespace tw::scenes
