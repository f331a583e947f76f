/*
 * Fills one row of the level list from the player's profile and tints it in the biome's colour.
 * setLevelData is the entry point and calls fillSkills and setNumTextColor itself; without a
 * profile the texts keep their content and the skill pictures stay hidden, but the tint is still
 * applied.
 */
#include "selection/LevelButtonAlt.h"

#include "core/SkillDataList.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"
#include "selection/LevelRows.h"

namespace tw {

void LevelButtonAlt::setLevelData(BiomeType biome, int levelId) {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (profile) {
        const LevelRow row = LevelRows::rowFor(biome, levelId, *profile);
        if (eng::ui::Text* t = LevelNum.get()) t->setText(row.levelNum);
        if (eng::ui::Text* t = BestScore.get()) t->setText(row.bestScore);
        if (eng::ui::Text* t = BestTime.get()) t->setText(row.bestTime);
    }
    fillSkills(biome, levelId);
    setNumTextColor(biome);
}

void LevelButtonAlt::fillSkills(BiomeType biome, int levelId) {
    // Hides each picture first, so a row filled again for another level shows no leftovers: with
    // three skills in the best run, pictures four to six stay transparent.
    for (auto& s : skills) {
        if (eng::ui::Image* img = s.get()) img->color = img->color.withAlpha(0.f);
    }
    const MasterPlayerData* profile = MasterPlayerData::instance();
    if (!profile) return;
    const LevelRow row = LevelRows::rowFor(biome, levelId, *profile);
    const SkillDataList& catalogue = SkillDataList::shipped();
    // Stops at the shorter list, so skills beyond the six pictures are left out.
    for (size_t i = 0; i < row.skills.size() && i < skills.size(); ++i) {
        eng::ui::Image* img = skills[i].get();
        if (!img) continue;
        if (const Skill* s = catalogue.getSkillData(row.skills[i])) img->sprite = eng::Sprite::load(s->icon);
        img->color = eng::Color::white();
    }
}

void LevelButtonAlt::setNumTextColor(BiomeType biome) {
    const eng::Color c = DataTypes::GetButtonColorFrom(biome);
    if (eng::ui::Text* t = LevelNum.get()) {
        // The number keeps its own colour; its shadow takes the biome's.
        if (auto* shadow = t->gameObject().getComponent<eng::ui::Shadow>()) shadow->effectColor = c;
    }
    if (eng::ui::Image* b = badge.get()) b->color = c;
}

void LevelButtonAlt::setButtonDelegate(std::function<void()> action) {
    if (eng::ui::Button* b = play.get()) b->onClick.addListener(std::move(action));
}

}  // namespace tw
