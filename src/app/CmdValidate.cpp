// `tarnwick validate [LEVEL_FILE]`: checks a level file (default: the shipped one) against the
// format and the content rules, listing every problem with the level and block it concerns.
#include "app/Commands.h"

#include "core/LevelFile.h"
#include "core/LevelLoader.h"
#include "core/LevelValidator.h"
#include "engine/Files.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

namespace tw::app {

Command validateCommand() {
    // Stays empty when no argument is given, which is how the run knows to check the shipped file.
    auto file = std::make_shared<std::string>();
    return {"validate", "Check a level file against the format and the content rules",
            [file](CLI::App& sub) {
                sub.add_option("LEVEL_FILE", *file, "Level file to check (default: the shipped gameData.json)");
            },
            [file](const CommonOptions& o) {
                // Must precede the path below, so that a folder given with --data-dir is already
                // in force when the shipped file is looked up.
                applyCommonOptions(o);
                const bool shipped = file->empty();
                const std::string path = shipped ? LevelLoader::getAppDataPath() + LevelLoader::gameDataProjectLocation : *file;
                eng::files::ReadFailure failure;
                std::optional<std::string> text = eng::files::readText(path, &failure);
                if (!text) {
                    std::fprintf(stderr, "tarnwick validate: cannot read %s: it %s\n", path.c_str(), failure.message.c_str());
                    // A wrong path given by the user is bad input; a missing shipped file is a broken install.
                    return shipped ? 1 : fileExitCode(path);
                }
                std::vector<LevelFileProblem> problems;
                // Problems are gathered in the list rather than ending at the first, and the
                // result may be empty when the text yields no data at all.
                std::optional<GameData> data = LevelFile::parseAll(*text, problems);
                GameData none;
                // The content rules need parsed levels, so they are skipped without them. Their
                // findings are appended, which lists format problems ahead of rule problems.
                if (data) {
                    auto rules = LevelValidator::check(*data);
                    problems.insert(problems.end(), rules.begin(), rules.end());
                }
                // Describing a problem takes a GameData even when parsing gave none, so an empty
                // one stands in. Both choices are locals that outlive the reference, and neither
                // is copied.
                const GameData& shown = data ? *data : none;
                for (const LevelFileProblem& p : problems) {
                    std::printf("%s: %s\n", path.c_str(), LevelValidator::describe(shown, p).c_str());
                }
                // The report goes to standard output, unlike the read failure above, and a single
                // problem is enough for exit code 1.
                if (!problems.empty()) {
                    std::printf("%s: %zu problem%s\n", path.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
                    return 1;
                }
                // Totals for the success line: three levels of 10, 12 and 8 blocks, the last a
                // boss level, give 3 levels, 1 boss level and 30 blocks.
                size_t blocks = 0, bosses = 0;
                for (const LevelData& l : shown.allLevelData) {
                    blocks += l.hexData.size();
                    bosses += l.isBossLevel ? 1 : 0;
                }
                std::printf("%s: %zu levels (%zu boss levels), %zu blocks, no problems\n", path.c_str(),
                            shown.allLevelData.size(), bosses, blocks);
                return 0;
            }};
}

}  // namespace tw::app
