// The level file as the game, sim and validate read it: the reader, then the validator's rules
// and their messages over whatever the reader made of the text.
#include "FuzzSupport.h"

#include "core/LevelFile.h"
#include "core/LevelValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = twfuzz::text(data, size);
    std::vector<tw::LevelFileProblem> problems;
    const std::optional<tw::GameData> all = tw::LevelFile::parseAll(text, problems);
    twfuzz::require(all || !problems.empty(), "a level file refused without a reason");
    if (all) {
        for (const tw::LevelFileProblem& p : tw::LevelValidator::check(*all)) (void)tw::LevelValidator::describe(*all, p);
        for (size_t i = 0; i < all->allLevelData.size(); ++i) {
            (void)tw::LevelValidator::checkLevel(all->allLevelData[i], static_cast<int>(i));
        }
    }
    tw::LevelFileProblem first;
    const std::optional<tw::GameData> strict = tw::LevelFile::parse(text, &first);
    twfuzz::require(strict || !first.what.empty(), "a level file refused without a reason");
    return 0;
}
