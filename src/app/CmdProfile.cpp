// `tarnwick profile show`: loads the profile as the game does at start-up (creating the save file
// when there is none) and prints the file's whole text as the game would write it now. A save
// file the game cannot use is kept aside as the game does, said in one line, and exits 1.
#include "app/Commands.h"

#include "core/SkillDataList.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "profile/MasterPlayerData.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace tw::app {

Command profileCommand() {
    return {"profile", "Show the player's profile: profile show",
            [](CLI::App& sub) {
                sub.require_subcommand(1, 1);
                sub.add_subcommand("show", "Print the save file's text as the game would write it now");
            },
            [](const CommonOptions& o) {
                applyCommonOptions(o);
                eng::Engine engine;
                engine.beginBuild();
                auto& profile = engine.createObject("MasterPlayerData").addComponent<MasterPlayerData>();
                profile.skillDataList = &SkillDataList::shipped();
                engine.endBuild();

                const std::string path = MasterPlayerData::saveFilePath();
                // The game would carry on with a new profile; what a caller asked to see is not it.
                if (!profile.loadError().empty()) {
                    const std::string& kept = profile.lastKeptAside();
                    std::fprintf(stderr, "tarnwick profile show: the save file %s %s; %s, and the game starts from a new profile\n",
                                 path.c_str(), profile.loadError().c_str(),
                                 kept.empty() ? "it could not be kept aside" : ("it is kept at " + kept).c_str());
                    return 1;
                }
                if (!eng::files::exists(path)) {
                    std::fprintf(stderr, "tarnwick: could not create the save file %s\n", path.c_str());
                    return 1;
                }
                const std::string text = profile.saveText();
                std::fwrite(text.data(), 1, text.size(), stdout);
                std::fflush(stdout);
                return 0;
            }};
}

}  // namespace tw::app
