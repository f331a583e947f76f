/*
 * Runs the level list as coroutines that share the content object and curBiome. switchBiome stores
 * the biome and restarts reloadList, which adds rows at intervals; a row's button leads through
 * StartGame to StartTransition. That routine takes the rows away, grows a copy of the main icon,
 * records the level in the profile and asks MasterManager for the game screen. Once it has begun,
 * starting_ stays set, so later switches and starts are ignored.
 */
#include "selection/LevelSelectLoader.h"

#include "core/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/MasterPlayerData.h"
#include "selection/LevelButtonAlt.h"
#include "selection/LevelIconButton.h"
#include "selection/LevelRows.h"
#include "selection/LevelSelect.h"
#include "shell/GenericDictionary.h"
#include "shell/MasterManager.h"

#include <vector>

namespace tw {

namespace {
// Alpha only hides the group, so interaction is switched off as well; the objects themselves stay
// active.
void hideGroup(eng::ui::CanvasGroup* g) {
    if (!g) return;
    g->alpha = 0.f;
    g->interactable = false;
}

// Null in gives null out, so calls can be nested without a check at each level.
eng::GameObject* firstChild(eng::GameObject* g) {
    if (!g || g->transform().children().empty()) return nullptr;
    return &g->transform().children().front()->gameObject();
}
}  // namespace

void LevelSelectLoader::switchBiome(BiomeType biome) {
    eng::log::info("biome: {}", enumName(biome));
    if (biome == curBiome) return;
    // Once a level is started the list and its biome stay as they were pressed: a row dragged
    // to another biome meanwhile must not send the level id to that biome.
    if (starting_) return;
    // Set before the routine starts, because reloadList and addRow read the biome from here.
    curBiome = biome;
    // An older routine still adding rows would mix them into the new list.
    if (levelsLoading) stopCoroutine(levelsLoading);
    levelsLoading = startCoroutine(reloadList());
    if (biomeSwitched) biomeSwitched(biome);
}

void LevelSelectLoader::switchBiome(std::string_view biomeName) { switchBiome(DataTypes::GetBiomeFrom(biomeName)); }

void LevelSelectLoader::StartGame(int levelId) { startCoroutine(StartTransition(levelId)); }

void LevelSelectLoader::addRow(int levelId) {
    eng::GameObject* parent = content.get();
    if (!parent || !rowTemplate) return;
    eng::GameObject* row = eng::instantiate(rowTemplate, parent);
    auto* button = row ? row->getComponent<LevelButtonAlt>() : nullptr;
    if (!button) return;
    button->setLevelData(curBiome, levelId);
    // The button's action holds a Ref instead of a bare pointer, so a press after the loader is
    // gone does nothing.
    eng::Ref<LevelSelectLoader> self(this);
    button->setButtonDelegate([self, levelId] {
        if (LevelSelectLoader* l = self.get()) l->StartGame(levelId);
    });
    eng::FramePacer::get().requestRedraw();
}

eng::Routine LevelSelectLoader::reloadList() {
    if (eng::GameObject* parent = content.get()) {
        // This is a reference to the live child list, and the loop ends only because
        // destroyImmediate shortens it at once. A delayed destroy would keep it spinning.
        const auto& kids = parent->transform().children();
        while (!kids.empty()) eng::destroyImmediate(kids.back()->gameObject());
    }
    const MasterPlayerData* profile = MasterPlayerData::instance();
    LevelLoader* loader = LevelLoader::instance();
    if (!profile || !loader) co_return;
    const std::vector<int> ids = LevelRows::listedLevels(curBiome, loader->getLevelList(curBiome), *profile);
    // With ids -1, 1, 2 the rows for -1 and 1 appear together and the row for 2 follows 0.04
    // seconds later.
    for (int id : ids) {
        addRow(id);
        // The generated level's row comes with the first level; the others follow one by one.
        if (id != LevelRows::kGenerated) co_await eng::WaitForSeconds{kRowInterval};
    }
}

// Takes rows away from the bottom up, one per interval, and finishes when none are left. The
// content object is looked up again after each wait, since it may have been destroyed meanwhile.
eng::Routine LevelSelectLoader::unloadList() {
    while (true) {
        eng::GameObject* parent = content.get();
        if (!parent || parent->transform().children().empty()) co_return;
        eng::destroyImmediate(parent->transform().children().back()->gameObject());
        eng::FramePacer::get().requestRedraw();
        co_await eng::WaitForSeconds{kRowInterval};
    }
}

LevelIconButton* LevelSelectLoader::getMainBiomeIcon() const {
    eng::GameObject* row = nullptr;
    if (eng::ui::CanvasGroup* g = BiomeIconsContent.get()) row = &g->gameObject();
    if (!row) return nullptr;
    std::vector<LevelIconButton*> icons;
    row->getComponentsInChildren<LevelIconButton>(icons, true);
    for (LevelIconButton* icon : icons) {
        // The first icon flagged as main wins; between two main icons there may be none, so
        // callers must accept null.
        if (icon->isMain) return icon;
    }
    return nullptr;
}

eng::Routine LevelSelectLoader::StartTransition(int levelId) {
    // One start per screen: a second tap while the first runs changes nothing.
    if (starting_) co_return;
    starting_ = true;
    // Started from a row's own button: that row goes first, so let its click finish.
    co_await eng::nextFrame();
    // Stopped before unloading, or reloadList could go on adding rows while unloadList removes
    // them.
    if (levelsLoading) stopCoroutine(levelsLoading);
    co_await unloadList();
    // Without a main icon the growth is skipped and the level still starts.
    if (LevelIconButton* main = getMainBiomeIcon()) {
        eng::Coroutine growing;
        growIcon(*main, levelId, growing);
        co_await growing;
    }
    if (MasterPlayerData* profile = MasterPlayerData::instance()) profile->setLastLevelPlayed(curBiome, levelId);
    // A request made while this screen is still coming in would be dropped and leave the list
    // empty; the switch that is under way ends first.
    while (MasterManager::instance() && MasterManager::instance()->isLoading) co_await eng::nextFrame();
    if (MasterManager* m = MasterManager::instance()) m->SwitchSceneTo("Game", GenericDictionary::forLevel(levelId, curBiome));
}

// Hides the screen's groups and puts a copy of the icon in its place. The growing handle is
// assigned only on the last line, so an early return leaves it as the caller passed it.
void LevelSelectLoader::growIcon(LevelIconButton& main, int levelId, eng::Coroutine& growing) {
    auto* mainRect = main.gameObject().getComponent<eng::ui::RectTransform>();
    eng::ui::Canvas* screenCanvas = mainRect ? mainRect->canvas() : nullptr;
    if (!mainRect || !screenCanvas || !iconTemplate) return;
    // Size and position are measured in the screen canvas's space and given to the copy below, so
    // the growth begins where the icon was seen.
    const eng::Vector2 size = mainRect->size();
    const eng::Vector2 at = mainRect->positionIn(screenCanvas->rectTransform());
    hideGroup(listGroup.get());
    hideGroup(BiomeIconsContent.get());
    hideGroup(MainButtons.get());

    MasterManager* master = MasterManager::instance();
    // Under the master canvas the copy can outlast this screen; without one it goes on the
    // screen's own canvas.
    eng::GameObject* parent = master && master->masterCanvas ? master->masterCanvas.get() : &screenCanvas->gameObject();
    eng::GameObject* copy = eng::instantiate(iconTemplate, parent);
    if (!copy) return;
    if (master) master->transitionIconObject = copy;
    if (auto* icon = copy->getComponent<TransitionIcon>()) icon->setBackground(curBiome);
    if (auto* text = copy->getComponentInChildren<eng::ui::Text>(true)) {
        // Level -1 gives "?", level 7 gives "Level 7".
        text->setText(levelId < 0 ? "?" : "Level " + std::to_string(levelId));
        if (auto* shadow = text->gameObject().getComponent<eng::ui::Shadow>()) shadow->effectColor = DataTypes::GetAccentColorFrom(curBiome);
    }
    auto* copyRect = copy->getComponent<eng::ui::RectTransform>();
    if (!copyRect) return;
    copyRect->setSizeDelta(size);
    copyRect->setAnchoredPosition(at);
    // The order of children in the icon template matters: the frame is the first child of the
    // copy's first child, and the picture is the frame's first child.
    eng::GameObject* frame = firstChild(firstChild(copy));
    eng::GameObject* picture = firstChild(frame);
    if (picture) {
        if (auto* r = picture->getComponent<eng::ui::RectTransform>()) r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    growing = startCoroutine(growIconRoutine(copy, frame, picture));
}

// The three tweens are all inserted at time 0 with the same length, so they run side by side and
// the whole takes 0.5 seconds. A part that is missing is left out and the others still run.
eng::Routine LevelSelectLoader::growIconRoutine(eng::Ref<eng::GameObject> copy, eng::Ref<eng::GameObject> frame,
                                                eng::Ref<eng::GameObject> picture) {
    eng::Sequence grow = eng::tween::sequence();
    if (auto* r = picture ? picture->getComponent<eng::ui::RectTransform>() : nullptr) {
        grow.insert(0.f, eng::tween::size(*r, {2149.f, 3200.f}, kGrowSeconds));
    }
    if (auto* r = copy ? copy->getComponent<eng::ui::RectTransform>() : nullptr) {
        grow.insert(0.f, eng::tween::anchorPos(*r, {0.f, 0.f}, kGrowSeconds));
    }
    if (auto* r = frame ? frame->getComponent<eng::ui::RectTransform>() : nullptr) {
        grow.insert(0.f, eng::tween::size(*r, {2000.f, 2000.f}, kGrowSeconds));
    }
    eng::WaitUntil done = grow.waitForCompletion();
    co_await std::move(done);
}

}  // namespace tw
