#include "skills/PowerUpsIcons.h"

#include "core/SkillDataList.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "shell/MasterSettings.h"
#include "skills/SkillUI.h"

namespace tw {

const SkillDataList& PowerUpsIcons::catalogue() const { return skillDataList ? *skillDataList : SkillDataList::shipped(); }

void PowerUpsIcons::start() {
    // Without the master scene (tools, tests) the stored default holds: at the bottom.
    const MasterSettings* settings = MasterSettings::instance();
    placeAtBottom(!settings || settings->skillIconsOnBot);
}

void PowerUpsIcons::placeAtBottom(bool bottom) {
    eng::ui::RectTransform* r = gameObject().getComponent<eng::ui::RectTransform>();
    if (!r) return;
    r->setAnchor({0.5f, bottom ? 0.f : 1.f});
    r->setPivot({0.5f, bottom ? 0.f : 1.f});
    r->setAnchoredPosition({r->anchoredPosition().x, bottom ? bottomY : topY});
}

eng::Routine PowerUpsIcons::popIcons(eng::Ref<PowerUpsIcons> icons) {
    const GameManage* gm = GameManage::instance();
    if (!gm) co_return;
    // A copy: the loadout is the match's, and the walk waits between icons.
    const std::vector<PowerUps> runeIds = gm->getPaddleData().runeIds;
    for (PowerUps p : runeIds) {
        PowerUpsIcons* self = icons.get();
        if (!self) co_return;
        if (const Skill* s = self->catalogue().getSkillData(p)) self->addIcon(*s);
        co_await eng::WaitForSeconds{self->popInterval};
    }
}

void PowerUpsIcons::addIcon(const Skill& skill) {
    eng::log::info("Skill icon: {}", skill.skillName);
    eng::GameObject* g = eng::instantiate(iconTemplate, &gameObject());
    SkillUI* ui = g ? g->getComponent<SkillUI>() : nullptr;
    if (!ui) return;
    ui->setSkillData(skill);
    skills.emplace_back(ui);
    const std::string name(enumName(skill.powerUp));
    eng::Ref<PowerUpsIcons> self(this);
    Listener l;
    l.fn = [self](PowerUps power, PowerUpState state, float time) {
        if (PowerUpsIcons* icons = self.get()) icons->updateState(power, state, time);
    };
    // A skill listed twice keeps one listener.
    if (auto old = listeners.find(name); old != listeners.end()) GameManage::StopListening(name, old->second.token);
    l.token = GameManage::StartListening(name, l.fn);
    listeners[name] = std::move(l);
    // An icon that pops in after the first launch has missed its skill's first cooldown report
    // (the hit-count skills report at every hit; a timed one not until it is used): it reads the
    // clock instead.
    if (const GameManage* gm = GameManage::instance(); gm && !gm->isFirstLaunch()) {
        const float left = gm->secondsUntilReady(skill.powerUp);
        if (left > 0.f) ui->updateState(PowerUpState::CoolDown, left);
    }
}

void PowerUpsIcons::updateState(PowerUps powerup, PowerUpState state, float time) {
    for (const eng::Ref<SkillUI>& r : skills) {
        SkillUI* ui = r.get();
        if (ui && ui->skillData && ui->skillData->powerUp == powerup) {
            ui->updateState(state, time);
            return;
        }
    }
}

void PowerUpsIcons::onEnable() {
    for (auto& [name, l] : listeners) {
        if (l.token == 0) l.token = GameManage::StartListening(name, l.fn);
    }
}

void PowerUpsIcons::onDisable() {
    for (auto& [name, l] : listeners) {
        if (l.token != 0) GameManage::StopListening(name, l.token);
        l.token = 0;
    }
}

}  // namespace tw
