/*
 * Pays a won match's rewards and plays the count-up that shows them. onEnable copies the match
 * figures into members, starts the countUp coroutine and then settles the payment in the same
 * call, so the payment does not wait for the animation. paid_ remembers the payout, and a later
 * showing reuses it. The coroutine chains timeCountUp, flyOver and numberCountUp, which share
 * finishNow as the signal to cut the counting short.
 */
#include "profile/FinalRewards.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/MasterPlayerData.h"

#include <fmt/format.h>

#include <cmath>

namespace tw {

using eng::GameObject;
namespace ui = eng::ui;

namespace {
constexpr float kCountSeconds = 1.f;
constexpr float kStepSeconds = 1.f / 60.f;
constexpr eng::Color kFlash{0.584f, 0.8509f, 0.5725f, 1.f};
}  // namespace

std::string FinalRewards::timeText(float seconds, std::string* mmOut, std::string* ssOut) {
    // As the profile's best time: rounded to the hundredths shown before it is split into minutes
    // and seconds (59.996 s reads 1:00.00), minutes modulo an hour.
    const double shown = std::round(static_cast<double>(seconds) * 100.0) / 100.0;
    // The width of five pads the seconds: 65.5 s leaves 5.5 after the minute and reads 1:05.50. At
    // 3605.5 s the minutes wrap to 0, giving 0:05.50.
    const std::string s = fmt::format("{:05.2f}", std::fmod(shown, 60.0));
    const std::string m = fmt::format("{}", static_cast<int>(std::fmod(std::floor(shown / 60.0), 60.0)));
    if (mmOut) *mmOut = m;
    if (ssOut) *ssOut = s;
    return m + ":" + s;
}

void FinalRewards::onEnable() {
    std::optional<MatchResults> m = matchResults ? matchResults() : std::nullopt;
    if (!m) return;
    MasterPlayerData* profile = MasterPlayerData::instance();
    // Shown again below once there are badges to show.
    if (eng::GameObject* row = essenceRow.get()) row->setActive(false);

    score = m->score;
    essence = m->essence;
    time = m->time;
    if (retryButton) retryButton->gameObject().setActive(false);
    if (timeCount) timeCount->setText("0:00.00");
    if (scoreCount) scoreCount->setText("0");
    showBest(bestTime, "");
    showBest(highScore, "");
    scoreBonusFromTime = RewardsPayout::timeFigure(time);
    coins = RewardsPayout::coinsFor(score);
    // countUp reads time, score, coins and scoreBonusFromTime from the members, so they must be
    // set before it starts. It also runs when nothing can be paid below.
    startCoroutine(countUp());

    if (!profile) {
        eng::log::warning("Win panel without a profile: nothing is paid");
        return;
    }
    const bool first = !paid_;
    if (first && settle) {
        const RewardsPayout* p = settle();
        // paid_ stays empty on this path, so the next showing asks settle again.
        if (!p) {
            eng::log::warning("Win panel: the match paid nothing");
            return;
        }
        paid_ = *p;
    } else if (first) {
        paid_ = RewardsPayout::settle(*profile, *m);
    } else {
        eng::log::info("Win panel shown again: its rewards were paid when it first showed");
    }
    const RewardsPayout& paid = *paid_;
    showBest(bestTime, paid.bestTimeLabel);
    showBest(highScore, paid.highScoreLabel);
    if (paid.showRetry && retryButton) retryButton->gameObject().setActive(true);
    // The badges of the first showing are still in the layout.
    if (first) {
        for (const auto& [element, amount] : paid.badges) addBadge(element, amount);
    }
    if (eng::GameObject* row = essenceRow.get()) row->setActive(!paid.badges.empty());

    if (paid.continueToLevelSelect && continueButton) {
        // Clearing first drops the button's former action and keeps repeated showings from
        // stacking listeners. The listener holds its own copy of quitToLevelSelect, so it does not
        // reach back into the panel.
        continueButton->onClick.removeAllListeners();
        continueButton->onClick.addListener([quit = quitToLevelSelect] {
            if (quit) quit();
        });
    }
    eng::time().setTimeScale(1.f);
    if (eng::Animator* a = skillsButtonAnim.get()) a->setBool("skillsAvailable", paid.skillsAvailable);
    eng::log::info("{}", paid.skillsAvailable ? "setting true" : "setting false");
}

void FinalRewards::showBest(const eng::Ref<ui::Text>& label, const std::string& text) {
    ui::Text* t = label.get();
    if (!t) return;
    t->setText(text);
    // No earlier best: the line goes, and the panel closes up over it.
    t->gameObject().setActive(!text.empty());
}

void FinalRewards::addBadge(BiomeType element, int32_t amount) {
    GameObject* badge = eng::instantiate(badgeTemplate, essenceCountLayout.get());
    if (!badge) return;
    if (auto* t = badge->getComponentInChildren<ui::Text>(true)) t->setText(std::to_string(amount));
    if (icons) {
        if (auto* img = badge->getComponentInChildren<ui::Image>(true)) img->sprite = icons->getIconFrom(element);
    }
}

// ---------------------------------------------------------------- counting

eng::Routine FinalRewards::countUp() {
    countsDone_ = false;
    co_await timeCountUp(timeCount, time, kCountSeconds);
    // A tap skips a fly-over that has not begun; one already in flight plays out. The number count
    // is awaited either way, because with finishNow set it writes its end value at once and
    // returns.
    if (!finishNow) co_await flyOver(timeCount, scoreCount, scoreBonusFromTime, false);
    co_await numberCountUp(scoreCount, scoreBonusFromTime, score, kCountSeconds);
    if (!finishNow) co_await flyOver(scoreCount, coinsCount, coins, true);
    // The second fly-over has already written the coins if it ran; this covers the case where it
    // was skipped.
    if (coinsCount) coinsCount->setText(std::to_string(coins));
    countsDone_ = true;
}

eng::Routine FinalRewards::numberCountUp(eng::Ref<ui::Text> label, int32_t start, int32_t end, float duration) {
    if (label) label->setText(std::to_string(start));
    const float perSecond = static_cast<float>(end - start) / duration;
    float running = static_cast<float>(start);
    while (true) {
        // The test also ends the count at once when start is at or above end, so the label then
        // goes straight to end.
        if (!(running < static_cast<float>(end)) || finishNow) {
            if (label) label->setText(std::to_string(end));
            co_return;
        }
        // One step is a sixtieth of the per-second rate: from 300 to 1500 in 1 s, each step adds
        // 20, and the end is reached after 60 steps.
        running += perSecond / 60.f;
        if (label) label->setText(std::to_string(static_cast<int64_t>(running)));
        co_await eng::WaitForSeconds{kStepSeconds};
    }
}

eng::Routine FinalRewards::timeCountUp(eng::Ref<ui::Text> label, float end, float duration) {
    if (label) label->setText("0");
    const float perSecond = end / duration;
    float running = 0.f;
    while (true) {
        if (!(running < end) || finishNow) {
            // The final text is made from end itself, not from running, which may have stepped
            // past it. mm and ss are left holding the final figures.
            if (label) label->setText(timeText(end, &mm, &ss));
            co_return;
        }
        running += perSecond / 60.f;
        if (label) label->setText(timeText(running, &mm, &ss));
        co_await eng::WaitForSeconds{kStepSeconds};
    }
}

eng::Routine FinalRewards::flyOver(eng::Ref<ui::Text> from, eng::Ref<ui::Text> to, int32_t shown, bool shrink) {
    ui::Text* src = from.get();
    ui::Text* dst = to.get();
    // With either label absent the fly-over is skipped and the target gets no text here; countUp's
    // next step writes it.
    if (!src || !dst) co_return;
    // A copy of the counter, starting where the counter is, handed over to the target counter.
    GameObject& copy = eng::createObject("FlyOver", &src->gameObject());
    auto& rt = copy.addComponent<ui::RectTransform>();
    rt.setSize(src->rectTransform().size());
    rt.setAnchoredPosition({0.f, 0.f});
    auto& t = copy.addComponent<ui::Text>();
    t.setText(src->text());
    t.fontSize = src->fontSize;
    t.bold = src->bold;
    t.color = src->color;
    t.alignment = src->alignment;
    // The copy keeps its place on screen under its new parent, so the tween to anchored position
    // zero carries it from one counter to the other.
    copy.transform().setParent(&dst->transform(), true);
    const eng::Ref<GameObject> copyRef(&copy);
    eng::Sequence fly = eng::tween::sequence();
    fly.append(eng::tween::anchorPos(rt, {0.f, 0.f}, 0.2f));
    if (shrink) fly.join(eng::tween::scale(copy, {0.f, 0.f, 0.f}, 0.2f));
    co_await fly.waitForCompletion();
    // The target is looked up again because it may have been destroyed during the wait; the same
    // goes for the copy, held through copyRef. dst must not be used past this point.
    ui::Text* target = to.get();
    if (GameObject* c = copyRef.get()) eng::destroy(c);
    if (!target) co_return;
    target->setText(std::to_string(shown));
    // The target's own colour is taken before the flash changes it, so the last tween can restore
    // it. The punch and the flash share 1 s and the return takes 0.5 s, so this wait lasts 1.5 s.
    const eng::Color own = target->color;
    eng::Sequence flash = eng::tween::sequence();
    flash.append(eng::tween::punchPosition(target->gameObject(), {0.f, -30.f, 0.f}, 1.f, 3.f, 1.f));
    flash.join(eng::tween::color(*target, kFlash, 1.f));
    flash.append(eng::tween::color(*target, own, 0.5f));
    co_await flash.waitForCompletion();
}

}  // namespace tw
