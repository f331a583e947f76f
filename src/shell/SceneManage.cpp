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

void SceneManageLevelSelect::OnBackButtonClicked() { back(); }
void SceneManageLevelSelect::OnMainMenuClicked() { switchTo("MainMenu"); }

void SceneManageSkillTree::OnMainMenuClicked() { switchTo("MainMenu"); }

void SceneManageSkillTree::OnBackClicked() {
    MasterManager* m = MasterManager::instance();
    if (!m) return;
    if (m->previousScene == "Game") {
        m->SwitchSceneTo("LevelSelect");
    } else {
        m->Back();
    }
}

void SceneManageSkillTree::OnContinueClicked() {
    MasterManager* m = MasterManager::instance();
    if (!m) return;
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
