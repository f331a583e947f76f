// The skill catalogue: lookups, the reader, the content rules, and the shipped skills.json.
#include "core/SkillDataList.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

using namespace tw;

namespace {

// Sets what the lookups work with and leaves the other fields at their defaults.
Skill skill(PowerUps p, BiomeType b, int row, std::string name = "s") {
    Skill s;
    s.powerUp = p;
    s.biome = b;
    s.Row = row;
    s.skillName = std::move(name);
    return s;
}

// Reports a failed read without stopping and hands back an empty list, so the caller's size check
// fails as well.
SkillDataList shippedFromSource() {
    auto list = SkillDataList::loadFile(std::string(TW_TEST_SOURCE_DIR) + "/data/skills.json");
    EXPECT_TRUE(list.has_value());
    return list.value_or(SkillDataList{});
}

TEST(SkillDataList, LookupsKeepListOrderAndTakeTheFirstMatch) {
    SkillDataList list;
    // FireBlast is listed twice and the Water skill stands between Fire skills, so the order, the
    // filter and the choice of the first match can be told apart.
    list.skills = {skill(PowerUps::FireBlast, BiomeType::Fire, 2, "first blast"),
                   skill(PowerUps::WaterExtraLife1, BiomeType::Water, 1),
                   skill(PowerUps::FireBallSpeedUp1, BiomeType::Fire, 1, "speed"),
                   skill(PowerUps::FireBlast, BiomeType::Fire, 2, "second blast"),
                   skill(PowerUps::FireGainMoreEssence, BiomeType::Fire, 1, "essence")};
    ASSERT_NE(list.getSkillData(PowerUps::FireBlast), nullptr);
    EXPECT_EQ(list.getSkillData(PowerUps::FireBlast)->skillName, "first blast");
    EXPECT_EQ(list.getSkillData(PowerUps::Placeholder), nullptr);
    EXPECT_EQ(list.getSkillData(PowerUps::EarthQuake), nullptr);

    auto fire = list.getSkillList(BiomeType::Fire);
    ASSERT_EQ(fire.size(), 4u);
    // The lookups return pointers into the list and not copies. The fourth Fire skill is entry 4,
    // as the Water skill at index 1 is skipped. Such pointers do not outlive a change to the
    // list's storage.
    EXPECT_EQ(fire[0], &list.skills[0]);
    EXPECT_EQ(fire[3], &list.skills[4]);
    // A row filters by branch and row number and keeps the list's order, so "speed" stands before
    // "essence".
    auto row1 = list.getSkillRow(BiomeType::Fire, 1);
    ASSERT_EQ(row1.size(), 2u);
    EXPECT_EQ(row1[0]->skillName, "speed");
    EXPECT_EQ(row1[1]->skillName, "essence");
    EXPECT_TRUE(list.getSkillRow(BiomeType::Fire, 4).empty());
    EXPECT_TRUE(list.getSkillList(BiomeType::Shadow).empty());
    EXPECT_TRUE(list.getSkillList(BiomeType::Random).empty());
}

// The text depends on whether the icon name is filled in: an empty one gives False.
TEST(SkillDataList, ToStringNamesSkillAndWhetherItHasAnIcon) {
    Skill s = skill(PowerUps::FireBlast, BiomeType::Fire, 2, "Blast");
    EXPECT_EQ(s.ToString(), "Blast FireBlast has icon: False");
    s.icon = "skills/FireBlast";
    EXPECT_EQ(s.ToString(), "Blast FireBlast has icon: True");
}

TEST(SkillDataList, ReaderKeepsDefaultsAndNamesTheWrongValue) {
    // The unknown key is skipped, and the empty record is kept as a default skill rather than
    // dropped, so the list has two entries.
    auto list = SkillDataList::parse(R"({"skills": [{"skillName": "A", "powerUp": 5, "extra": 1}, {}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->skills.size(), 2u);
    EXPECT_EQ(list->skills[0].powerUp, PowerUps::FireBlast);
    EXPECT_EQ(list->skills[1], Skill{});
    EXPECT_EQ(list->skills[1].whileCoolDown, CoolDownType::None);
    EXPECT_EQ(list->skills[1].Row, 0);

    struct Case {
        std::string text;
        const char* where;
    };
    // A problem is named either by its place in the text or by its path. In the 1e400 case the
    // number is the 21st character of the line. The number 1e300 can be held by a double and is
    // refused later, by the field that wants a whole number.
    const std::vector<Case> cases = {
        {R"({"skills": [{}, {"Row": "two"}]})", "skills[1].Row"},
        // What the library cannot take is refused with its place, before the library sees it.
        {R"({"skills": [{"Row": 1e400}]})", "line 1, column 21: the number 1e400 is too large"},
        {R"({"skills": [{"Row": -)" + std::string(1000, '7') + "}]}", "line 1, column 21: the number -777"},
        {"{\"skills\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64 levels"},
        // Within a double, out of the field's range.
        {R"({"skills": [{"powerUp": 1e300}]})", "skills[0].powerUp: expected a whole number, found 1e+300"},
        {R"({"skills": [{"isAnActive": 1}]})", "skills[0].isAnActive"},
        {R"({"skills": [{"powerUp": 2.5}]})", "skills[0].powerUp"},
        {R"({"skills": [{"icon": 7}]})", "skills[0].icon"},
        {R"({"skills": {}})", "\"skills\""},
        {R"({"skills": [)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string problem;
        // Some of these texts are 200,000 characters long, so the failure message shows just the
        // beginning.
        EXPECT_FALSE(SkillDataList::parse(c.text, &problem)) << c.text.substr(0, 60);
        EXPECT_NE(problem.find(c.where), std::string::npos) << problem;
        // Keeps the problem text fit for a log line: a number of a thousand digits must not be
        // quoted in full.
        EXPECT_LT(problem.size(), 200u) << problem;
    }
}

// Adds what the catalogue's own rules are not asked for here: unique names, icon names built from
// the identifier, and length limits of 16 and 140 characters.
TEST(SkillDataList, ShippedCatalogueFollowsEveryContentRule) {
    SkillDataList list = shippedFromSource();
    EXPECT_EQ(list.skills.size(), 54u);
    for (const std::string& p : list.contentProblems()) ADD_FAILURE() << p;
    std::set<std::string> names;
    for (const Skill& s : list.skills) {
        SCOPED_TRACE(enumName(s.powerUp));
        EXPECT_TRUE(names.insert(s.skillName).second) << "name used twice: " << s.skillName;
        EXPECT_EQ(s.icon, "skills/" + enumName(s.powerUp));
        EXPECT_LE(s.skillName.size(), 16u) << s.skillName;
        EXPECT_LE(s.description.size(), 140u);
        // Branch order in the identifiers is Fire, Earth, Growth, Poison, Shadow, Water.
        static constexpr BiomeType kBranchOfBlock[] = {BiomeType::Fire, BiomeType::Earth, BiomeType::Growth,
                                                       BiomeType::Poison, BiomeType::Shadow, BiomeType::Water};
        // A branch owns nine identifiers in a row, so dividing by 9 gives its place in the table:
        // FireBlast is 5 and 5 / 9 = 0, Fire, while 53 / 9 = 5, Water. New identifiers in the
        // middle of the enumeration would break this.
        EXPECT_EQ(s.biome, kBranchOfBlock[static_cast<int>(s.powerUp) / 9]);
    }
}

// Pins down choices the content rules would not notice, such as which skill stands where in a row
// and how a skill's counters run.
TEST(SkillDataList, ShippedRowsActivesAndCounterKinds) {
    SkillDataList list = shippedFromSource();
    // The tree shows a row's first three in list order as left, middle and right.
    auto row2 = list.getSkillRow(BiomeType::Fire, 2);
    ASSERT_EQ(row2.size(), 3u);
    EXPECT_EQ(row2[0]->powerUp, PowerUps::FireBallSpeedUp2);
    EXPECT_EQ(row2[1]->powerUp, PowerUps::FireBallDamageUp2);
    EXPECT_EQ(row2[2]->powerUp, PowerUps::FireBlast);
    auto water3 = list.getSkillRow(BiomeType::Water, 3);
    ASSERT_EQ(water3.size(), 3u);
    EXPECT_EQ(water3[2]->powerUp, PowerUps::WaterControlBall);

    using C = CoolDownType;
    struct Case {
        PowerUps p;
        bool active;
        C coolDown;
        C whileActive;
    };
    // The active skills in this table cool down by time, while the others count hits or have no
    // cooldown. What runs while a skill is in effect is separate: EarthHeavyBall has no cooldown
    // but lasts for a number of hits.
    const std::vector<Case> cases = {
        {PowerUps::FireBlast, false, C::XHits, C::None},
        {PowerUps::ShadowTrail, false, C::XHits, C::TimeBased},
        {PowerUps::PoisonXHitsPoison, false, C::XHits, C::TimeBased},
        {PowerUps::EarthHeavyBall, false, C::None, C::XHits},
        {PowerUps::EarthMagneticPaddle, true, C::TimeBased, C::TimeBased},
        {PowerUps::FireMassiveFireball, true, C::TimeBased, C::None},
        {PowerUps::WaterControlBall, true, C::TimeBased, C::TimeBased},
        {PowerUps::PoisonMaxCombo, true, C::TimeBased, C::TimeBased},
        {PowerUps::ShadowSlowTime, true, C::TimeBased, C::None},
        {PowerUps::EarthQuakingHit, false, C::XHits, C::None},
        {PowerUps::ShadowDisableShadow, false, C::XHits, C::None},
        {PowerUps::ShadowXHitsShadowBall, false, C::XHits, C::None},
        {PowerUps::GrowthStickyPaddle, false, C::None, C::None},
        {PowerUps::WaterExtraLife3, false, C::None, C::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(enumName(c.p));
        const Skill* s = list.getSkillData(c.p);
        // Stops before the pointer is used if the skill is not in the catalogue.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->isAnActive, c.active);
        EXPECT_EQ(s->whileCoolDown, c.coolDown);
        EXPECT_EQ(s->whileActive, c.whileActive);
    }
    int actives = 0;
    for (const Skill& s : list.skills) actives += s.isAnActive ? 1 : 0;
    // The table above covers part of the catalogue. The total catches a skill outside it that
    // gains or loses its mark.
    EXPECT_EQ(actives, 10);
}

// Breaks the shipped catalogue in one way per case and looks for the matching complaint. The
// shipped list passes the rules, so what is found comes from the change.
TEST(SkillDataList, ContentRulesCatchBrokenCatalogues) {
    const SkillDataList good = shippedFromSource();
    struct Case {
        const char* name;
        std::function<void(SkillDataList&)> breakIt;
        const char* expected;
    };
    // The changes go by position in the shipped list: entry 0 is a Fire skill of row 1 and entry 8
    // is FireMassiveFireball. Moving entry 0 to row 2 leaves two skills in row 1, one too few. The
    // duplicate gets another icon, so its complaint is about the record and not a shared picture.
    const std::vector<Case> cases = {
        {"missing record", [](SkillDataList& l) { l.skills.erase(l.skills.begin() + 5); }, "has 0 records"},
        {"duplicate record", [](SkillDataList& l) { l.skills.push_back(l.skills[0]); l.skills.back().icon = "x"; },
         "has 2 records"},
        {"row four", [](SkillDataList& l) { l.skills[0].Row = 4; }, "row 4 is not 1, 2 or 3"},
        {"thin row", [](SkillDataList& l) { l.skills[0].Row = 2; }, "branch Fire row 1 has 2 skills"},
        {"unmarked active", [](SkillDataList& l) { l.skills[8].isAnActive = false; }, "FireMassiveFireball is fired"},
        {"shared icon", [](SkillDataList& l) { l.skills[1].icon = l.skills[0].icon; }, "shares its icon"},
        {"no icon", [](SkillDataList& l) { l.skills[2].icon.clear(); }, "no icon"},
        {"bad branch", [](SkillDataList& l) { l.skills[3].biome = BiomeType::Random; }, "not one of the six"},
        {"bad counter", [](SkillDataList& l) { l.skills[3].whileActive = static_cast<CoolDownType>(5); },
         "unknown counter kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkillDataList broken = good;
        c.breakIt(broken);
        auto problems = broken.contentProblems();
        bool found = false;
        // Any one matching problem is enough, as a single change may upset several rules.
        for (const auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem found") : problems.front());
    }
}

class ShippedSkills : public twtest::EngineFixture {};

// The shipped catalogue is shared, so it has to notice when the data folder changes. The test
// moves between the real folder and a temporary one and looks at the number of skills after the
// moves.
TEST_F(ShippedSkills, CatalogueIsReadFromTheDataFolderAndFollowsItsChanges) {
    EXPECT_EQ(SkillDataList::shipped().skills.size(), 54u);
    twtest::TempDir other;
    eng::files::setDataPath(other.str());
    eng::LogCapture cap;
    // With no file in the new folder the result is an empty list and an error in the log. The 54
    // skills read before must not linger.
    EXPECT_TRUE(SkillDataList::shipped().skills.empty());
    EXPECT_TRUE(cap.contains(eng::LogLevel::Error, "skills.json"));
    ASSERT_TRUE(eng::files::writeAtomic(other.file("skills.json"), R"({"skills": [{"skillName": "Only"}]})"));
    // Going to the real folder and back makes the catalogue read the temporary one afresh. The
    // test does not say what happens to a file rewritten while the path stays the same.
    eng::files::setDataPath(TW_TEST_DATA_DIR);
    EXPECT_EQ(SkillDataList::shipped().skills.size(), 54u);
    eng::files::setDataPath(other.str());
    // The single record is far from a complete catalogue, yet it is returned. The content rules
    // are a separate check.
    EXPECT_EQ(SkillDataList::shipped().skills.size(), 1u);
}

}  // namespace
