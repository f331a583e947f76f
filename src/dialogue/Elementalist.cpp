/*
 * Runs the guide as a small state machine shared between the frame update and a set of coroutines.
 * Queued lines wait until nothing is showing; update() then starts one, and say() opens the layer,
 * reveals the text and waits for a tap, which either pulls the next queued line or starts the
 * closing fade. Taps do not act directly: they set finishText or touchToContinue, and the routines
 * read and clear these flags. isShowing is set before the opening fade and cleared only after the
 * closing one, so it covers the whole conversation and marks when another may begin.
 */
#include "dialogue/Elementalist.h"

#include "dialogue/Convos.h"
#include "dialogue/Hints.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/render/FramePacer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/MasterPlayerData.h"
#include "shell/InputHelper.h"

#include <algorithm>

namespace tw {

namespace {
// Bytes of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
size_t utf8Length(unsigned char lead) {
    // Tested from the largest lead byte down: 0xC3, which starts an é, fails the first two tests
    // and gives 2, so both its bytes are revealed together.
    if (lead >= 0xf0) return 4;
    if (lead >= 0xe0) return 3;
    if (lead >= 0xc0) return 2;
    return 1;
}
}  // namespace

void Elementalist::awake() {
    if (!claimInstance()) return;
    curTouches.reserve(10);
    setBodyColor(hiddenColor);
    if (eng::ui::Image* g = girlImage.get()) currentEmotion = g->sprite;
    if (eng::ui::Button* b = ContinueButton.get()) b->gameObject().setActive(false);
}

void Elementalist::update() {
    if (isShowing) {
        const std::vector<eng::Touch>& touches = InputHelper::GetTouches();
        curTouches.assign(touches.begin(), touches.end());
        // Space and Enter stand for a tap, and are hers while she speaks (no launch under her).
        eng::Input& keys = eng::Input::get();
        const bool keyTap = keys.keyPressed(eng::Key::Space) || keys.keyPressed(eng::Key::Enter);
        keys.consumePress(eng::Key::Space);
        keys.consumePress(eng::Key::Enter);
        // Only the first touch in the list is looked at, and only in the frame it begins, so
        // holding a finger down counts as one tap.
        if (keyTap || (!curTouches.empty() && curTouches.front().phase == eng::TouchPhase::Began)) walkthroughTouches();
    } else if (!dialogs.empty()) {
        // say() sets isShowing before its first wait, so one line is taken per free layer; the
        // rest of the queue follows on taps.
        trySayNext();
    }
}

void Elementalist::walkthroughTouches() {
    // While she fades out the line is over: a tap then (the second of a double tap) must not
    // start a second close, which would bring her back at full strength and shut the next line.
    if (!isShowing || closing_) return;
    // While she fades in nothing is written yet: the tap counts as one during the reveal (the
    // text then comes at once) rather than as the go-on that would shut the line unread.
    if (opening_) {
        finishText = true;
        return;
    }
    if (!textRunning) {
        touchToContinue = true;
    } else if (runningText) {
        finishText = true;
    }
}

void Elementalist::sayEasyHappy(const std::string& text) { dialogs.emplace_back(text, emotions.happy); }

bool Elementalist::sayEasyHappyIfAvailable(HintIds hint) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    // Without a profile nothing is remembered, and the hint is queued on every call that finds a
    // guide.
    if (profile && profile->checkSeenHint(hint)) return true;
    Elementalist* guide = instance();
    if (!guide) return false;
    guide->sayEasyHappy(std::string(Hints::getHintFrom(hint)));
    // Seen as soon as it is queued, even if the player leaves before reading it.
    if (profile) profile->seenHint(hint);
    return false;
}

bool Elementalist::sayEasyHappyIfAvailable(ConvoIds convo) {
    MasterPlayerData* profile = MasterPlayerData::instance();
    if (profile && profile->checkSeenConvo(convo)) return true;
    Elementalist* guide = instance();
    if (!guide) return false;
    guide->sayEasyHappy(std::string(Convos::getHintFrom(convo)));
    if (profile) profile->seenConvo(convo);
    return false;
}

void Elementalist::trySayNext() {
    if (dialogs.empty()) return;
    ElementalistDialog next = std::move(dialogs.front());
    dialogs.pop_front();
    startCoroutine(say(std::move(next.text), next.emotion));
}

eng::Routine Elementalist::trySayNow(std::string text, eng::Sprite emotion) {
    // This may run under the caller's behaviour: hold the guide by handle across every wait.
    eng::Ref<Elementalist> self(this);
    while (self && self->isShowing) co_await eng::nextFrame();
    if (!self) co_return;
    // Started as the guide's own routine, so it belongs to her and not to the caller. It sets
    // isShowing at once, so another caller still waiting above stays there until this line has
    // closed.
    eng::Coroutine line = self->startCoroutine(self->say(std::move(text), emotion));
    co_await line;
}

eng::Routine Elementalist::say(std::string text, eng::Sprite emotion) {
    if (!(emotion == currentEmotion)) currentEmotion = emotion;
    if (!isShowing) {
        isShowing = true;
        setCanvasInput(true);
        co_await showGirlAndText();
    }
    co_await changeText(std::move(text));
    while (isShowing) {
        // Each queued line that follows runs in a further say(), while the earlier ones stay in
        // this loop until the layer closes. Clearing the flag before acting lets just one of them
        // answer a tap: in a conversation of three lines, three loops are alive at the last one.
        if (touchToContinue) {
            touchToContinue = false;
            if (dialogs.empty()) {
                startCoroutine(hideGirlAndText());
            } else {
                trySayNext();
            }
        }
        // Waiting for the tap is not running: the screen under a waiting guide can rest.
        co_await eng::WaitUntil{[this] { return touchToContinue || !isShowing; }};
    }
}

