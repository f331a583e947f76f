/*
 * Builds styled widgets by creating child objects, adding the engine's UI components to them and
 * setting skin, colour and layout. rect() and fill() place a bare element, image() and text() give
 * it something to draw, and the larger builders combine these. Nothing is kept between calls: a
 * builder returns a reference to a component on the object it made, so a screen can adjust the
 * widget afterwards. The one piece of per-frame code is the small behaviour that
 * greyWhenDisabled() attaches, which follows whether its button can be used.
 */
#include "shell/UiKit.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/FramePacer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace tw::uikit {

using namespace eng::ui;
using eng::Color;
using eng::GameObject;
using eng::Sprite;

namespace {
// Slice borders of the art, in the sprites' pixels (see assets/art/ui/make_ui.py).
struct Skin {
    const char* sprite;
    // Zero means the art is not sliced; button() tests for this before it calls setSliced().
    float border;
};

Skin buttonSkin(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Green: return {"ui/button_green", 44};
        case ButtonStyle::Blue: return {"ui/button_blue", 44};
        case ButtonStyle::Red: return {"ui/button_red", 44};
        case ButtonStyle::Wood: return {"ui/button_wood", 44};
        case ButtonStyle::Grey: return {"ui/button_grey", 44};
        case ButtonStyle::Round: return {"ui/button_round", 0};
    }
    // Reached only by a value outside the enum, which falls back to the green skin.
    return {"ui/button_green", 44};
}

Skin panelSkin(PanelStyle s) {
    switch (s) {
        case PanelStyle::Parchment: return {"ui/panel", 72};
        case PanelStyle::Dark: return {"ui/panel_dark", 56};
        case PanelStyle::Frame: return {"ui/frame", 56};
        case PanelStyle::FrameDecor: return {"ui/frame_decor", 56};
        case PanelStyle::TextBox: return {"ui/textbox", 60};
    }
    return {"ui/panel", 72};
}

GameObject& child(GameObject& parent, const std::string& name) { return eng::createObject(name, &parent); }
}  // namespace

Canvas& canvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject& g = eng::createObject(name, parent);
    auto& c = g.addComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    // Makes the canvas take input; drawing alone does not need it.
    g.addComponent<GraphicRaycaster>();
    return c;
}

RectTransform& rect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    GameObject& g = child(parent, name);
    auto& rt = g.addComponent<RectTransform>();
    // Both anchors are the same point, so the size below is the element's own size and does not
    // follow the parent's. With anchor {0.5, 1} and pos {0, -160}, the element hangs from the
    // middle of the parent's top edge, 160 units down.
    rt.setAnchors(anchor, anchor);
    // Only x is tested, so a negative x picks the anchor even when y holds a usable value.
    rt.setPivot(pivot.x < 0.f ? anchor : pivot);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return rt;
}

RectTransform& fill(GameObject& parent, const std::string& name, float inset) {
    GameObject& g = child(parent, name);
    auto& rt = g.addComponent<RectTransform>();
    rt.setAnchors({0.f, 0.f}, {1.f, 1.f});
    // With the anchors at opposite corners the size is a difference from the parent's, hence the
    // minus sign and the factor of two for both sides. An inset of 20 in a parent 500 wide gives
    // 500 - 40 = 460.
    rt.setSizeDelta({-2.f * inset, -2.f * inset});
    rt.setAnchoredPosition({0.f, 0.f});
    return rt;
}

eng::ui::Image& image(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                      Vector2 size, Color color) {
    RectTransform& rt = rect(parent, name, anchor, pos, size);
    auto& img = rt.gameObject().addComponent<eng::ui::Image>();
    // With no name the image keeps its default sprite and shows the colour; portrait() relies on
    // this to set a sprite of its own afterwards.
    if (!sprite.empty()) img.sprite = Sprite::load(sprite);
    img.color = color;
    return img;
}

eng::ui::Image& panel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, PanelStyle style) {
    const Skin s = panelSkin(style);
    eng::ui::Image& img = image(parent, name, s.sprite, anchor, pos, size);
    img.setSliced(s.border);
    return img;
}

