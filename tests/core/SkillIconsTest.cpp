// The art behind the catalogue: every skill's icon and the six essence icons exist as sources in
// their element's palette colours and are built to 128 x 128 pictures.
#include "core/Colors.h"
#include "core/DataTypes.h"
#include "core/SkillDataList.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>

using namespace tw;

namespace {

const std::string kSource = TW_TEST_SOURCE_DIR;
const std::string kData = TW_TEST_DATA_DIR;

// Width and height from a PNG's header, or (0, 0) when it is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    // A file that cannot be read becomes an empty string, so it ends in the same (0, 0) as a file
    // of another kind.
    std::string bytes = eng::files::readText(path).value_or("");
    // The sizes end at byte 24: 8 bytes of signature, 8 of chunk length and type, then two 4-byte
    // numbers. The length check keeps the reads at 16 and 20 in range.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed. A
        // width of 128 is stored as 00 00 00 80, so it would come out as 0xFFFFFF80.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST(SkillIcons, EverySkillHasItsOwnIconInItsElementsColours) {
    auto list = SkillDataList::loadFile(kSource + "/data/skills.json");
    ASSERT_TRUE(list);
    std::map<std::string, std::string> seen;
    for (const Skill& s : list->skills) {
        SCOPED_TRACE(s.icon);
        auto svg = eng::files::readText(kSource + "/assets/art/" + s.icon + ".svg");
        ASSERT_TRUE(svg) << "no source for " << s.icon;
        EXPECT_NE(svg->find("width=\"128\" height=\"128\""), std::string::npos);
        EXPECT_NE(svg->find(Colors::toHex(DataTypes::GetColorFrom(s.biome))), std::string::npos)
            << "not drawn in " << enumName(s.biome) << "'s colour";
        // The whole SVG text is the key, so two skills with identical art collide. The first entry
        // stays in the map, which lets the message name the earlier icon.
        auto [it, fresh] = seen.emplace(*svg, s.icon);
        EXPECT_TRUE(fresh) << "same picture as " << it->second;
        EXPECT_EQ(pngSize(kData + "/art/" + s.icon + ".png"), std::make_pair(128u, 128u));
    }
    // Counts distinct pictures, so the number has to move with the catalogue.
    EXPECT_EQ(seen.size(), 54u);
}

TEST(SkillIcons, SixEssenceIconsInTheEssenceColours) {
    for (BiomeType b : kElementBiomes) {
        const std::string name = "essence/" + enumName(b);
        SCOPED_TRACE(name);
        auto svg = eng::files::readText(kSource + "/assets/art/" + name + ".svg");
        ASSERT_TRUE(svg);
        EXPECT_NE(svg->find(Colors::toHex(DataTypes::GetColorFrom(b))), std::string::npos);
        EXPECT_NE(svg->find(Colors::toHex(DataTypes::GetEssenceColorFrom(b))), std::string::npos);
        EXPECT_EQ(pngSize(kData + "/art/" + name + ".png"), std::make_pair(128u, 128u));
    }
}

}  // namespace
