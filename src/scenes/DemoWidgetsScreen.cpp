// The developer screen "DemoWidgets": every widget of the UI kit in the game's look, a few
// running tweens (a pulsing button, a score pop with a punch, a spinning portrait, the guide changing
// expression), and a list to hear each synthesised effect and music piece. It also shows the
// touches of the current frame, which is handy when checking input by hand.
#include "scenes/Screens.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"
#include "shell/UiKit.h"
#include "shell/sound/GameSounds.h"

#include <fmt/format.h>

#include <string>

namespace tw::scenes {

namespace {
using eng::Color;
using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;

// There is no default case, so a compiler can warn when a phase is added without a name here. The
// final return covers values outside the enumeration.
const char* phaseName(eng::TouchPhase p) {
    switch (p) {
        case eng::TouchPhase::Began: return "Began";
        case eng::TouchPhase::Moved: return "Moved";
        case eng::TouchPhase::Stationary: return "Stationary";
        case eng::TouchPhase::Ended: return "Ended";
        case eng::TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Keeps the screen's moving parts going: the read-outs, the score pop, the guide's expressions,
// and the music player (intro, then its loop scheduled to the sample).
class WidgetsDemo : public eng::Behaviour {
public:
    // The builder fills these while it creates the widgets. Each use tests the reference first, so
    // a widget that is gone or was never set is simply skipped.
    eng::Ref<ui::Text> touches, sliderValue, score, status;
    eng::Ref<ui::Slider> slider;
    eng::Ref<ui::Image> guide;
    eng::Ref<eng::AudioSource> effects, intro, loop;
    int points = 0;
    // Index into kOrder of the expression now shown. It starts at 0, Basic, which matches the
    // portrait the builder creates.
    int expression = 0;
    // The piece last started, compared by address, or null once it has been stopped by a second
    // tap.
    const SceneAudio* playing = nullptr;

    // The two coroutines run on their own timers and end themselves when their widget is gone.
    void start() override {
        startCoroutine(popScore());
        startCoroutine(changeExpression());
    }

    // Rebuilds both read-outs each frame. Each touch gets a line such as "#0 Began (540, 960) on
    // UI", with coordinates rounded to whole numbers.
    void update() override {
        if (ui::Text* t = touches.get()) {
            std::string s;
            for (const eng::Touch& touch : eng::Input::get().touches()) {
                s += fmt::format("#{} {} ({:.0f}, {:.0f}){}\n", touch.fingerId, phaseName(touch.phase), touch.position.x,
                                 touch.position.y, touch.overUI ? " on UI" : "");
            }
            t->setText(s.empty() ? "No touches" : s);
        }
        if (ui::Text* v = sliderValue.get(); v && slider) v->setText(fmt::format("{:.2f}", slider->value()));
    }

    // The clip must not be null, since its name is read for the status line. The status changes
    // even when there is no source to play on.
    void playEffect(const eng::ClipRef& clip) {
        if (eng::AudioSource* src = effects.get()) src->playOneShot(clip);
        if (ui::Text* s = status.get()) s->setText("Effect: " + clip->name());
    }

    // Starts a piece, or stops it when it is the one already chosen. Both sources are silenced
    // before that choice, so switching pieces never leaves the old intro or its scheduled loop
    // running under the new one.
    void playPiece(const SceneAudio& piece) {
        eng::AudioSource* a = intro.get();
        eng::AudioSource* b = loop.get();
        if (!a || !b) return;
        a->stop();
        b->stop();
        if (playing == &piece) {
            playing = nullptr;
            if (ui::Text* s = status.get()) s->setText("Music stopped");
            return;
        }
        playing = &piece;
        a->setClip(piece.intro());
        a->setLoop(false);
        a->play();
        b->setClip(piece.loop());
        b->setLoop(true);
        // The loop is timed from the end of the intro, so the intro must have been started first.
        // It also needs a source of its own, because it is queued while the intro still plays.
        b->playScheduled(a->scheduledEndTime());
        if (ui::Text* s = status.get()) {
            s->setText(fmt::format("Music: {} ({:.1f} s intro, {:.1f} s loop)", piece.name(), piece.intro()->length(),
                                   piece.loop()->length()));
        }
    }

private:
    // Adds 120 points every 1.6 seconds. The text turns green and grows for 0.2 seconds, the new
    // number appears, then colour and scale snap back in 0.01 seconds while a 0.15 second punch
    // runs. That is 0.35 seconds in all, so one pop is over before the next begins.
    eng::Routine popScore() {
        for (;;) {
            co_await eng::WaitForSeconds{1.6f};
            ui::Text* t = score.get();
            if (!t) co_return;
            points += 120;
            const Color green{0.584f, 0.8509f, 0.5725f, 1.f};
            // The callback runs 0.2 seconds later, when the text may be gone, so it holds a
            // checked reference. The value is copied too, which ties the number shown to this pop
            // rather than to whatever points holds by then.
            eng::Ref<ui::Text> label(t);
            const int value = points;
            eng::Sequence s = eng::tween::sequence();
            s.append(eng::tween::color(*t, green, 0.2f))
                .join(eng::tween::scale(t->gameObject(), 1.25f, 0.2f))
                .appendCallback([label, value] {
                    if (ui::Text* l = label.get()) l->setText(fmt::format("Score: {}", value));
                })
                .append(eng::tween::color(*t, uikit::kInk, 0.01f))
                .join(eng::tween::scale(t->gameObject(), 1.f, 0.01f))
                .join(eng::tween::punchPosition(t->gameObject(), {0.f, 30.f, 0.f}, 0.15f, 10.f, 1.f));
        }
    }

    // Every two seconds or so the guide fades out, changes sprite while invisible, and fades back
    // in. The first change goes from Basic to Happy, and after Angry the index wraps from 4 to 0.
    eng::Routine changeExpression() {
        static constexpr uikit::GuideEmotion kOrder[] = {uikit::GuideEmotion::Basic, uikit::GuideEmotion::Happy,
                                                         uikit::GuideEmotion::Alarmed, uikit::GuideEmotion::Sad,
                                                         uikit::GuideEmotion::Angry};
        for (;;) {
            co_await eng::WaitForSeconds{2.f};
            ui::Image* g = guide.get();
            if (!g) co_return;
            eng::Tween out = eng::tween::fade(*g, 0.f, 0.2f);
            co_await out.waitForCompletion();
            // Looked up again because the image may have been destroyed while the coroutine waited
            // for the fade.
            g = guide.get();
            if (!g) co_return;
            // The 5 is the length of kOrder and has to change with it.
            expression = (expression + 1) % 5;
            g->sprite = uikit::guideSprite(kOrder[expression]);
            // Not awaited: the fade takes 0.2 seconds and finishes well inside the next two-second
            // wait.
            eng::tween::fade(*g, 1.f, 0.2f);
        }
    }
};

}  // namespace

// Builds the camera and canvas, then the widgets from top to bottom, handing the ones that change
// to the WidgetsDemo on the canvas root. Button handlers capture that component by reference, so
// it must live as long as the buttons beneath it.
void buildDemoWidgetsScreen(eng::Scene&) {
    GameObject& camObj = eng::createObject("Main Camera");
    camObj.transform().setLocalPosition({0.f, 0.f, -10.f});
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.orthographicSize = 11.14f;
    cam.backgroundColor = Color{0.13f, 0.16f, 0.24f, 1.f};

    ui::Canvas& canvas = uikit::canvas("Widgets");
    GameObject& root = canvas.gameObject();
    auto& demo = root.addComponent<WidgetsDemo>();
    // Effects have a source apart from the music, so stopping a piece does not cut off an effect.
    demo.effects = eng::Ref<eng::AudioSource>(root.addComponent<eng::AudioSource>());
    demo.intro = eng::Ref<eng::AudioSource>(root.addComponent<eng::AudioSource>());
    demo.loop = eng::Ref<eng::AudioSource>(root.addComponent<eng::AudioSource>());
    GameSounds::instance().prepareInBackground();

    // At 1.25 times 1080 by 1920 the picture measures 1350 by 2400, which leaves spare image past
    // the edges. It takes no pointer hits, so it cannot catch touches meant for widgets.
    uikit::image(root, "Backdrop", "backdrops/water", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f * 1.25f, 1920.f * 1.25f},
                 Color{1.f, 1.f, 1.f, 0.55f})
        .raycastTarget = false;
    uikit::text(root, "Title", "UI kit", 88, {0.5f, 1.f}, {0.f, -30.f}, {1000.f, 110.f}, uikit::kGold, true);

    // Buttons.
    ui::Image& card = uikit::panel(root, "Buttons", {0.5f, 1.f}, {0.f, -150.f}, {1020.f, 360.f});
    GameObject& c = card.gameObject();
    uikit::button(c, "Play", "Play", uikit::ButtonStyle::Green, {0.f, 1.f}, {50.f, -50.f}, {300.f, 120.f},
                  [&demo] { demo.playEffect(GameSounds::instance().buttonClick()); });
    uikit::button(c, "Shop", "Shop", uikit::ButtonStyle::Blue, {0.5f, 1.f}, {0.f, -50.f}, {300.f, 120.f},
                  [&demo] { demo.playEffect(GameSounds::instance().buttonClick()); });
    uikit::button(c, "Quit", "Quit", uikit::ButtonStyle::Red, {1.f, 1.f}, {-50.f, -50.f}, {300.f, 120.f},
                  [&demo] { demo.playEffect(GameSounds::instance().buttonClick()); });
    uikit::button(c, "Skills", "Skill tree", uikit::ButtonStyle::Wood, {0.f, 0.f}, {50.f, 60.f}, {360.f, 120.f});
    uikit::button(c, "Locked", "Locked", uikit::ButtonStyle::Grey, {0.5f, 0.f}, {70.f, 60.f}, {300.f, 120.f})
        .setInteractable(false);
    ui::Button& round = uikit::button(c, "Pause", "II", uikit::ButtonStyle::Round, {1.f, 0.f}, {-60.f, 40.f}, {150.f, 150.f});
    // Repeats without end, growing to 1.12 and back, so a full pulse takes 1.2 seconds.
    eng::tween::scale(round.gameObject(), 1.12f, 0.6f).setLoops(-1, eng::LoopType::Yoyo).setEase(eng::Ease::InOutSine);

    // Toggles, slider, read-outs.
    ui::Image& settings = uikit::panel(root, "Settings", {0.5f, 1.f}, {0.f, -525.f}, {1020.f, 460.f});
    GameObject& s = settings.gameObject();
    // The three difficulty toggles share this group, so choosing one clears the others. The icons
    // toggle further down is given no group and switches by itself.
    auto& group = uikit::rect(s, "Difficulty", {0.f, 1.f}, {40.f, -30.f}, {520.f, 300.f}).gameObject().addComponent<ui::ToggleGroup>();
    uikit::toggle(group.gameObject(), "Easy", "Easy", {0.f, 1.f}, {0.f, 0.f}, &group);
    uikit::toggle(group.gameObject(), "Normal", "Normal", {0.f, 1.f}, {0.f, -100.f}, &group);
    uikit::toggle(group.gameObject(), "Hard", "Hard", {0.f, 1.f}, {0.f, -200.f}, &group);
    uikit::toggle(s, "Icons", "Icons at bottom", {0.f, 0.f}, {40.f, 24.f});
    uikit::text(s, "Volume", "Volume", 44, {1.f, 1.f}, {-60.f, -40.f}, {360.f, 70.f}, uikit::kInk, true);
    ui::Slider& slider = uikit::slider(s, "Music", {1.f, 1.f}, {-60.f, -130.f}, 360.f);
    // Set before the listener is attached, so building the screen does not change the master
    // volume; only later moves of the slider do.
    slider.setValue(0.8f, false);
    slider.onValueChanged.addListener([](float v) { eng::Audio::get().setMasterVolume(v); });
    demo.slider = eng::Ref<ui::Slider>(slider);
    demo.sliderValue = eng::Ref<ui::Text>(uikit::text(s, "Value", "0.80", 40, {1.f, 1.f}, {-60.f, -195.f}, {360.f, 60.f}));
    demo.score = eng::Ref<ui::Text>(uikit::text(s, "Score", "Score: 0", 52, {1.f, 1.f}, {-60.f, -290.f}, {380.f, 90.f}, uikit::kInk, true));

    // Frames and the guide in a horizontal scroll view.
    ui::ScrollRect& gallery = uikit::scrollView(root, "Gallery", {0.5f, 1.f}, {0.f, -1000.f}, {1020.f, 260.f}, true);
    GameObject& row = gallery.content->gameObject();
    for (int i = 0; i < 6; ++i) {
        ui::Image& f = uikit::panel(row, "Frame", {0.f, 0.5f}, {}, {220.f, 220.f},
                                    i % 2 ? uikit::PanelStyle::FrameDecor : uikit::PanelStyle::Frame);
        // There are six frames but five expressions, so the last frame shows the first one again.
        // The cast relies on the emotions being numbered from 0 to 4.
        const uikit::GuideEmotion e = static_cast<uikit::GuideEmotion>(i % 5);
        ui::Image& face = uikit::portrait(f.gameObject(), "Face", e, {0.5f, 0.5f}, {0.f, 0.f}, 170.f);
        face.raycastTarget = false;
        // Only the third face spins, one turn every four seconds. Linear easing keeps the speed
        // even where one turn meets the next.
        if (i == 2) eng::tween::rotate(face.gameObject(), 360.f, 4.f).setLoops(-1).setEase(eng::Ease::Linear);
    }

    // The guide in a text box.
    ui::Image& box = uikit::panel(root, "Dialogue", {0.5f, 1.f}, {110.f, -1275.f}, {800.f, 240.f}, uikit::PanelStyle::TextBox);
    uikit::text(box.gameObject(), "Line", "Tap a sound below to hear it. Tap a piece again to stop it.", 40, {0.5f, 0.5f},
                {70.f, 0.f}, {580.f, 200.f}, Color{0.2f, 0.15f, 0.35f, 1.f});
    demo.guide = eng::Ref<ui::Image>(uikit::portrait(root, "Guide", uikit::GuideEmotion::Basic, {0.f, 1.f}, {10.f, -1225.f}, 330.f));

    // Every sound, to hear.
    ui::ScrollRect& sounds = uikit::scrollView(root, "Sounds", {0.5f, 1.f}, {0.f, -1530.f}, {1020.f, 320.f}, false);
    GameObject& list = sounds.content->gameObject();
    // Relies on the scroll view's content already having a layout group, which also places the
    // buttons; that is why they are given no offset.
    list.getComponent<ui::LayoutGroup>()->spacing = 12.f;
    for (const auto& [name, clip] : GameSounds::instance().effects()) {
        // A copy, so the handler keeps its own handle to the clip after the loop has moved on.
        const eng::ClipRef cl = clip;
        uikit::button(list, name, name, uikit::ButtonStyle::Blue, {0.5f, 1.f}, {}, {900.f, 100.f},
                      [&demo, cl] { demo.playEffect(cl); });
    }
    for (int t = 0; t < kMusicThemes; ++t) {
        // The address is what playPiece compares to spot a second tap, so each button keeps a
        // pointer to the shared piece and not a copy.
        const SceneAudio* piece = &GameSounds::instance().piece(static_cast<MusicTheme>(t));
        uikit::button(list, piece->name(), std::string("Music: ") + piece->name(), uikit::ButtonStyle::Green, {0.5f, 1.f}, {},
                      {900.f, 100.f}, [&demo, piece] { demo.playPiece(*piece); });
    }
    demo.status = eng::Ref<ui::Text>(uikit::text(root, "Status", "", 34, {0.5f, 0.f}, {0.f, 10.f}, {1000.f, 56.f}, uikit::kCream));
    demo.touches = eng::Ref<ui::Text>(uikit::text(root, "Touches", "No touches", 26, {0.f, 1.f}, {20.f, -20.f}, {330.f, 120.f},
                                                  uikit::kCream, false, ui::TextAnchor::UpperLeft));
}

}  // namespace tw::scenes