Text& text(GameObject& parent, const std::string& name, const std::string& s, int fontSize, Vector2 anchor, Vector2 pos,
           Vector2 size, Color color, bool bold, TextAnchor align) {
    RectTransform& rt = rect(parent, name, anchor, pos, size);
    auto& t = rt.gameObject().addComponent<Text>();
    t.setText(s);
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    // Both conditions must hold: bold text at 55 gets no shadow, and neither does plain text at
    // 96. The size is judged here once, so changing fontSize on the returned text does not add or
    // remove the shadow.
    if (bold && fontSize >= 56) {
        auto& sh = rt.gameObject().addComponent<Shadow>();
        sh.effectColor = Color{0.f, 0.f, 0.f, 0.45f};
        sh.effectDistance = {3.f, -5.f};
    }
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& label, ButtonStyle style, Vector2 anchor,
               Vector2 pos, Vector2 size, std::function<void()> onClick) {
    const Skin s = buttonSkin(style);
    eng::ui::Image& img = image(parent, name, s.sprite, anchor, pos, size);
    // Buttons under 120 units high shrink their slice borders in proportion, so the corners do not
    // crowd out the middle: a height of 60 gives a scale of 0.5, and 150 is held at 1. The round
    // skin has no border and is drawn whole.
    if (s.border > 0.f) img.setSliced(s.border, std::min(1.f, size.y / 120.f));
    auto& b = img.gameObject().addComponent<Button>();
    if (!label.empty()) {
        RectTransform& lr = fill(img.gameObject(), "Text", 0.f);
        // Replaces the size and position fill() has just set: the label is 40 narrower and 30
        // lower in height than the button, and is raised by 6 units.
        lr.setSizeDelta({-40.f, -30.f});
        lr.setAnchoredPosition({0.f, 6.f});
        auto& t = lr.gameObject().addComponent<Text>();
        t.setText(label);
        // A button 100 high starts at size 40; from 160 upwards the limit of 64 applies. bestFit
        // then lets a long label shrink, down to 20.
        t.fontSize = static_cast<int>(std::min(size.y * 0.4f, 64.f));
        t.bold = true;
        t.color = kCream;
        t.bestFit = true;
        t.minFontSize = 20;
        auto& sh = lr.gameObject().addComponent<Shadow>();
        sh.effectColor = Color{0.f, 0.f, 0.f, 0.4f};
        sh.effectDistance = {2.f, -3.f};
    }
    // An empty function is not registered, so a button built without onClick has no listener until
    // the caller adds one. The callback is moved, and must not be used after this line.
    if (onClick) b.onClick.addListener(std::move(onClick));
    return b;
}

// Adds the layout to an element that already exists; its children can be created before or after,
// as none are touched here.
VerticalLayoutGroup& fitColumn(GameObject& element, float paddingTop, float paddingBottom, float spacing) {
    auto& column = element.addComponent<VerticalLayoutGroup>();
    column.childAlignment = TextAnchor::UpperCenter;
    column.paddingTop = paddingTop;
    column.paddingBottom = paddingBottom;
    column.spacing = spacing;
    column.fitContent = true;
    return column;
}

namespace {
// Fades the whole button, label and all, while it cannot be tapped: the grey skin alone looks like
// the live grey buttons beside it.
class FadeWhenDisabled : public eng::Behaviour {
public:
    // Set by greyWhenDisabled() right after the component is added; until both references are
    // filled, update() does nothing.
    eng::Ref<Button> button;
    eng::Ref<eng::ui::CanvasGroup> group;
    void update() override {
        const Button* b = button.get();
        eng::ui::CanvasGroup* g = group.get();
        if (!b || !g) return;
        const float alpha = b->isInteractable() ? 1.f : kDisabledAlpha;
        // An exact comparison works because alpha is only ever given one of the same two constants
        // here. Leaving early keeps an unchanged button from asking for a redraw on each update.
        if (g->alpha == alpha) return;
        g->alpha = alpha;
        eng::FramePacer::get().requestRedraw();
    }
};
}  // namespace

// Combines three effects: the grey sprite, a slight darkening to 0.92, and the fade of the whole
// group, which the sprite and tint alone would not give the label.
void greyWhenDisabled(Button& b) {
    // Only the sprite name is taken from the grey skin; the slice border stays as button() set it.
    b.disabledSprite = Sprite::load(buttonSkin(ButtonStyle::Grey).sprite);
    b.colors.disabled = Color{0.92f, 0.92f, 0.92f, 1.f};
    auto& fade = b.gameObject().addComponent<FadeWhenDisabled>();
    fade.button = &b;
    fade.group = &b.gameObject().addComponent<eng::ui::CanvasGroup>();
}

Toggle& toggle(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 pos,
               ToggleGroup* group) {
    RectTransform& row = rect(parent, name, anchor, pos, {520.f, 96.f});
    // The whole row is the tap target; the box and the label sit inside it.
    auto& hit = row.gameObject().addComponent<eng::ui::Image>();
    // Invisible, but still a graphic, which gives the row an area to be tapped.
    hit.color = Color::clear();
    auto& t = row.gameObject().addComponent<Toggle>();
    eng::ui::Image& box = image(row.gameObject(), "Background", "ui/toggle_box", {0.f, 0.5f}, {0.f, 0.f}, {96.f, 96.f});
    eng::ui::Image& check = image(box.gameObject(), "Checkmark", "ui/checkmark", {0.5f, 0.5f}, {4.f, 6.f}, {84.f, 84.f});
    // The mark lies over the box and must not take the tap meant for the toggle.
    check.raycastTarget = false;
    t.targetGraphic = eng::Ref<Graphic>(box);
    t.graphic = eng::Ref<Graphic>(check);
    // The label starts 24 units after the 96-wide box, and 120 + 400 ends exactly at the row's
    // width of 520. Changing one of these sizes means changing the others.
    text(row.gameObject(), "Label", label, 44, {0.f, 0.5f}, {120.f, 0.f}, {400.f, 90.f}, kInk, false, TextAnchor::MiddleLeft);
    if (group) t.setGroup(group);
    return t;
}

