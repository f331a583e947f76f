// "Settings": music and effects volumes, where the in-match skill icons sit, the screen shake, the
// licences of what the game is built with, the privacy page and the credits.
#include "scenes/Screens.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scenes/MenuKit.h"
#include "shell/BackKey.h"
#include "shell/RedrawWhileMoving.h"
#include "shell/SceneManage.h"
#include "shell/Settings.h"

#include <sstream>
#include <string>
#include <vector>

namespace tw::scenes {

namespace {
using eng::Vector2;

// The licences text, split into its sections (one wrapped text each).
std::vector<std::string> licenceSections() {
    // With no file to read, the result is one section holding a notice, so the panel still has
    // something to show.
    const std::optional<std::string> text = eng::files::readText(eng::files::dataPath() + "/licenses.txt");
    if (!text) return {"The licences file is missing from the game's data folder."};
    std::vector<std::string> sections;
    std::istringstream in(*text);
    std::string line, current;
    while (std::getline(in, line)) {
        // A line opening with the marker closes the section gathered so far. The empty check keeps
        // a heading on the first line from adding a blank section. The lines "A", "== B", "c" give
        // two sections, "A" and "B" with "c" under it.
        if (line.rfind("== ", 0) == 0 && !current.empty()) {
            sections.push_back(current);
            current.clear();
        }
        // The three marker characters are cut from a heading, and the newline that getline removed
        // is put back.
        current += (line.rfind("== ", 0) == 0 ? line.substr(3) : line) + "\n";
    }
    // No heading follows the last section to close it, so it is added here. An empty file leaves
    // the list empty.
    if (!current.empty()) sections.push_back(current);
    return sections;
}

// Builds the licences card over a dark veil and hands it to the Settings component. It leaves the
// panel's visibility alone: the buttons only call showLicenses and hideLicenses on that component.
void licencePanel(eng::GameObject& root, Settings& settings) {
    eng::ui::RectTransform& shade = uikit::fill(root, "LicensePanel");
    auto& veil = shade.gameObject().addComponent<eng::ui::Image>();
    // At 0.7 alpha the screen behind stays visible, but darkened.
    veil.color = eng::Color{0.f, 0.f, 0.05f, 0.7f};
    eng::ui::Image& card = uikit::panel(shade.gameObject(), "Card", {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 1760.f},
                                        uikit::PanelStyle::Parchment);
    uikit::text(card.gameObject(), "Heading", "Licences", 70, {0.5f, 1.f}, {0.f, -50.f}, {800.f, 100.f}, uikit::kInk, true);
    eng::ui::ScrollRect& scroll = uikit::scrollView(card.gameObject(), "Text", {0.5f, 0.5f}, {0.f, -20.f}, {880.f, 1390.f}, false);
    scroll.content->gameObject().addComponent<RedrawWhileMoving>();
    for (const std::string& s : licenceSections()) {
        auto& entry = uikit::text(scroll.content->gameObject(), "Section", s, 28, {0.5f, 1.f}, {0.f, 0.f}, {830.f, 100.f},
                                  uikit::kInk, false, eng::ui::TextAnchor::UpperLeft);
        // The height of 100 given above is only a placeholder. The text is measured wrapped at its
        // width of 830, and the layout is asked for that height plus 10 units of space, so a
        // section needing 240 asks for 250. Changing the width means changing it in both places.
        entry.gameObject().addComponent<eng::ui::LayoutElement>().preferredHeight = entry.preferredSize(830.f).y + 10.f;
    }
    // The handler keeps a checked reference, so a click that comes when the component is gone does
    // nothing.
    eng::Ref<Settings> ref(settings);
    eng::ui::Button& close =
        menukit::button(card.gameObject(), "Close", "Close", uikit::ButtonStyle::Red, {0.5f, 0.f}, {0.f, 40.f}, {360.f, 120.f}, [ref] {
            if (Settings* s = ref.get()) s->hideLicenses();
        });
    // The key binding sits on the shade, the panel's own root object, and not on the screen, which
    // has a binding for its back button.
    BackKey::pressing(shade.gameObject(), close);
    settings.LicensePanel = &shade.gameObject();
}
}  // namespace

// Both components go on the root first, because the handlers below need references to them. The
// widgets follow, then their pointers are stored in Settings, then the listeners are attached; the
// licences panel comes last.
void buildSettingsScreen(eng::Scene&) {
    eng::ui::Canvas& canvas = menukit::screenCanvas("Settings");
    eng::GameObject& root = canvas.gameObject();
    auto& nav = root.addComponent<SceneManageSettings>();
    auto& settings = root.addComponent<Settings>();
    eng::Ref<SceneManageSettings> navRef(nav);
    eng::Ref<Settings> ref(settings);
    menukit::header(root, "Settings", [navRef] {
        if (SceneManageSettings* n = navRef.get()) n->OnBackClicked();
    });

    eng::ui::Image& card = uikit::panel(root, "Card", {0.5f, 1.f}, {0.f, -300.f}, {940.f, 900.f}, uikit::PanelStyle::Parchment);
    eng::GameObject& c = card.gameObject();
    uikit::text(c, "Music label", "Music", 52, {0.f, 1.f}, {80.f, -60.f}, {400.f, 80.f}, uikit::kInk, true, eng::ui::TextAnchor::MiddleLeft);
    eng::ui::Slider& music = uikit::slider(c, "MusicVolume", {0.5f, 1.f}, {0.f, -165.f}, 760.f);
    uikit::text(c, "Effects label", "Effects", 52, {0.f, 1.f}, {80.f, -250.f}, {400.f, 80.f}, uikit::kInk, true,
                eng::ui::TextAnchor::MiddleLeft);
    eng::ui::Slider& effects = uikit::slider(c, "EffectVolume", {0.5f, 1.f}, {0.f, -355.f}, 760.f);
    // A check box row as wide as the card, its label given the room left beside the box.
    auto checkRow = [&c](const char* name, const char* label, float y) -> eng::ui::Toggle& {
        eng::ui::Toggle& t = uikit::toggle(c, name, label, {0.f, 1.f}, {80.f, y});
        // The card is 940 wide, and 80 kept free on each side leaves 780 for the row.
        if (auto* rt = t.gameObject().getComponent<eng::ui::RectTransform>()) rt->setSizeDelta({780.f, 96.f});
        // The label is found by position: it has to be the last child that the kit's toggle
        // creates, and there has to be at least one child, since back() on an empty list is
        // undefined.
        if (auto* l = t.gameObject().transform().children().back()->gameObject().getComponent<eng::ui::RectTransform>()) {
            // Of the 780, 120 stay for the box.
            l->setSizeDelta({660.f, 90.f});
        }
        return t;
    };
    eng::ui::Toggle& icons = checkRow("skillIconsOnBot", "Skill icons at the bottom", -450.f);
    // The rows are 116 apart and 96 high, which leaves 20 between them.
    eng::ui::Toggle& shake = checkRow("screenShake", "Screen shake", -566.f);
    menukit::button(c, "Licences", "Licences", uikit::ButtonStyle::Blue, {0.5f, 0.f}, {0.f, 80.f}, {520.f, 130.f}, [ref] {
        if (Settings* s = ref.get()) s->showLicenses();
    });
    // Settings reaches the widgets through these pointers, which are set before the listeners so
    // that a change handler already finds them in place.
    settings.MusicVolume = &music;
    settings.EffectVolume = &effects;
    settings.skillIconsOnBot = &icons;
    settings.screenShake = &shake;
    // No starting values are set in this builder; the listeners only pass on the new value when a
    // slider or a check box changes.
    music.onValueChanged.addListener([ref](float v) {
        if (Settings* s = ref.get()) s->changeMusicVolume(v);
    });
    effects.onValueChanged.addListener([ref](float v) {
        if (Settings* s = ref.get()) s->changeEffectsVolume(v);
    });
    icons.onValueChanged.addListener([ref](bool v) {
        if (Settings* s = ref.get()) s->SkillBotValueChanged(v);
    });
    shake.onValueChanged.addListener([ref](bool v) {
        if (Settings* s = ref.get()) s->ScreenShakeValueChanged(v);
    });

    // The pages: privacy first, then the credits.
    eng::ui::RectTransform& links = uikit::rect(root, "Links", {0.5f, 0.f}, {0.f, 120.f}, {940.f, 520.f});
    uikit::text(links.gameObject(), "Credits", "Credits and privacy", 48, {0.5f, 1.f}, {0.f, 0.f}, {900.f, 80.f}, uikit::kGold, true);
    menukit::button(links.gameObject(), "Privacy", "Privacy policy", uikit::ButtonStyle::Grey, {0.5f, 1.f}, {0.f, -110.f},
                    {620.f, 120.f}, [ref] {
                        if (Settings* s = ref.get()) s->OpenPrivacyPolicy();
                    });
    // This button and the next share a row from opposite edges: two widths of 440 and 20 at each
    // side leave a gap of 20 in the 940 of the links area.
    menukit::button(links.gameObject(), "Developer", "Developer", uikit::ButtonStyle::Wood, {0.f, 1.f}, {20.f, -260.f},
                    {440.f, 120.f}, [ref] {
                        if (Settings* s = ref.get()) s->OpenDeveloperPage();
                    });
    menukit::button(links.gameObject(), "Artist", "Artist", uikit::ButtonStyle::Wood, {1.f, 1.f}, {-20.f, -260.f},
                    {440.f, 120.f}, [ref] {
                        if (Settings* s = ref.get()) s->OpenArtistPage();
                    });
    licencePanel(root, settings);
}

}  // namespace tw::scenes
