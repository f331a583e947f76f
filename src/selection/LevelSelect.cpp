/*
 * Sets up the level select from the player's progress and holds two small helpers beside it: one
 * puts a biome's picture on an icon, the other keeps a panel and its closer in step. They share no
 * state.
 */
#include "selection/LevelSelect.h"

#include "dialogue/Elementalist.h"
#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "profile/MasterPlayerData.h"

namespace tw {

void LevelSelect::start() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    // A missing profile is treated like one without wins: the objects are hidden and nothing is
    // said.
    if (profile && profile->getNumLevelsBeat() != 0) {
        Elementalist::sayEasyHappyIfAvailable(ConvoIds::Biomes);
        return;
    }
    for (auto& r : levelsToHide) {
        if (eng::GameObject* g = r.get()) g->setActive(false);
    }
}

const char* TransitionIcon::backgroundName(BiomeType biome) {
    switch (biome) {
        case BiomeType::Fire: return "backdrops/fire";
        case BiomeType::Earth: return "backdrops/earth";
        case BiomeType::Water: return "backdrops/water";
        case BiomeType::Growth: return "backdrops/growth";
        case BiomeType::Poison: return "backdrops/poison";
        case BiomeType::Shadow: return "backdrops/shadow";
        // Values without a picture of their own, such as Default, fall back to fire.
        default: return "backdrops/fire";
    }
}

void TransitionIcon::setBackground(BiomeType biome) {
    if (eng::ui::Image* img = background.get()) img->sprite = eng::Sprite::load(backgroundName(biome));
}

void SelectBiomeLevel::IveBeenClicked() {
    // The flag flips even when the panel or closer is gone, and both take their state from it, so
    // they cannot disagree.
    open_ = !open_;
    if (eng::Animator* a = panel.get()) a->setBool("open", open_);
    if (eng::GameObject* c = closer.get()) c->setActive(open_);
}

}  // namespace tw
