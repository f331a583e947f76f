/*
 * Lays out the panels in code and hands the finished widgets to the behaviours that drive them.
 * buildPath has to run first: it creates the BiomePath, to which buildBiomeSelect and
 * buildSkillBars later add one tutorial arrow each. The path, the biome selection and the bars all
 * keep a pointer to the same PaddleSelection, so that object must exist before them and outlive
 * them. Button handlers reach their behaviour through an eng::Ref that is checked at the tap. The
 * animations move in coarse steps and ask for a redraw only when a pose has really changed.
 */
#include "scenes/SkillTreePanels.h"

#include "core/DataTypes.h"
#include "engine/Engine.h"
#include "engine/render/FramePacer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "profile/PaddleSelector.h"
#include "scenes/MenuKit.h"
#include "shell/BackKey.h"
#include "shell/ButtonClickSound.h"
#include "selection/BiomePath.h"
#include "selection/BiomeSelect.h"
#include "skills/Branch.h"
#include "skills/SkillBar.h"
#include "skills/SkillTree.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tw::scenes::skilltree {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;

constexpr float kTau = 6.2831853f;

// The path: a slot and its three rows on each of two lines.
constexpr float kSlotX = 150.f;
// Offsets from the panel's top left corner with y pointing up, so lower lines are more negative.
constexpr float kLineY[2] = {-150.f, -420.f};
constexpr float kRowX[3] = {415.f, 635.f, 855.f};
constexpr float kRowSize = 150.f;
constexpr float kSlotSize = 200.f;
// The lowest element is the second line's essence icon: its centre is at -420 - 128 = -548 and its
// bottom edge at -575. The height must cover that and stay below 600, because kLowerTop starts the
// next area at -600.
constexpr float kPathHeight = 580.f;

// The path's picture of a biome ("skilltree/slot_fire").
std::string slotArt(BiomeType b) {
    std::string name = enumName(b);
    // The parameter is unsigned char because tolower is undefined for a negative char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return "skilltree/slot_" + name;
}

// Puts the element's centre at pos from its anchor (the kit pins the pivot to the anchor).
template <class W>
W& centred(W& w, Vector2 pos) {
    // Pivot and position go together, since pos is measured to the pivot. A 200-unit slot at x 150
    // then spans 50 to 250; with the kit's left pivot it would span 150 to 350. Callers pass the
    // same pos to the kit call and to this one.
    auto* rt = w.gameObject().template getComponent<ui::RectTransform>();
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition(pos);
    return w;
}

// A picture that lets touches through. The rings are larger than the buttons they surround and lie
// over them, so they would swallow the taps if they stayed raycast targets.
ui::Image& picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                   Vector2 size) {
    ui::Image& img = uikit::image(parent, name, sprite, anchor, pos, size);
    img.raycastTarget = false;
    return img;
}

// A button that is only a picture (the path's slots and rows, the biome buttons), with the click.
ui::Button& pictureButton(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                          Vector2 pos, Vector2 size) {
    // Unlike picture(), this leaves the image's raycast target alone, because the button is tapped
    // through its image.
    ui::Image& img = uikit::image(parent, name, sprite, anchor, pos, size);
    auto& b = img.gameObject().addComponent<ui::Button>();
    img.gameObject().addComponent<ButtonClickSound>();
    return b;
}

// Goes on the ring around a button and not on the button, so the tap area keeps its size while the
// ring pulses.
eng::Animator& blinking(GameObject& g) {
    auto& a = g.addComponent<eng::Animator>();
    a.controller = blinkController();
    return a;
}
}  // namespace

namespace {
// A pulse from 0 up to 1 and back over one cycle (t in cycles), in a few steps: the screen is
// redrawn only when a step changes (a handful of frames a second), not every frame, since these
// animations can run for as long as the screen is open.
constexpr int kPulseSteps = 3;
// Rounds a cosine wave to the levels 0, 1/3, 2/3 and 1. At t = 0.2 the wave is about 0.35, times 3
// is 1.04, which rounds to 1 and gives 1/3; at t = 0.5 it gives the full 1. One cycle therefore
// changes level six times, however many frames are drawn.
float steppedPulse(float t) {
    const float smooth = 0.5f - 0.5f * std::cos(kTau * t);
    return std::round(smooth * kPulseSteps) / kPulseSteps;
}
}  // namespace

