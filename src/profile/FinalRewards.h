// The rewards part of the win panel. As soon as the panel shows it pays the level's rewards into
// the profile (RewardsPayout: coins, essence, bests) and then counts the result up on screen:
// time, then score (from the time figure), then coins, with a short fly-over from one counter
// to the next. A tap on the panel jumps to the end; leaving early loses nothing, since all is
// paid in the first frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "profile/EssenceIcons.h"
#include "profile/RewardsPayout.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace eng {
class Animator;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

class FinalRewards : public eng::Behaviour {
public:
    // ---- Scene settings
    // The match's figures when the panel shows (the match controller), none outside a won match.
    std::function<std::optional<MatchResults>()> matchResults;
    // Pays the match's rewards through the match, which pays once whoever asks first (it also pays
    // when the match is left before this panel shows); null when nothing can be paid. Without it
    // the panel pays the profile itself.
    std::function<const RewardsPayout*()> settle;
    // The match's way to the level select: the continue button's action after the biome's last level.
    std::function<void()> quitToLevelSelect;
    eng::Ref<eng::ui::Text> scoreCount, timeCount, coinsCount;
    // The "Best: ..." lines; hidden while there is no earlier best.
    eng::Ref<eng::ui::Text> highScore, bestTime;
    // Where one essence badge per element goes; the badge has a text and an image.
    eng::Ref<eng::GameObject> essenceCountLayout;
    // The essence heading with the badges, hidden when the win brings no essence (may be absent).
    eng::Ref<eng::GameObject> essenceRow;
    eng::Template badgeTemplate;
    std::optional<EssenceIcons> icons;
    eng::Ref<eng::ui::Button> continueButton, retryButton;
    // The skills button's animator; its bool "skillsAvailable" draws the eye to it.
    eng::Ref<eng::Animator> skillsButtonAnim;

    // ---- What the panel shows
    std::map<BiomeType, int32_t>* essence = nullptr;
    int32_t score = 0;
    int32_t coins = 0;
    float time = 0.f;
    int32_t scoreBonusFromTime = 0;
    // The time counter's last minutes and seconds.
    std::string ss, mm;
    // Set by a tap on the panel: the counters jump to their final values.
    bool finishNow = false;
    // The counters have reached their final values (the panel then rests).
    bool countsDone() const { return countsDone_; }

    void onEnable() override;
    // Bound to a tap anywhere on the panel.
    void OnPanelClicked() { finishNow = true; }

    // The counter texts: "1:15.50".
    static std::string timeText(float seconds, std::string* mm = nullptr, std::string* ss = nullptr);

private:
    bool countsDone_ = false;
    eng::Routine countUp();
    eng::Routine numberCountUp(eng::Ref<eng::ui::Text> label, int32_t start, int32_t end, float duration);
    eng::Routine timeCountUp(eng::Ref<eng::ui::Text> label, float end, float duration);
    // A copy of from's text flies into to; then to shows shown and flashes.
    eng::Routine flyOver(eng::Ref<eng::ui::Text> from, eng::Ref<eng::ui::Text> to, int32_t shown, bool shrink);
    void addBadge(BiomeType element, int32_t amount);
    // A best line shows its text, or is hidden when there is none.
    static void showBest(const eng::Ref<eng::ui::Text>& label, const std::string& text);

    // What this panel paid when it first showed. A panel shown again (its canvas switched off and
    // on) shows the same figures and pays nothing more.
    std::optional<RewardsPayout> paid_;
};

}  // namespace tw
