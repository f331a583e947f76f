// The settings screen's controls: two volume sliders, the skill-icon and screen-shake toggles
// (each change is applied and stored at once), the licences panel, and the three web pages.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Slider;
class Toggle;
}  // namespace ui
}  // namespace eng

namespace tw {

class Settings : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Slider> MusicVolume;
    eng::Ref<eng::ui::Slider> EffectVolume;
    eng::Ref<eng::ui::Toggle> skillIconsOnBot;
    eng::Ref<eng::ui::Toggle> screenShake;
    eng::Ref<eng::GameObject> LicensePanel;

    // Shows the stored values and closes the licences panel.
    void start() override;

    void changeMusicVolume(float value);
    void changeEffectsVolume(float value);
    void SkillBotValueChanged(bool value);
    void ScreenShakeValueChanged(bool value);
    void showLicenses();
    void hideLicenses();
    void OpenPrivacyPolicy();
    void OpenDeveloperPage();
    void OpenArtistPage();
};

// A credits panel's link to the developer's page.
class About : public eng::Behaviour {
public:
    void OnDeveloperLinkClicked();
};

// Shows a toggle's tick while the toggle is on.
class ToggleCheck : public eng::Behaviour {
public:
    eng::Ref<eng::ui::Image> check;
    void OnValueChanged(bool value);
};

}  // namespace tw
