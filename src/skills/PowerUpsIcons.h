// The row of skill icons in the match: one SkillUI per skill switched on in the match's loadout
// (the match controller's paddle data, so a simulated or tested match shows what a profile's
// would), made one after the other as the match opens, each listening to its skill's reports on
// the match's skill channel. The row sits at the bottom of the field or at its top, as the
// player's "Skill icons at the bottom" setting says.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "match/GameManage.h"

#include <map>
#include <string>
#include <vector>

namespace tw {

class SkillDataList;
class SkillUI;
struct Skill;

class PowerUpsIcons : public eng::Behaviour {
public:
    // ---- Scene settings
    // One icon: a SkillUI with the direct children "Icon" (image) and "countDown" (text).
    eng::Template iconTemplate;
    // The catalogue; the shipped one when not set.
    const SkillDataList* skillDataList = nullptr;
    // Seconds between two icons popping in.
    float popInterval = 0.1f;
    // Where the row stands (anchored position y) at the bottom of the field and at its top.
    float bottomY = 96.f;
    float topY = -120.f;

    // ---- State
    // The icons made, in the order made.
    std::vector<eng::Ref<SkillUI>> skills;
    // The channel listener of each icon under its skill's name, with its registration while the
    // row is enabled (0 while it is not).
    struct Listener {
        GameManage::PowerUpListener fn;
        GameManage::ListenerToken token = 0;
    };
    std::map<std::string, Listener, std::less<>> listeners;

    // Makes the icons, popInterval apart, and registers their listeners (a routine of whoever
    // starts it: the match waits for it in its opening sequence).
    static eng::Routine popIcons(eng::Ref<PowerUpsIcons> icons);
    // The listener body: the first icon of that skill shows the report.
    void updateState(PowerUps powerup, PowerUpState state, float time);
    // Puts the row at the bottom of the field (true) or at its top.
    void placeAtBottom(bool bottom);

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    const SkillDataList& catalogue() const;
    void addIcon(const Skill& skill);
};

}  // namespace tw
