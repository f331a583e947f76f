// Match controller: score, combo, clock and essence tally, and their read-outs. Read-out texts
// are rebuilt in reused strings, so steady play allocates nothing here.
#include "match/GameManage.h"

#include "blocks/Drop.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/FloatingPoints.h"
#include "engine/ui/UiTweens.h"
#include "profile/FinalRewards.h"


#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace tw {

using eng::Color;
using eng::GameObject;

namespace {
constexpr Color kScorePopColor{0.584f, 0.8509f, 0.5725f, 1.f};
constexpr Color kLifeLostColor{0.867f, 0.4178f, 0.4178f, 1.f};

// "0.#": at most one decimal, none when it rounds to a whole number.
void appendOneDecimal(std::string& out, float v) {
    const size_t at = out.size();
    fmt::format_to(std::back_inserter(out), "{:.1f}", v);
    if (out.size() >= at + 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
}

// The score plus an award, stopping at the ends of the score's range: a block worth a fortune must
// not wrap the score round to a large negative number.
int32_t scoreAfter(int32_t score, float award) {
    constexpr auto lo = static_cast<double>(std::numeric_limits<int32_t>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<int32_t>::max());
    if (std::isnan(award)) return score;
    // Exact in a double: both parts are far inside its 53-bit range (or infinite).
    const double sum = static_cast<double>(score) + static_cast<double>(award);
    return static_cast<int32_t>(std::clamp(sum, lo, hi));
}

void writeScoreText(eng::ui::Text& label, int value) { GameManage::setNumberText(label, "Score: ", value); }

// Reused for every read-out text built from parts.
std::string& scratch() {
    static std::string s = [] {
        std::string t;
        t.reserve(64);
        return t;
    }();
    s.clear();
    return s;
}
}  // namespace

void GameManage::setLabel(eng::ui::Text* label, std::string_view text) {
    if (label) label->setText(text);
}

void GameManage::setNumberText(eng::ui::Text& label, std::string_view prefix, int number) {
    std::string& s = scratch();
    s.append(prefix.data(), prefix.size());
    fmt::format_to(std::back_inserter(s), "{}", number);
    label.setText(s);
}

// ---------------------------------------------------------------- points

void GameManage::addPointsAt(int points, eng::Vector3 hexPosition) {
    // Single precision, in this order: a combo of 1.3 built by three steps of 0.1 is a little
    // above 1.3, so 10 points give 14.
    float award = currentCombo * static_cast<float>(points);
    award = award * levelData.pointMultiplier;
    award = award * (poisonHexPowerActive ? 2.f : 1.f);
    const int32_t before = score;
    score = scoreAfter(score, std::ceil(award));
    // What the score really grew by floats up from the block; a hit is worth 10 before the
    // combo, anything more is a broken block.
    const int64_t made = static_cast<int64_t>(score) - before;
    if (FloatingPoints* f = scene.floatingPoints.get(); f && made > 0) {
        f->show(hexPosition, static_cast<int>(made), currentCombo, points > 10);
    }
}

void GameManage::hexHit(eng::Vector3 hexPosition) { addPointsAt(10, hexPosition); }

void GameManage::hexDestroyed(int pointVal, bool countTowardDestroyed, eng::Vector3 hexPosition) {
    if (countTowardDestroyed) ++numHexesDestroyed;
    addPointsAt(pointVal, hexPosition);
    if (numHexesDestroyed >= destructibleHexes) OnWinGame();
    if (numHexesDestroyed >= destructibleHexes - 3) endGameAfterDelay();
}

// ---------------------------------------------------------------- combo

void GameManage::setCurrentCombo(float combo) {
    currentCombo = std::min(combo, maxCombo);
    rebuildComboText();
}

void GameManage::rebuildComboText() {
    eng::ui::Text* label = scene.ComboText.get();
    if (!label) return;
    std::string& s = scratch();
    s.append("Combo: ");
    appendOneDecimal(s, currentCombo);
    if (poisonHexPowerActive) s.append(" x2");
    label->setText(s);
}

void GameManage::increaseCurrentCombo() { setCurrentCombo(currentCombo + additionalComboForXHits); }

void GameManage::increaseCurrentCombo(float increase) { setCurrentCombo(currentCombo + increase); }

// ---------------------------------------------------------------- read-outs

void GameManage::updateScore() {
    if (scene.ScoreText) updateScoreText(scene.ScoreText.get(), score);
}

void GameManage::updateScoreText(eng::ui::Text* label, int value) {
    if (!label || value == lastScore) return;
    GameObject& g = label->gameObject();
    if (popText.isActive()) {
        writeScoreText(*label, value);
        popText.kill();
        label->color = Color::white();
        g.transform().setLocalScale({1.f, 1.f, 1.f});
    }
    eng::Ref<eng::ui::Text> ref(label);
    popText = eng::tween::sequence();
    popText.append(eng::tween::color(*label, kScorePopColor, 0.2f)).join(eng::tween::scale(g, 1.25f, 0.2f));
    popText.appendCallback([ref, value] {
        if (eng::ui::Text* l = ref.get()) writeScoreText(*l, value);
    });
    popText.append(eng::tween::color(*label, Color::white(), 0.01f)).join(eng::tween::scale(g, 1.f, 0.01f));
    lastScore = value;
}

void GameManage::updateLifeText(eng::ui::Text* label, int value) {
    if (!label) return;
    GameObject& g = label->gameObject();
    eng::Ref<eng::ui::Text> ref(label);
    eng::Sequence s = eng::tween::sequence();
    s.append(eng::tween::color(*label, kLifeLostColor, 0.2f)).join(eng::tween::scale(g, 1.5f, 0.4f));
    s.appendCallback([ref, value, self = eng::Ref<GameManage>(this)] {
        if (eng::ui::Text* l = ref.get()) setNumberText(*l, "x", value);
        if (GameManage* g = self.get()) g->showLivesHeart(value);
    });
    s.append(eng::tween::color(*label, Color::white(), 0.01f))
        .join(eng::tween::scale(g, 1.f, 0.01f))
        .join(eng::tween::punchRotation(g, 30.f, 0.3f, 10.f, 1.f));
    // On real time: the last life's pop plays out under the lose panel, which stops the game,
    // so the read-out there says 0 rather than staying on the life before.
    s.setUnscaled(true);
}

void GameManage::showLivesHeart(int value) {
    eng::ui::Image* heart = scene.LivesHeart.get();
    if (!heart) return;
    const eng::Sprite& s = value > 0 ? scene.heartFull : scene.heartEmpty;
    if (s) heart->sprite = s;
}

void GameManage::updateTime(bool real) {
    const float t = timeUsed;
    if (!real) {
        if (t - lastTimeUpdate < 0.04f) return;
        lastTimeUpdate = t;
        mmF = std::floor(std::fmod(std::floor(t / 60.f), 60.f));
        ssI = std::floor(std::fmod(t, 60.f));
        hunI = std::trunc((t - std::trunc(t)) * 100.f);
        sb.clear();
        fmt::format_to(std::back_inserter(sb), "{}:{}{}.{}{}", static_cast<int>(mmF), ssI < 10.f ? "0" : "",
                       static_cast<int>(ssI), hunI < 10.f ? "0" : "", static_cast<int>(hunI));
        setLabel(scene.TimeText.get(), sb);
        return;
    }
    // The final text is the win panel's: rounded to the hundredths before minutes and seconds are
    // split, so a win at 59.996 s reads 1:00.00 rather than 0:60.00.
    sb = FinalRewards::timeText(t, &mm, &ss);
    setLabel(scene.TimeText.get(), sb);
}

// ---------------------------------------------------------------- essence

void GameManage::CollectedEssence(BiomeType type, int amount) {
    essenceCollected[type] += amount;
    essenceCollectedCount += amount;
    if (eng::ui::Text* l = scene.EssenceText.get()) setNumberText(*l, "Essence: ", essenceCollectedCount);
}

void GameManage::EssenceLaunched(GameObject& essence) { essenceInstances.emplace_back(&essence); }

void GameManage::EssenceRemoved(GameObject& essence) {
    std::erase_if(essenceInstances, [&](const eng::Ref<GameObject>& r) { return r.get() == &essence || !r; });
    if (collectingEssence && essenceInstances.empty()) collectingEssence = false;
}

void GameManage::collectLeftoverEssence() {
    std::erase_if(essenceInstances, [](const eng::Ref<GameObject>& r) { return !r; });
    GameObject* paddle = scene.paddles.empty() ? nullptr : scene.paddles[0].get();
    if (paddle) {
        const eng::Vector2 target = paddle->transform().position().xy();
        for (auto& e : essenceInstances) {
            GameObject* drop = e.get();
            if (!drop) continue;
            if (auto* rb = drop->getComponent<eng::Rigidbody2D>()) {
                // Not normalised: drops farther away are pulled harder.
                rb->addForce(target - drop->transform().position().xy());
            }
            if (auto* d = drop->getComponent<Drop>()) d->SetFloating(false);
        }
    }
    if (essenceInstances.empty()) collectingEssence = false;
}

}  // namespace tw