// One controller serves all blinking objects: it is built on the first call, and its poses capture
// no object but work on the one they are given.
std::shared_ptr<const eng::AnimatorController> blinkController() {
    static const std::shared_ptr<const eng::AnimatorController> shared = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        auto pose = [](GameObject& g, float pulse) {
            // Pulse 0 gives scale 1 and alpha 1, pulse 1 gives scale 1.08 and alpha 0.5.
            const float k = 1.f + 0.08f * pulse;
            // The scale doubles as the record of the last pose. An exact comparison works because
            // the same step computes the same k again. The tint is written only along with the
            // scale, so an object at rest costs no redraw.
            if (g.transform().localScale().x == k) return;
            g.transform().setLocalScale({k, k, 1.f});
            if (auto* img = g.getComponent<ui::Image>()) img->setTint(Color{1.f, 1.f, 1.f, 1.f - 0.5f * pulse});
            eng::FramePacer::get().requestRedraw();
        };
        // "Off" has a pose of its own so that a blink stopped in mid-pulse goes back to normal
        // size and full alpha.
        c->states = {
            {"Off", 1.f, true, {}, [pose](GameObject& g, float) { pose(g, 0.f); }},
            {"On", 1.4f, true, {}, [pose](GameObject& g, float t) { pose(g, steppedPulse(t)); }},
        };
        c->transitions = {{"Off", "On", "", "blinkOn", true, false}, {"On", "Off", "", "blinkOn", false, false}};
        c->defaultState = "Off";
        return c;
    }();
    return shared;
}

// Returns the arrow hidden; whoever holds it in BiomePath::arrows has to activate it. The
// controller captures pos, so a position set from outside is overwritten by the next bob.
GameObject& arrow(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, float rotation) {
    ui::Image& img = centred(picture(parent, name, "skilltree/arrow", anchor, pos, {88.f, 104.f}), pos);
    img.gameObject().transform().setLocalRotation(rotation);
    // Bobs along the way it points: down is (0, -1) turned by the rotation.
    const float rad = rotation * kTau / 360.f;
    // Rotation 0 gives (0, -1), down; -90 gives (-1, 0), left.
    const Vector2 along{std::sin(rad), -std::cos(rad)};
    // A controller for each arrow, unlike the shared blink, because the pose depends on this
    // arrow's position and direction.
    auto c = std::make_shared<eng::AnimatorController>();
    c->states = {{"Bob", 1.2f, true, {}, [pos, along](GameObject& g, float t) {
                      const float d = 16.f * steppedPulse(t);
                      auto* rt = g.getComponent<ui::RectTransform>();
                      const Vector2 to{pos.x + along.x * d, pos.y + along.y * d};
                      if (!rt) return;
                      const Vector2 now = rt->anchoredPosition();
                      // Between two steps the target stays the same, so nothing is written or
                      // redrawn. The tolerance absorbs rounding in the stored position.
                      if (std::fabs(now.x - to.x) < 0.01f && std::fabs(now.y - to.y) < 0.01f) return;
                      rt->setAnchoredPosition(to);
                      eng::FramePacer::get().requestRedraw();
                  }}};
    img.gameObject().addComponent<eng::Animator>().controller = c;
    img.gameObject().setActive(false);
    return img.gameObject();
}