Slider& slider(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, float width) {
    eng::ui::Image& track = image(parent, name, "ui/slider_track", anchor, pos, {width, 56.f});
    // The border is half the track's height of 56, so the two ends meet as full caps with no
    // straight part between them vertically.
    track.setSliced(28.f);
    auto& s = track.gameObject().addComponent<Slider>();
    RectTransform& fillArea = fill(track.gameObject(), "Fill Area", 0.f);
    eng::ui::Image& f = fillArea.gameObject().addComponent<eng::ui::Image>();
    f.sprite = Sprite::load("ui/slider_fill");
    f.setSliced(28.f);
    f.raycastTarget = false;
    RectTransform& slide = fill(track.gameObject(), "Handle Slide Area", 0.f);
    // Takes 56 off the handle's path, one end cap of 28 for each side: a track 600 wide leaves 544
    // of travel.
    slide.setSizeDelta({-56.f, 0.f});
    // The centred pivot is given outright, because the default would take the anchor and hold the
    // handle by its left edge.
    RectTransform& handle = rect(slide.gameObject(), "Handle", {0.f, 0.5f}, {0.f, 0.f}, {96.f, 40.f}, {0.5f, 0.5f});
    eng::ui::Image& h = handle.gameObject().addComponent<eng::ui::Image>();
    h.sprite = Sprite::load("ui/slider_handle");
    h.preserveAspect = true;
    // The slider drives these two rectangles, so the fill image sits directly on the stretched
    // area and the handle inside its own shorter one.
    s.fillRect = eng::Ref<RectTransform>(fillArea);
    s.handleRect = eng::Ref<RectTransform>(handle);
    s.targetGraphic = eng::Ref<Graphic>(h);
    return s;
}

ScrollRect& scrollView(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size, bool horizontal) {
    RectTransform& view = rect(parent, name, anchor, pos, size);
    // A clear backing so the whole view can be dragged, not only its rows.
    auto& back = view.gameObject().addComponent<eng::ui::Image>();
    back.color = Color::clear();
    view.gameObject().addComponent<RectMask>();
    auto& sr = view.gameObject().addComponent<ScrollRect>();
    sr.horizontal = horizontal;
    sr.vertical = !horizontal;
    // Used as both anchor and pivot, so the content is pinned at its starting edge and grows away
    // from it: to the right from the left edge, or down from the top.
    const Vector2 a = horizontal ? Vector2{0.f, 0.5f} : Vector2{0.5f, 1.f};
    // The view's size is only a starting value; fitContent below lets the layout resize the
    // content to its rows.
    RectTransform& content = rect(view.gameObject(), "Content", a, {0.f, 0.f}, size, a);
    eng::ui::LayoutGroup* lg = nullptr;
    if (horizontal) {
        lg = &content.gameObject().addComponent<HorizontalLayoutGroup>();
        lg->childAlignment = TextAnchor::MiddleLeft;
    } else {
        lg = &content.gameObject().addComponent<VerticalLayoutGroup>();
        lg->childAlignment = TextAnchor::UpperCenter;
    }
    lg->spacing = 24.f;
    lg->setPadding(24.f);
    lg->fitContent = true;
    sr.content = eng::Ref<RectTransform>(content);
    return sr;
}

Sprite guideSprite(GuideEmotion e) {
    switch (e) {
        case GuideEmotion::Sad: return Sprite::load("ui/elementalist_sad");
        case GuideEmotion::Angry: return Sprite::load("ui/elementalist_angry");
        case GuideEmotion::Happy: return Sprite::load("ui/elementalist_happy");
        case GuideEmotion::Basic: return Sprite::load("ui/elementalist_basic");
        case GuideEmotion::Alarmed: return Sprite::load("ui/elementalist_alarmed");
    }
    // A value outside the enum shows the basic face.
    return Sprite::load("ui/elementalist_basic");
}

eng::ui::Image& portrait(GameObject& parent, const std::string& name, GuideEmotion e, Vector2 anchor, Vector2 pos, float height) {
    // The box is four fifths as wide as it is high, so a height of 500 gives 400. preserveAspect
    // then keeps the drawing's own proportions inside it.
    eng::ui::Image& img = image(parent, name, "", anchor, pos, {height * 0.8f, height});
    img.sprite = guideSprite(e);
    img.preserveAspect = true;
    return img;
}

}  // namespace tw::uikit
