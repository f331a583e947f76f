// The save file's text and its lenient reader: exact output for a new profile, merge rules, and
// the values a hand edit can break.
#include "profile/SaveFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace tw;

namespace {

// A new biome record already holds level 1 with score 0. Constants in one file are initialized in
// order, so this one has to stand above the profile text that is built from it.
const std::string kNewLevel = R"({"score":{"1":0},"time":{},"bestSkills":{}})";
// Spelled out by hand and not built from the writer's own tables, so a renamed, moved or dropped
// member shows up as a changed file format.
const std::string kNewProfileJson =
    R"({"prettified":false,"levels":{"Fire":)" + kNewLevel + R"(,"Water":)" + kNewLevel + R"(,"Earth":)" + kNewLevel +
    R"(,"Growth":)" + kNewLevel + R"(,"Poison":)" + kNewLevel + R"(,"Shadow":)" + kNewLevel +
    R"(},"coins":0,"essences":{"Fire":0,"Water":0,"Earth":0,"Growth":0,"Poison":0,"Shadow":0},)"
    R"("paddles":{"0":{"totalNumRunes":0,"skillAvailable":[],"runeIds":[],"branchesPurchased":[]}},)"
    R"("activePaddle":0,"lastBiomePlayed":0,"lastLevelIdPlayed":0,"seenBiomePurchaseArrow":false,)"
    R"("seenSkillPurchaseArrow":false,"seenMainMenuNewButtons":false,"seenHints":[],"seenConvo":[]})";

// Returns a value, so it cannot use the ASSERT macros. A refused text is recorded as a failure and
// an empty profile handed back, which lets the caller go on. Reported problems are not looked at
// here.
PlayerData readOk(const std::string& text) {
    auto r = SaveFile::read(text);
    EXPECT_TRUE(r.data.has_value()) << r.error;
    return r.data.value_or(PlayerData{});
}

TEST(SaveFileTest, NewProfileIsWrittenCompactInTableOrder) {
    EXPECT_EQ(SaveFile::toJson(PlayerData{}), kNewProfileJson);
}

// The layout is chosen by the profile's own prettified flag. The start, the end and the seam
// between levels and coins are compared, which covers empty and filled maps and lists.
TEST(SaveFileTest, PrettifiedProfileIsIndentedByTwoSpaces) {
    PlayerData p;
    p.prettified = true;
    // find returns a pointer, used unchecked here because a new profile holds the six element
    // biomes and paddle 0.
    p.levels.find(BiomeType::Fire)->time.set(3, 45.f);
    p.levels.find(BiomeType::Fire)->bestSkills.set(3, {PowerUps::FireBlast, PowerUps::WaterExtraLife1});
    // Biomes are names as map keys but numbers in lists, so Fire appears as "Fire" above and as 0
    // in branchesPurchased.
    p.paddles.find(0)->branchesPurchased = {BiomeType::Fire};
    p.seenHints = {HintIds::BasicExplanation};
    const std::string text = SaveFile::toJson(p);
    const char* expectedStart =
        "{\n"
        "  \"prettified\": true,\n"
        "  \"levels\": {\n"
        "    \"Fire\": {\n"
        "      \"score\": {\n"
        "        \"1\": 0\n"
        "      },\n"
        "      \"time\": {\n"
        "        \"3\": 45.0\n"
        "      },\n"
        "      \"bestSkills\": {\n"
        "        \"3\": [\n"
        "          5,\n"
        "          46\n"
        "        ]\n"
        "      }\n"
        "    },\n"
        "    \"Water\": {\n"
        "      \"score\": {\n"
        "        \"1\": 0\n"
        "      },\n"
        "      \"time\": {},\n"
        "      \"bestSkills\": {}\n"
        "    },\n";
    EXPECT_EQ(text.substr(0, std::strlen(expectedStart)), expectedStart);
    const char* expectedEnd =
        "  \"paddles\": {\n"
        "    \"0\": {\n"
        "      \"totalNumRunes\": 0,\n"
        "      \"skillAvailable\": [],\n"
        "      \"runeIds\": [],\n"
        "      \"branchesPurchased\": [\n"
        "        0\n"
        "      ]\n"
        "    }\n"
        "  },\n"
        "  \"activePaddle\": 0,\n"
        "  \"lastBiomePlayed\": 0,\n"
        "  \"lastLevelIdPlayed\": 0,\n"
        "  \"seenBiomePurchaseArrow\": false,\n"
        "  \"seenSkillPurchaseArrow\": false,\n"
        "  \"seenMainMenuNewButtons\": false,\n"
        "  \"seenHints\": [\n"
        "    0\n"
        "  ],\n"
        "  \"seenConvo\": []\n"
        "}";
    // The sizes are unsigned: with a text shorter than the expected end, the subtraction below
    // would wrap round and substr would throw instead of failing the check.
    ASSERT_GE(text.size(), std::strlen(expectedEnd));
    EXPECT_EQ(text.substr(text.size() - std::strlen(expectedEnd)), expectedEnd);
    // Looks at the join the two compared pieces leave out, including the line break and indent in
    // front of coins.
    EXPECT_NE(text.find("\n  \"coins\": 0,\n  \"essences\": {\n    \"Fire\": 0,\n"), std::string::npos);
}

// A whole number keeps its ".0", and 39.9 is written without the digits its float has as a double
// (39.90000152...). Reading the text back must still give an equal profile.
TEST(SaveFileTest, BestTimesAreWrittenInTheirShortestExactForm) {
    PlayerData p;
    auto& fire = *p.levels.find(BiomeType::Fire);
    fire.time.set(1, 45.f);
    fire.time.set(2, 12.25f);
    fire.time.set(3, 39.9f);
    // Set last and expected last in the text: times are written in the order they were added, not
    // sorted by level id.
    fire.time.set(-1, 3.f);
    const std::string text = SaveFile::toJson(p);
    EXPECT_NE(text.find(R"("time":{"1":45.0,"2":12.25,"3":39.9,"-1":3.0})"), std::string::npos) << text;
    EXPECT_EQ(readOk(text), p);
}

// Mixes floats made of raw bits with ordinary times, since plain seconds alone would never reach
// very small or very large exponents.
TEST(SaveFileTest, EveryFloatSurvivesTheFile) {
    // Written with the shortest text, read through the JSON library's double: the same float.
    std::mt19937 rng(7);
    // The even turns of the loop use this range of 0 to 4000 s, the odd ones the raw bits.
    std::uniform_real_distribution<float> seconds(0.f, 4000.f);
    PlayerData p;
    auto& water = *p.levels.find(BiomeType::Water);
    for (int i = 0; i < 2000; ++i) {
        // The mask clears the sign and the lowest exponent bit. The exponent can then not be all
        // ones, which is what infinities and NaN need; JSON has no number for those.
        uint32_t bits = rng() & 0x7f7fffffu;  // finite, positive
        float v;
        // Copying the bytes is the defined way to view an integer's bits as a float; a pointer
        // cast would break the aliasing rules.
        std::memcpy(&v, &bits, sizeof v);
        water.time.set(i, i % 2 ? v : seconds(rng));
    }
    const PlayerData back = readOk(SaveFile::toJson(p));
    const auto& t = back.levels.find(BiomeType::Water)->time;
    // The loop below walks the original only, so the size check is what would reveal extra entries
    // in the profile read back.
    ASSERT_EQ(t.size(), water.time.size());
    for (const auto& [id, v] : water.time) {
        const float* b = t.find(id);
        ASSERT_NE(b, nullptr);
        // Compares the bits, which is stricter than ==: a result one step away from the original
        // float fails.
        ASSERT_EQ(std::memcmp(b, &v, sizeof v), 0) << v;
    }
}

// Gives values other than the defaults to many members, so that one the writer or the reader skips
// makes the profiles differ.
TEST(SaveFileTest, RichProfileRoundTripsUnchanged) {
    PlayerData p;
    p.prettified = true;
    p.coins = 4321;
    auto& earth = *p.levels.find(BiomeType::Earth);
    earth.score.set(2, 900);
    earth.score.set(-1, 183);
    earth.time.set(-1, 3.f);
    earth.bestSkills.set(2, {PowerUps::EarthQuake});
    p.essences.set(BiomeType::Shadow, 77);
    p.paddles.set(5, PaddleData{3, {PowerUps::ShadowSlowTime}, {PowerUps::ShadowSlowTime}, {BiomeType::Shadow}});
    // Must name a paddle in the map, here the 5 set just above; the reader sets an unknown active
    // paddle back to 0 and reports it.
    p.activePaddle = 5;
    p.lastBiomePlayed = BiomeType::Earth;
    p.lastLevelIdPlayed = 2;
    p.seenMainMenuNewButtons = true;
    p.seenConvo = {ConvoIds::Biomes, ConvoIds::Fire};
    // Both layouts have to carry the same data, and the flag itself has to come back as written.
    for (bool pretty : {true, false}) {
        p.prettified = pretty;
        const std::string text = SaveFile::toJson(p);
        auto r = SaveFile::read(text);
        ASSERT_TRUE(r.data);
        // The writer's own output must not draw a single complaint from the reader.
        EXPECT_TRUE(r.problems.empty());
        EXPECT_EQ(*r.data, p);
        // Writing the profile again also proves that the order of map entries survives, whatever
        // equality makes of order.
        EXPECT_EQ(SaveFile::toJson(*r.data), text);
    }
}

// The texts name only a few members each. What they leave out must keep the value of a new
// profile, and none of these gaps counts as a problem.
TEST(SaveFileTest, ReaderLaysTheFileOverANewProfile) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {"a biome missing from levels keeps its new record",
         R"({"levels":{"Fire":{"score":{"1":10,"2":0}}}})",
         [](const PlayerData& p) {
             ASSERT_EQ(p.levels.size(), 6u);
             // A score of 0 is an entry in its own right and is kept, not treated as missing.
             EXPECT_EQ(*p.levels.find(BiomeType::Fire)->score.find(2), 0);
             // The 20 below is the length of {"prettified":false, so the levels member follows
             // directly and Fire is still its first biome.
             EXPECT_EQ(*p.levels.find(BiomeType::Shadow), LevelScoreData{});
             // Merged in place: the biome order of a new profile is kept.
             EXPECT_EQ(SaveFile::toJson(p).find(R"("levels":{"Fire":)"), 20u);
         }},
        {"a score holding only level 3 keeps level 1 open",
         R"({"levels":{"Water":{"score":{"3":250}}}})",
         [](const PlayerData& p) {
             // The file's level 3 is added to the new record's level 1 instead of replacing the
             // whole map.
             const auto& score = p.levels.find(BiomeType::Water)->score;
             EXPECT_EQ(score.size(), 2u);
             EXPECT_EQ(*score.find(1), 0);
             EXPECT_EQ(*score.find(3), 250);
         }},
        {"a paddle with id 5 is kept under its key next to paddle 0",
         R"({"paddles":{"5":{"runeIds":[1]}},"activePaddle":5})",
         [](const PlayerData& p) {
             // The paddle keeps the id of its key, not its place in the file, and activePaddle 5
             // is accepted because that paddle exists.
             ASSERT_EQ(p.paddles.size(), 2u);
             EXPECT_EQ(p.paddles.begin()->first, 0);
             EXPECT_EQ(p.paddles.find(5)->runeIds, std::vector<PowerUps>{PowerUps::FireBallSpeedUp1});
             EXPECT_EQ(p.activePaddle, 5);
             EXPECT_NE(SaveFile::toJson(p).find(R"("5":{"totalNumRunes":0,"skillAvailable":[],"runeIds":[1],)"),
                       std::string::npos);
         }},
        {"comment lines anywhere and no header",
         "{\n// a note\n\"coins\": 12, // trailing note\n/* block */ \"essences\": {\"Fire\": 3}\n}\n// after\n",
         [](const PlayerData& p) {
             // Covers a comment at the start, after a value, in front of a key and after the
             // closing brace.
             EXPECT_EQ(p.coins, 12);
             EXPECT_EQ(*p.essences.find(BiomeType::Fire), 3);
             EXPECT_EQ(*p.essences.find(BiomeType::Water), 0);
         }},
        {"the order of the file's map entries is kept",
         R"({"levels":{"Growth":{"score":{"4":1,"2":2,"1":3}}}})",
         [](const PlayerData& p) {
             std::vector<int> ids;
             for (const auto& [id, s] : p.levels.find(BiomeType::Growth)->score) ids.push_back(id);
             // The file lists 4, 2, 1. Level 1 is already in the new record, so it keeps its first
             // place and only takes the value 3; 4 and 2 follow in file order.
             EXPECT_EQ(ids, (std::vector<int>{1, 4, 2}));
             EXPECT_EQ(*p.levels.find(BiomeType::Growth)->score.find(1), 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = SaveFile::read(c.text);
        ASSERT_TRUE(r.data) << r.error;
        // The message is built only when the check fails, so front() is not called on the empty
        // list.
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        c.check(*r.data);
    }
}

// A refusal leaves data empty and puts the reason into error, with line and column counted from 1.
// An unfinished text is reported one past its end: {"coins": 5 has 11 characters, hence column 12.
TEST(SaveFileTest, TextThatIsNoProfileIsRefusedInOneLineWithItsPlace) {
    // Deep enough that a parser calling itself for each level could run out of stack, so the depth
    // has to be checked beforehand.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A long number is cut in the message: the sign and 23 digits, 24 characters in all, then
    // dots.
    const std::string nines = "the number -" + std::string(23, '9') + "... is too large";
    // The outer brace counts as a level. In the first nested case the brackets start at column 10,
    // the 64th of them makes level 65, and that is column 73. Without an outer brace the 65th
    // bracket itself is the place.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"coins\": 5", "parse error at line 1, column 12"},
        {"not json", "parse error at line 1, column 2"},
        {"[1, 2]", "must be a JSON object"},
        {"42", "must be a JSON object"},
        {"{\"coins\": 5} trailing", "parse error at line 1, column 16"},
        {"{\"coins\": [1,,]}", "parse error"},
        // Nested past what the library walks safely: refused before it parses.
        {"{\"coins\":" + deep + "}", "line 1, column 73: nested deeper than 64 levels"},
        {"//\n" + deep, "line 2, column 65: nested deeper than 64 levels"},
        // Numbers no double holds, which the library refuses without saying where.
        {"{\n \"coins\": 1e400}", "line 2, column 11: the number 1e400 is too large"},
        {"{\"levels\":{\"Fire\":{\"time\":{\"1\":-" + std::string(1000, '9') + "}}}}",
         "line 1, column 32: " + nines},
    };
    for (const auto& [text, error] : cases) {
        // Shortened because some texts run to 200000 characters and would flood the output.
        SCOPED_TRACE(text.substr(0, 60));
        auto r = SaveFile::read(text);
        EXPECT_FALSE(r.data);
        EXPECT_NE(r.error.find(error), std::string::npos) << r.error;
        // The message must stay on one line even where the text it refuses has several.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
    // Brackets and big numbers inside texts and comments are the text's own.
    const std::string quiet = "{/* [[[[ 1e400 */ \"seenHints\": [], // ]]]]\n \"coins\": 3, \"note\": \"" + deep + " 1e999\"}";
    // Here the scan for depth and size meets brackets and 1e400 in a comment and in a string, and
    // has to pass over both. Counting them would refuse a valid profile.
    auto r = SaveFile::read(quiet);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->coins, 3);
    // Tiny numbers are only zero.
    EXPECT_TRUE(SaveFile::read(R"({"levels":{"Fire":{"time":{"2":1e-400}}}})").data);
}

// Unlike the refusals above, these texts are valid JSON or nearly so. The reader must return a
// profile, report what it changed and leave the neighbouring values alone.
TEST(SaveFileTest, BrokenValuesAreCorrectedAndTheRestIsKept) {
    struct Case {
        const char* name;
        std::string member;
        // Searched for as a part of the message, so a case can pin the place, the value or only
        // the reason.
        std::string problem;  // text of the reported problem
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {"negative coins", R"("coins":-5)", "coins: -5 is below zero",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 0); }},
        {"coins of the wrong kind", R"("coins":"lots")", "coins: \"lots\" is not a whole number",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 0); }},
        {"coins beyond 32 bits", R"("coins":9999999999)", "is not a whole number",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 0); }},
        {"unknown biome key", R"("levels":{"Lava":{"score":{"2":5}},"Fire":{"score":{"2":5}}})", "\"Lava\" is not a biome",
         [](const PlayerData& p) {
             // The unknown biome adds no seventh entry, and Fire, which follows it in the file, is
             // still read.
             EXPECT_EQ(p.levels.size(), 6u);
             EXPECT_EQ(*p.levels.find(BiomeType::Fire)->score.find(2), 5);
         }},
        {"non-element biome key", R"("essences":{"Random":5,"Earth":2})", "\"Random\" is not a biome",
         [](const PlayerData& p) {
             // Random is a name of the enum but not an element, so knowing the name is not enough
             // for a key.
             EXPECT_EQ(p.essences.size(), 6u);
             EXPECT_EQ(*p.essences.find(BiomeType::Earth), 2);
         }},
        {"negative essence", R"("essences":{"Earth":-2})", "below zero",
         [](const PlayerData& p) { EXPECT_EQ(*p.essences.find(BiomeType::Earth), 0); }},
        {"active paddle that names no paddle", R"("paddles":{"2":{}},"activePaddle":7)", "there is no paddle 7",
         [](const PlayerData& p) {
             // Falls back to paddle 0, which is there although the file lists only paddle 2,
             // because the file is laid over a new profile.
             EXPECT_EQ(p.activePaddle, 0);
             EXPECT_TRUE(p.paddles.contains(2));
         }},
        {"skill value outside PowerUps", R"("paddles":{"0":{"skillAvailable":[3,99,-1,54],"runeIds":[3]}})",
         "99 is not a skill",
         [](const PlayerData& p) {
             // Of 3, 99, -1 and 54 only 3 is left. The problem text names just 99; this comparison
             // is what covers the other two.
             EXPECT_EQ(p.paddles.find(0)->skillAvailable, std::vector<PowerUps>{PowerUps::FireBallDamageUp1});
             EXPECT_EQ(p.paddles.find(0)->runeIds, std::vector<PowerUps>{PowerUps::FireBallDamageUp1});
         }},
        {"skill bought twice", R"("paddles":{"0":{"skillAvailable":[3,3]}})", "listed twice",
         [](const PlayerData& p) { EXPECT_EQ(p.paddles.find(0)->skillAvailable.size(), 1u); }},
        {"three branches", R"("paddles":{"0":{"branchesPurchased":[1,2,3]}})", "at most two branches",
         [](const PlayerData& p) {
             // The first two in the file's order stay and the third goes. The numbers 1 and 2 are
             // Earth and Water, while the maps are written with Water before Earth, so the two
             // orders must not be mixed up.
             EXPECT_EQ(p.paddles.find(0)->branchesPurchased,
                       (std::vector<BiomeType>{BiomeType::Earth, BiomeType::Water}));
         }},
        {"branch that is no element", R"("paddles":{"0":{"branchesPurchased":[6]}})", "not an element biome",
         [](const PlayerData& p) { EXPECT_TRUE(p.paddles.find(0)->branchesPurchased.empty()); }},
        {"unknown hint and a repeat", R"("seenHints":[0,15,0,7])", "15 is not a hint",
         [](const PlayerData& p) { EXPECT_EQ(p.seenHints, (std::vector<HintIds>{HintIds::BasicExplanation, HintIds::Water})); }},
        {"unknown conversation", R"("seenConvo":[10,2])", "10 is not a conversation",
         [](const PlayerData& p) { EXPECT_EQ(p.seenConvo, std::vector<ConvoIds>{ConvoIds::Fire}); }},
        {"time out of float range and a negative time", R"("levels":{"Poison":{"time":{"1":1e300,"2":-4,"3":8.5}}})",
         "is not a level id and a time",
         [](const PlayerData& p) {
             // Two of the three times go: 1e300 fits a double but not a float, and -4 is negative.
             // They are dropped, not set to 0 as a negative score is; a stored 0 would be a best
             // time no run could beat.
             const auto& t = p.levels.find(BiomeType::Poison)->time;
             EXPECT_EQ(t.size(), 1u);
             EXPECT_EQ(*t.find(3), 8.5f);
         }},
        {"negative score", R"("levels":{"Fire":{"score":{"1":-10}}})", "below zero",
         [](const PlayerData& p) { EXPECT_EQ(*p.levels.find(BiomeType::Fire)->score.find(1), 0); }},
        {"level key that is no number", R"("levels":{"Fire":{"score":{"two":10,"2":10}}})", "\"two\"",
         [](const PlayerData& p) { EXPECT_EQ(p.levels.find(BiomeType::Fire)->score.size(), 2u); }},
        {"last biome outside the elements", R"("lastBiomePlayed":9,"lastLevelIdPlayed":4)", "lastBiomePlayed: 9",
         [](const PlayerData& p) {
             // The two members are judged apart: the biome falls back to Fire while the level id
             // beside it is kept.
             EXPECT_EQ(p.lastBiomePlayed, BiomeType::Fire);
             EXPECT_EQ(p.lastLevelIdPlayed, 4);
         }},
        {"a list that is no list", R"("seenHints":3)", "is not a list",
         [](const PlayerData& p) { EXPECT_TRUE(p.seenHints.empty()); }},
        {"a map that is no object", R"("levels":[1,2])", "is not an object",
         [](const PlayerData& p) { EXPECT_EQ(p.levels.size(), 6u); }},
        {"a flag that is no flag", R"("prettified":"yes")", "is not true or false",
         [](const PlayerData& p) { EXPECT_FALSE(p.prettified); }},
        // Hand edits often leave a comma after the last member; its meaning is plain.
        {"a comma before the closing brace", "\"essences\":{\"Fire\":4,},\n\"coins\":3,",
         "2 commas before a closing bracket ignored (the first on line 1)",
         [](const PlayerData& p) {
             EXPECT_EQ(*p.essences.find(BiomeType::Fire), 4);
             EXPECT_EQ(p.coins, 3);
         }},
        {"a comma before a comment and the closing bracket", "\"seenHints\":[0,7, // the last\n]", "on line 1",
         [](const PlayerData& p) {
             // The comment stands between the comma and the bracket, so a look at the very next
             // character would not find this one.
             EXPECT_EQ(p.seenHints, (std::vector<HintIds>{HintIds::BasicExplanation, HintIds::Water}));
         }},
        {"commas inside texts are the text's own", R"("note":"a,}","coins":3,)", "1 comma before",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 3); }},
        // A misspelt member would otherwise vanish at the next save without a word.
        {"a misspelt member", R"("coinz":5,"coins":2)", "coinz: the profile has no such member; dropped",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 2); }},
        {"a misspelt member of a biome's results", R"("levels":{"Fire":{"stars":3,"score":{"2":8}}})",
         "levels.Fire.stars: the profile has no such member",
         [](const PlayerData& p) { EXPECT_EQ(*p.levels.find(BiomeType::Fire)->score.find(2), 8); }},
        {"a misspelt member of a paddle", R"("paddles":{"0":{"name":"x","runeIds":[1]}})",
         "paddles.0.name: the profile has no such member",
         [](const PlayerData& p) { EXPECT_EQ(p.paddles.find(0)->runeIds, std::vector<PowerUps>{PowerUps::FireBallSpeedUp1}); }},
        {"coins that only a double holds", R"("coins":1e300)", "coins: 1e+300 is not a whole number",
         [](const PlayerData& p) { EXPECT_EQ(p.coins, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is false in a new profile, so finding it true afterwards proves that it was
        // read from the file and outlived the broken member.
        auto r = SaveFile::read("{\"seenMainMenuNewButtons\":true," + c.member + "}");
        ASSERT_TRUE(r.data) << r.error;
        // Fatal, because the failure message further down calls front() on this list.
        ASSERT_FALSE(r.problems.empty());
        bool found = false;
        // A case may report several problems, in any order, so one match among them is enough.
        for (const auto& p : r.problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << r.problems.front();
        EXPECT_TRUE(r.data->seenMainMenuNewButtons);
        c.check(*r.data);
    }
}

// What counts is the value, not the spelling: 100.0 is whole and fits, while 1e300 among the
// broken values does not fit and is refused. The empty problem list shows that no correction is
// reported.
TEST(SaveFileTest, WholeNumbersWrittenAsFloatsAreAccepted) {
    auto r = SaveFile::read(R"({"coins":100.0,"activePaddle":0.0,"seenHints":[5.0]})");
    ASSERT_TRUE(r.data);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.data->coins, 100);
    // The same leniency applies inside lists, where 5.0 has to become the hint with number 5.
    EXPECT_EQ(r.data->seenHints, std::vector<HintIds>{HintIds::Fire});
}

}  // namespace