// Returns the card, not the veil. Callers that hide the whole modal or attach something to it must
// take the card's parent, because hiding the card alone would leave the shade over the screen.
ui::Image& modal(GameObject& parent, const std::string& name, Vector2 cardSize) {
    ui::RectTransform& veil = uikit::fill(parent, name);
    auto& shade = veil.gameObject().addComponent<ui::Image>();
    shade.color = Color{0.02f, 0.02f, 0.06f, 0.72f};
    return uikit::panel(veil.gameObject(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, cardSize, uikit::PanelStyle::Parchment);
}

ui::Text& cardTitle(GameObject& card, const std::string& title, float y) {
    // The width follows the card, 60 units of margin on each side, so the card needs its size
    // before this call: a 900-unit card gives a 780-unit title.
    return uikit::text(card, "Heading", title, 60, {0.5f, 1.f}, {0.f, y}, {card.getComponent<ui::RectTransform>()->sizeDelta().x - 120.f, 90.f},
                       uikit::kInk, true);
}

ui::Text& cardText(GameObject& card, const std::string& name, const std::string& text, float y, float height, int fontSize) {
    ui::Text& t = uikit::text(card, name, text, fontSize, {0.5f, 1.f}, {0.f, y},
                              {card.getComponent<ui::RectTransform>()->sizeDelta().x - 150.f, height}, uikit::kInk);
    // The text may shrink from fontSize down to 24 to stay inside its box, which matters for texts
    // that are filled in later with unknown length.
    t.bestFit = true;
    t.minFontSize = 24;
    return t;
}

// Builds both lines in the same way, with positions from the top left corner. The slots and rows
// start with the empty pictures, and the biome pictures are loaded here once for the path to swap
// in.
BiomePath& buildPath(GameObject& parent, PaddleSelection& selection) {
    ui::Image& panel = uikit::panel(parent, "Biome path", {0.5f, 1.f}, {0.f, 0.f}, {1000.f, kPathHeight}, uikit::PanelStyle::Dark);
    GameObject& p = panel.gameObject();
    auto& path = p.addComponent<BiomePath>();
    path.paddleSelection = &selection;
    path.placeholder = eng::Sprite::load("skilltree/slot_empty");
    path.placeholderSkill = eng::Sprite::load("skilltree/row_empty");
    // Indexed by the enum's value, so only the entries of kElementBiomes get a picture.
    for (BiomeType b : kElementBiomes) path.biomePictures[static_cast<size_t>(b)] = eng::Sprite::load(slotArt(b));

    for (size_t i = 0; i < 2; ++i) {
        BiomePath::Slot& slot = path.slots[i];
        const float y = kLineY[i];
        const std::string n = std::to_string(i + 1);
        // Connectors first, so the rows and the slot are drawn over their ends.
        float from = kSlotX + kSlotSize * 0.5f;
        for (size_t r = 0; r < 3; ++r) {
            // Each connector spans the gap between two edges plus 24 units, so 12 units tuck under
            // each neighbour. For the first one, from = 250 and to = 340: centre 295, width 114.
            const float to = kRowX[r] - kRowSize * 0.5f;
            const Vector2 at{(from + to) * 0.5f, y};
            slot.spacers[r] = &centred(picture(p, "b" + n + "spacer" + std::to_string(r + 1), "skilltree/connector", {0.f, 1.f},
                                               at, {to - from + 24.f, 40.f}),
                                       at);
            from = kRowX[r] + kRowSize * 0.5f;
        }
        const Vector2 at{kSlotX, y};
        slot.image = &centred(pictureButton(p, "biome" + n + "Image", "skilltree/slot_empty", {0.f, 1.f}, at, {kSlotSize, kSlotSize}), at);
        ui::Image& frame = centred(picture(p, "biome" + n + "Frame", "skilltree/ring", {0.f, 1.f}, at, {226.f, 226.f}), at);
        blinking(frame.gameObject());
        slot.frame = &frame;
        for (size_t r = 0; r < 3; ++r) {
            const Vector2 rowAt{kRowX[r], y};
            ui::Button& row = centred(pictureButton(p, "b" + n + "skill" + std::to_string(r + 1), "skilltree/row_empty", {0.f, 1.f},
                                                    rowAt, {kRowSize, kRowSize}),
                                      rowAt);
            // A child of the row, so it moves and hides with it, whereas the slot's frame is a
            // sibling of the slot's button.
            ui::Image& marker = picture(row.gameObject(), "Marker", "skilltree/row_ring", {0.5f, 0.5f}, {0.f, 0.f}, {172.f, 172.f});
            blinking(marker.gameObject());
            slot.rows[r] = &row;
        }
        const Vector2 essenceAt{kSlotX - 45.f, y - 128.f};
        ui::Image& essence = centred(picture(p, "biome" + n + "Essence", "essence/Fire", {0.f, 1.f}, essenceAt, {54.f, 54.f}), essenceAt);
        // Anchored to the icon's right edge; the left pivot set below makes the number start 12
        // units beyond that edge instead of ending there.
        uikit::text(essence.gameObject(), "Count", "0", 42, {1.f, 0.5f}, {12.f, 0.f}, {130.f, 56.f}, uikit::kCream, true,
                    ui::TextAnchor::MiddleLeft)
            .rectTransform()
            .setPivot({0.f, 0.5f});
        slot.essence = &essence;
    }
    // Where a new player starts: the empty first slot, then its first row.
    path.arrows[static_cast<size_t>(BiomePath::ArrowState::biome)] = &arrow(p, "biomeArrow", {0.f, 1.f}, {kSlotX + 170.f, kLineY[0]}, -90.f);
    // Made after the rows so it is drawn over them. Turned left, its 104-unit length spans 513 to
    // 617, and the 16-unit bob brings it to 497, just short of the first row's edge at 490.
    path.arrows[static_cast<size_t>(BiomePath::ArrowState::skill)] = &arrow(p, "skillArrow", {0.f, 1.f}, {kRowX[0] + 150.f, kLineY[0]}, -90.f);
    return path;
}

// Reads tree.icons, so the tree must have its icons before this is called.
GameObject& buildSpacer(GameObject& parent, SkillTree& tree) {
    ui::Image& card = uikit::panel(parent, "Spacer", {0.5f, 1.f}, {0.f, kLowerTop}, {980.f, 700.f}, uikit::PanelStyle::Parchment);
    GameObject& c = card.gameObject();
    // Stacked, so the card shrinks once the essence count hides after a purchase.
    uikit::fitColumn(c, 50.f, 60.f, 16.f);
    cardTitle(c, "Your skill sets");
    // The y of 0 has no say here, as the column places its children.
    cardText(c, "Tip",
             "Tap an empty slot to give this skill set a biome: it can hold two. Then tap a tier to buy and equip its skills "
             "with that biome's essence.",
             0.f, 220.f);
    ui::RectTransform& strip = uikit::rect(c, "Essence", {0.5f, 1.f}, {0.f, 0.f}, {860.f, 190.f});
    // Without a profile the amounts read 0. They are taken once, while the screen is built.
    const MasterPlayerData* profile = MasterPlayerData::instance();
    int i = 0;
    for (BiomeType b : kElementBiomes) {
        // Six columns centred on the card: -360, -216, -72, 72, 216 and 360.
        const float x = -360.f + 144.f * static_cast<float>(i++);
        ui::Image& icon = picture(strip.gameObject(), enumName(b), "", {0.5f, 1.f}, {x, -10.f}, {100.f, 100.f});
        icon.sprite = tree.icons.getIconFrom(b);
        uikit::text(strip.gameObject(), enumName(b) + " amount", std::to_string(profile ? profile->getEssence(b) : 0), 44,
                    {0.5f, 1.f}, {x, -120.f}, {140.f, 60.f}, uikit::kInk, true);
    }
    // The tree gets the strip as one object, so icons and amounts hide together.
    tree.essenceCountLayout = &strip.gameObject();
    return c;
}

BiomeSelect& buildBiomeSelect(GameObject& parent, GameObject& root, PaddleSelection& selection, BiomePath& path, SkillTree& tree) {
    ui::Image& card = uikit::panel(parent, "Biome select", {0.5f, 1.f}, {0.f, kLowerTop}, {980.f, 870.f}, uikit::PanelStyle::Parchment);
    GameObject& c = card.gameObject();
    cardTitle(c, "Choose a biome");
    auto& select = c.addComponent<BiomeSelect>();
    select.paddleSelection = &selection;
    select.basicFrameSprite = eng::Sprite::load("skilltree/ring");
    select.decorFrameSprite = eng::Sprite::load("skilltree/ring_decor");
    int i = 0;
    for (BiomeType b : kElementBiomes) {
        // A grid of three columns: the fifth biome (i = 4) lands at x = 0, y = -590.
        const Vector2 at{-310.f + 310.f * static_cast<float>(i % 3), -290.f - 300.f * static_cast<float>(i / 3)};
        ++i;
        ui::Button& button = centred(pictureButton(c, enumName(b), slotArt(b), {0.5f, 1.f}, at, {200.f, 200.f}), at);
        picture(button.gameObject(), "Frame", "skilltree/ring", {0.5f, 0.5f}, {0.f, 0.f}, {228.f, 228.f});
        uikit::text(button.gameObject(), "Name", enumName(b), 44, {0.5f, 0.f}, {0.f, -66.f}, {260.f, 60.f}, uikit::kInk, true);
        select.buttons[static_cast<size_t>(b)] = &button;
        // The badge that says the biome can still be taken; tapping it asks as the button does.
        ui::Button& plus = menukit::button(button.gameObject(), "Branch", "+", uikit::ButtonStyle::Green, {1.f, 1.f},
                                           {10.f, 10.f}, {80.f, 80.f});
        auto& branch = plus.gameObject().addComponent<Branch>();
        branch.biome = b;
        eng::Ref<BiomeSelect> selectRef(select);
        // Captures a Ref and not the reference, so a tap after the selection is gone does nothing.
        branch.onTap = [selectRef](BiomeType biome) {
            if (BiomeSelect* s = selectRef.get()) s->biomeTapped(biome);
        };
        tree.branches.emplace_back(branch);
    }
    // Points down at the grid's first cell, so it fits only while the fire biome comes first in
    // kElementBiomes.
    path.arrows[static_cast<size_t>(BiomePath::ArrowState::fireBiome)] =
        &arrow(c, "FireBiomeArrow", {0.5f, 1.f}, {-325.f, -150.f}, 0.f);

    // The question before a biome is applied.
    ui::Image& ask = modal(root, "Biome confirmation", {900.f, 620.f});
    GameObject& a = ask.gameObject();
    cardTitle(a, "Apply this biome?");
    ui::Text& label = cardText(a, "Confirmation", "", -150.f, 170.f, 44);
    auto& confirmation = label.gameObject().addComponent<BiomeConfirmation>();
    uikit::text(label.gameObject(), "Last", "After this, new biomes need a new skill set.", 34, {0.5f, 0.f}, {0.f, -60.f},
                {760.f, 56.f}, Color{0.55f, 0.2f, 0.1f, 1.f});
    eng::Ref<BiomeSelect> selectRef(select);
    menukit::button(a, "Apply", "Apply", uikit::ButtonStyle::Green, {0.5f, 0.f}, {170.f, 70.f}, {300.f, 130.f}, [selectRef] {
        if (BiomeSelect* s = selectRef.get()) s->confirmPending();
    });
    ui::Button& cancel =
        menukit::button(a, "Cancel", "Cancel", uikit::ButtonStyle::Grey, {0.5f, 0.f}, {-170.f, 70.f}, {300.f, 130.f}, [selectRef] {
            if (BiomeSelect* s = selectRef.get()) s->cancelPending();
        });
    GameObject& veil = ask.gameObject().transform().parent()->gameObject();
    // The back key presses Cancel, so it goes through cancelPending like a tap does.
    BackKey::pressing(veil, cancel);
    // Hidden until a biome is tapped (the selection itself starts only when first shown).
    veil.setActive(false);
    select.confirmationPanel = &veil;
    select.confirmation = &confirmation;
    return select;
}

SkillBars& buildSkillBars(GameObject& parent, PaddleSelection& selection, BiomePath& path) {
    ui::RectTransform& panel = uikit::rect(parent, "ThreeSkills", {0.5f, 1.f}, {0.f, kLowerTop}, {1000.f, 890.f});
    GameObject& p = panel.gameObject();
    auto& bars = p.addComponent<SkillBars>();
    bars.heading = &uikit::text(p, "Heading", "", 56, {0.5f, 1.f}, {0.f, 0.f}, {900.f, 80.f}, uikit::kGold, true);
    // Pointers to the three named fields, so the loop can fill them by index.
    eng::Ref<SkillBar>* slots[] = {&bars.skill1, &bars.skill2, &bars.skill3};
    for (int i = 0; i < 3; ++i) {
        // The bars start at -85, -357 and -629, 12 units apart; the last ends at -889, inside the
        // panel's 890.
        ui::Image& plate = uikit::image(p, "Skill bar " + std::to_string(i + 1), "skilltree/bar", {0.5f, 1.f},
                                        {0.f, -85.f - 272.f * static_cast<float>(i)}, {1000.f, 260.f});
        plate.setSliced(48.f);
        GameObject& g = plate.gameObject();
        auto& bar = g.addComponent<SkillBar>();
        bar.paddleSelection = &selection;
        bar.button = &g.addComponent<ui::Button>();
        bar.skillIcon = &picture(g, "Icon", "", {0.f, 1.f}, {30.f, -45.f}, {160.f, 160.f});
        // Overlaps the icon's lower right corner, so it has to be made after the icon.
        bar.isActive = &picture(g, "Active", "skilltree/active_badge", {0.f, 1.f}, {142.f, -150.f}, {64.f, 64.f});
        // Ends at 755, just before the price and state corner, which begins at 765.
        bar.skillName = &uikit::text(g, "Name", "", 46, {0.f, 1.f}, {215.f, -24.f}, {540.f, 62.f}, uikit::kGold, true,
                                     ui::TextAnchor::MiddleLeft);
        bar.skillName->bestFit = true;
        ui::Text& desc = uikit::text(g, "Description", "", 33, {0.f, 1.f}, {215.f, -88.f}, {525.f, 156.f}, uikit::kCream, false,
                                     ui::TextAnchor::UpperLeft);
        desc.bestFit = true;
        desc.minFontSize = 26;
        bar.skillDescription = &desc;

        auto& tag = g.addComponent<SkillBarToggle>();
        // The cost icon and price take up the same corner as the state text (235 to 25 units from
        // the right edge), so only one of the two can be shown legibly at a time.
        tag.cost = &picture(g, "Cost", "", {1.f, 1.f}, {-165.f, -66.f}, {70.f, 70.f});
        tag.costText = &uikit::text(g, "Price", "", 56, {1.f, 1.f}, {-30.f, -62.f}, {120.f, 76.f}, uikit::kCream, true,
                                    ui::TextAnchor::MiddleLeft);
        tag.stateText = &uikit::text(g, "State", "", 44, {1.f, 1.f}, {-25.f, -62.f}, {210.f, 76.f}, uikit::kCream, true);
        bar.skillBarToggle = &tag;
        ui::Image& check = picture(g, "Checkmark", "ui/checkmark", {1.f, 1.f}, {-175.f, -150.f}, {72.f, 72.f});
        bar.Checkmark = &check.gameObject();
        bar.explainButton = &menukit::button(g, "Explain", "i", uikit::ButtonStyle::Round, {1.f, 0.f}, {-70.f, 22.f}, {96.f, 96.f});
        *slots[i] = &bar;
    }
    // Points down at the price corner of the first bar.
    path.arrows[static_cast<size_t>(BiomePath::ArrowState::fireblast)] = &arrow(p, "fireBlastArrow", {1.f, 1.f}, {-120.f, -30.f}, 0.f);
    return bars;
}

}  // namespace tw::scenes::skilltree
