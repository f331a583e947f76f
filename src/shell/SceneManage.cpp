#include "shell/SceneManage.h"

#include "shell/MasterManager.h"

namespace tw {

namespace {
void switchTo(const char* scene) {
    if (MasterManager* m = MasterManager::instance()) m->SwitchSceneTo(scene);
}
void back() {
    if (MasterManager* m = MasterManager::instance()) m->Back();
}
// Back, except to a match: Back hands over no bag and a match cannot be built without one, so
// a screen reached from a match goes to `instead`.
void backUnlessToAMatch(const char* instead) {
    MasterManager* m = MasterManager::instance();
    if (!m) return;
    if (m->previousScene == "Game") {
        m->SwitchSceneTo(instead);
    } else {
        m->Back();
    }
}
}  // namespace

void SceneManageMainMenu::OnPlayClicked() { switchTo("LevelSelect"); }
void SceneManageMainMenu::OnShopClicked() { switchTo("Shop"); }
void SceneManageMainMenu::OnSkillTreeClicked() { switchTo("SkillTree"); }
void SceneManageMainMenu::OnSettingsClicked() { switchTo("Settings"); }
void SceneManageMainMenu::OnHintsClicked() { switchTo("Hints"); }
void SceneManageMainMenu::OnLoadDataClicked() {
    if (loadData) loadData();
}

void SceneManageGame::OnMainMenuClicked() { switchTo("MainMenu"); }

void SceneManageLevelSelect::OnBackButtonClicked() { backUnlessToAMatch("MainMenu"); }
void SceneManageLevelSelect::OnMainMenuClicked() { switchTo("MainMenu"); }

void SceneManageSkillTree::OnMainMenuClicked() { switchTo("MainMenu"); }

void SceneManageSkillTree::OnBackClicked() { backUnlessToAMatch("LevelSelect"); }

void SceneManageSkillTree::OnContinueClicked() {
    MasterManager* m = MasterManager::instance();
    if (!m) return;
    // A request now would be dropped, and the key must stay for the press that counts.
    if (m->isLoading) return;
    MessageBag bag = m->getMessage();
    if (!bag || !bag->TryGetValue<int>(BagKeys::levelId) || !bag->TryGetValue<BiomeType>(BagKeys::biome) ||
        !bag->TryGetValue<bool>(BagKeys::continueGame).value_or(false)) {
        return;
    }
    m->SwitchSceneTo("Game", bag);
    bag->Remove(BagKeys::continueGame);
}

void SceneManageShop::OnBackClicked() { switchTo("MainMenu"); }
void SceneManageSettings::OnBackClicked() { back(); }
void SceneManageHints::OnBackClicked() { back(); }

}  // namespace tw
