// Match controller: the end of the match. For now a won or lost match writes a plain result line,
// logs it, and after a few seconds plays the same level again; the panels, the countdown, the
// continue and the rewards replace this with the match end.
#include "match/GameManage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/Ball.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "shell/MasterManager.h"

#include <fmt/format.h>

namespace tw {

namespace {
// Real seconds the result line stays before the level starts again.
constexpr float kResultSeconds = 3.f;
}  // namespace

void GameManage::OnWinGame() {
    updateTime(true);
    gameWon = true;
    collectingEssence = true;
    destroyAllBalls();
    if (gameEnding) return;
    gameEnding = true;
    resultLine = fmt::format("Level complete!  Score {}  Time {}", score, sb);
    eng::log::info("Match won: level {} of {}, score {}, time {}", levelData.levelId, enumName(levelData.biomeType), score, sb);
    endRoutine_ = startCoroutine(endMatch(true));
}

void GameManage::OnLoseGame() {
    updateTime(true);
    GameFailedEvent.raise();
    Pause();
    if (gameEnding) return;
    gameEnding = true;
    resultLine = fmt::format("Out of lives!  Score {}", score);
    eng::log::info("Match lost: level {} of {}, score {}", levelData.levelId, enumName(levelData.biomeType), score);
    endRoutine_ = startCoroutine(endMatch(false));
}

eng::Routine GameManage::endMatch(bool) {
    if (eng::ui::Text* l = resultLabel.get()) {
        l->setText(resultLine);
        l->gameObject().setActive(true);
    }
    if (resultPanel) resultPanel->setActive(true);
    if (pauseButton) pauseButton->setActive(false);
    co_await eng::WaitForSecondsRealtime{kResultSeconds};
    OnRetryClicked();
}

void GameManage::OnRetryClicked() {
    MasterManager* mm = MasterManager::instance();
    if (!request && mm && mm->getMessage()) {
        mm->SwitchSceneTo("Game", mm->getMessage());
    } else if (retryLevel) {
        retryLevel();
    } else {
        eng::log::info("No way to play the level again from here");
    }
}

void GameManage::endGameAfterDelay() {}
void GameManage::continueGame() {}

}  // namespace tw
