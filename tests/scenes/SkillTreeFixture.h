// The real skill tree screen, headless, opened through the master scene on a profile written for
// the test (as a hand-edited save file would be); taps go in through the synthesised pointer.
#pragma once

#include "core/SkillDataList.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "profile/PaddleSelector.h"
#include "profile/SaveFile.h"
#include "scenes/Screens.h"
#include "selection/BiomePath.h"
#include "selection/BiomeSelect.h"
#include "shell/MasterManager.h"
#include "skills/SkillBar.h"
#include "skills/SkillExplanation.h"
#include "skills/SkillTree.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace twtest {

using tw::BiomeType;
using tw::PowerUps;

class SkillTreeFixture : public EngineFixture {
public:
    // A new profile whose player has already had the screen and its purchases explained (the
    // guide's layer would take the taps).
    static tw::PlayerData player() {
        tw::PlayerData p;
        p.seenHints = {tw::HintIds::SkillTree, tw::HintIds::Skills, tw::HintIds::ActiveExplanation};
        return p;
    }

protected:
    // Writes the profile as the save file, starts the game on the skill tree and waits until it shows.
    void open(const tw::PlayerData& data, tw::MessageBag bag = nullptr) {
        ASSERT_TRUE(eng::files::writeAtomic(saveDir.file("playerData.json"), tw::SaveFile::toJson(data)));
        eng::RenderSystem::addVisibilityOnly(*engine, 540, 960);
        tw::scenes::registerScreens(*engine, {"SkillTree", bag});
        ASSERT_TRUE(engine->loadSceneNow(tw::scenes::kMasterScene));
        for (int i = 0; i < 900; ++i) {
            const tw::MasterManager* m = tw::MasterManager::instance();
            if (m && !m->isLoading && m->currentScene == "SkillTree") break;
            frames(1);
        }
        frames(2);
        ASSERT_NE(tw::SkillTree::instance(), nullptr);
    }

    tw::MasterPlayerData& profile() { return *tw::MasterPlayerData::instance(); }
    const tw::PaddleData& paddle() { return profile().getActivePaddle(); }
    tw::SkillTree& tree() { return *tw::SkillTree::instance(); }
    tw::SkillBars& bars() { return *tw::SkillBars::instance(); }
    tw::SkillBar& bar(int i) { return *(i == 0 ? bars().skill1 : i == 1 ? bars().skill2 : bars().skill3).get(); }
    tw::BiomePath& path() { return *engine->findObjectOfType<tw::BiomePath>(true); }
    tw::BiomeSelect& select() { return *engine->findObjectOfType<tw::BiomeSelect>(true); }
    tw::PaddleSelector& selector() { return *engine->findObjectOfType<tw::PaddleSelector>(true); }

    // A finger down and up again on the element's centre, a frame each.
    void tap(eng::GameObject& g) {
        const eng::Vector2 at = g.getComponent<eng::ui::RectTransform>()->screenCenter();
        eng::Input::get().pointerDown(1, at);
        frames(1);
        eng::Input::get().pointerUp(1, at);
        frames(1);
    }
    void tap(eng::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        tap(b->gameObject());
    }
    // A touch that begins anywhere (on the screen's empty corner).
    void touchAnywhere() {
        eng::Input::get().pointerDown(2, {10.f, 10.f});
        frames(1);
        eng::Input::get().pointerUp(2, {10.f, 10.f});
        frames(1);
    }
    // Opens a branch row in the bars, as its row button on the path does.
    void showRow(BiomeType biome, int row) {
        path().showRows();
        bars().changeSkillBiomeRow(biome, row);
        frames(1);
    }
    // The state word or the price a bar shows.
    std::string shown(int i) {
        tw::SkillBarToggle& t = *bar(i).skillBarToggle;
        if (t.stateText->gameObject().activeSelf()) return t.stateText->text();
        return t.costText->text() + " essence";
    }
    // A button of the given name under an object.
    static eng::ui::Button* buttonIn(eng::GameObject& g, const std::string& name) {
        std::vector<eng::ui::Button*> all;
        g.getComponentsInChildren<eng::ui::Button>(all, true);
        for (eng::ui::Button* b : all) {
            if (b->gameObject().name == name) return b;
        }
        return nullptr;
    }
};

}  // namespace twtest
