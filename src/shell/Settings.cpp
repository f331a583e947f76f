/*
 * Links the settings screen's controls to MasterSettings, which holds the values. On start the
 * stored values are copied into the controls; after that each change handler passes its new value
 * straight on, and nothing is kept here. The web page buttons take their addresses from
 * ShellSettings.
 */
#include "shell/Settings.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "shell/MasterSettings.h"
#include "shell/ShellSettings.h"
#include "shell/WebPages.h"

namespace tw {

void Settings::start() {
    // Without a MasterSettings the controls stay as the scene has them, and the change handlers do
    // nothing. Each control is optional too: an unset one is passed over.
    if (const MasterSettings* s = MasterSettings::instance()) {
        // Shown without telling the listeners: showing a value is not changing it.
        if (eng::ui::Slider* m = MusicVolume.get()) m->setValue(s->musicVolume, false);
        if (eng::ui::Slider* e = EffectVolume.get()) e->setValue(s->effectsVolume, false);
        if (eng::ui::Toggle* t = skillIconsOnBot.get()) t->setIsOn(s->skillIconsOnBot, false);
        if (eng::ui::Toggle* t = screenShake.get()) t->setIsOn(s->screenShake, false);
    }
    // Outside the test above, so the panel is closed even when there are no settings to show.
    hideLicenses();
}

void Settings::changeMusicVolume(float value) {
    if (MasterSettings* s = MasterSettings::instance()) s->setMusicVolume(value);
}

void Settings::changeEffectsVolume(float value) {
    if (MasterSettings* s = MasterSettings::instance()) s->setEffectsVolume(value);
}

void Settings::SkillBotValueChanged(bool value) {
    if (MasterSettings* s = MasterSettings::instance()) s->setSkillIconsBot(value);
}

void Settings::ScreenShakeValueChanged(bool value) {
    if (MasterSettings* s = MasterSettings::instance()) s->setScreenShake(value);
}

void Settings::showLicenses() {
    if (eng::GameObject* p = LicensePanel.get()) p->setActive(true);
}

void Settings::hideLicenses() {
    if (eng::GameObject* p = LicensePanel.get()) p->setActive(false);
}

void Settings::OpenPrivacyPolicy() { WebPages::open(ShellSettings::get().privacyPolicy); }
void Settings::OpenDeveloperPage() { WebPages::open(ShellSettings::get().developerPage); }
void Settings::OpenArtistPage() { WebPages::open(ShellSettings::get().artistPage); }

void About::OnDeveloperLinkClicked() { WebPages::open(ShellSettings::get().developerPage); }

void ToggleCheck::OnValueChanged(bool value) {
    // Switches the tick image's object on or off, and with it whatever hangs below that object.
    if (eng::ui::Image* c = check.get()) c->gameObject().setActive(value);
}

}  // namespace tw