eng::Routine Elementalist::changeText(std::string text) {
    if (eng::ui::Text* t = convoText.get()) t->setText("");
    runningText = startCoroutine(gradualText(std::move(text), kLetterInterval));
    co_await runningText;
}

eng::Routine Elementalist::gradualText(std::string text, float interval) {
    textRunning = true;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = std::min(utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (eng::ui::Text* t = convoText.get()) t->append(std::string_view(text).substr(i, n));
        i += n;
        // Once a tap sets finishText the loop stops waiting and appends what is left in one go.
        // Without a tap, ten letters take at least 0.3 seconds at the 0.03 interval.
        if (!finishText) {
            eng::FramePacer::get().requestRedraw();
            co_await eng::WaitForSeconds{interval};
        }
    }
    eng::FramePacer::get().requestRedraw();
    // Cleared at the end so that a tap spent on this line does not also complete the next one.
    finishText = false;
    textRunning = false;
}

eng::Routine Elementalist::showGirlAndText() {
    opening_ = true;
    if (eng::ui::Image* g = girlImage.get()) g->setEnabled(true);
    if (eng::GameObject* box = convoBackground.get()) box->setActive(true);
    setBodyColor(hiddenColor);
    setVeilAlpha(darkOff);
    float bodyAlpha = 0.f;
    const float span = darkFinal - darkOff;
    while (true) {
        const float dt = eng::time().deltaTime();
        bodyAlpha = std::min(1.f, bodyAlpha + 2.f * dt);
        setBodyColor(shownColor.withAlpha(bodyAlpha));
        // The veil moves 2 * span per second and the body 2 per second, so both need about half a
        // second: with dt 0.02 and span 0.5, steps of 0.02 and 0.04 take 25 frames.
        setVeilAlpha(veilAlpha() + 2.f * span * dt);
        // At a steady frame rate this stops no more than half a step from darkFinal, on either
        // side.
        if (!(darkFinal - veilAlpha() > span * eng::time().deltaTime())) break;
        co_await eng::nextFrame();
    }
    setBodyColor(shownColor);
    showContinueButton();
    opening_ = false;
}

eng::Routine Elementalist::hideGirlAndText() {
    closing_ = true;
    // Input goes off as the fade begins, so the screen beneath gets touches back before she has
    // vanished.
    setCanvasInput(false);
    hideContinueButton();
    setBodyColor(shownColor);
    float bodyAlpha = 1.f;
    const float span = darkFinal - darkOff;
    while (true) {
        const float dt = eng::time().deltaTime();
        bodyAlpha = std::max(0.f, bodyAlpha - 2.f * dt);
        setBodyColor(shownColor.withAlpha(bodyAlpha));
        setVeilAlpha(veilAlpha() - 2.f * span * dt);
        if (!(veilAlpha() - darkOff > span * eng::time().deltaTime())) break;
        co_await eng::nextFrame();
    }
    setBodyColor(hiddenColor);
    setVeilAlpha(darkOff);
    if (eng::ui::Image* g = girlImage.get()) g->setEnabled(false);
    if (eng::GameObject* box = convoBackground.get()) box->setActive(false);
    if (eng::ui::Text* t = convoText.get()) t->setText("");
    // Cleared only after the reset, because this ends the say() loops and lets update() or
    // trySayNow() open the layer again.
    isShowing = false;
    closing_ = false;
    eng::log::info("guide: the layer is closed");
}

void Elementalist::hide() {
    if (eng::ui::Image* g = girlImage.get()) g->transform().setPosition({girlOffPos.x, girlOffPos.y, 0.f});
    if (eng::GameObject* box = convoBackground.get()) box->transform().setPosition({convoOffPos.x, convoOffPos.y, 0.f});
}

void Elementalist::setBodyColor(eng::Color c) {
    if (eng::ui::Image* g = girlImage.get()) g->color = c;
    if (eng::GameObject* box = convoBackground.get()) {
        if (auto* img = box->getComponent<eng::ui::Image>()) img->color = c;
    }
    if (eng::ui::Text* t = convoText.get()) t->color = t->color.withAlpha(c.a);
}

void Elementalist::setVeilAlpha(float a) {
    if (eng::ui::Image* d = dark.get()) d->color = d->color.withAlpha(std::clamp(a, 0.f, 1.f));
}

float Elementalist::veilAlpha() const {
    const eng::ui::Image* d = dark.get();
    return d ? d->color.a : darkOff;
}

void Elementalist::setCanvasInput(bool on) {
    if (eng::ui::Canvas* c = gameObject().getComponentInParent<eng::ui::Canvas>()) c->setInputEnabled(on);
}

void Elementalist::showContinueButton() {
    eng::ui::Button* b = ContinueButton.get();
    if (!b) return;
    b->gameObject().setActive(true);
    if (auto* group = b->gameObject().getComponent<eng::ui::CanvasGroup>()) {
        group->alpha = 0.f;
        eng::tween::fade(*group, 1.f, kButtonFade);
    }
}

void Elementalist::hideContinueButton() {
    eng::ui::Button* b = ContinueButton.get();
    if (!b) return;
    // Held by handle because the fade finishes after this call, when the button may be gone.
    eng::Ref<eng::GameObject> button(b->gameObject());
    if (auto* group = b->gameObject().getComponent<eng::ui::CanvasGroup>()) {
        eng::tween::fade(*group, 0.f, kButtonFade).onComplete([button] {
            if (eng::GameObject* g = button.get()) g->setActive(false);
        });
    } else {
        b->gameObject().setActive(false);
    }
}

}  // namespace tw
