// Country ids, codes and flag images: the fixed points of the table, both directions, and the
// images Debian's flag package installs.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/online/BridgePHP.h"
#include "protocol/Countries.h"

namespace game {
namespace {

TEST(CountryFlagsTest, IdsAndCodesMatchTheServersTable) {
    const struct {
        int id;
        const char* code;
    } cases[] = {{1, "AP"},  {2, "EU"},   {3, "AD"},   {10, "CW"},  {56, "DE"},
                 {77, "GB"}, {185, "RU"}, {225, "US"}, {245, "XK"}, {254, "SS"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BridgePHP::GetCountryNameFromID(c.id), c.code) << c.id;
        EXPECT_EQ(protocol::CountryId(c.code), c.id) << c.code;
        EXPECT_TRUE(BridgePHP::IsAvailableCountry(c.id));
    }
    for (int id : {0, 255, 256, -1, -255}) {
        EXPECT_EQ(BridgePHP::GetCountryNameFromID(id), "") << id;
        EXPECT_FALSE(BridgePHP::IsAvailableCountry(id)) << id;
    }
    EXPECT_EQ(protocol::CountryId("de"), 56);  // a proxy may send lower case
    EXPECT_EQ(protocol::CountryId("ZZ"), 0);
    EXPECT_EQ(protocol::CountryId("DEU"), 0);
}

TEST(CountryFlagsTest, AFlagImageIsFoundByTheCountrysCode) {
    if (!std::filesystem::exists(BridgePHP::FlagFolder() / "de.png"))
        GTEST_SKIP() << "famfamfam-flag-png is not installed";
    const auto germany = BridgePHP::GetCountryTextureFromID(56);
    ASSERT_NE(germany, nullptr);
    EXPECT_EQ(germany->pixels.width, 16);
    EXPECT_EQ(germany->pixels.height, 11);
    EXPECT_EQ(BridgePHP::GetCountryTextureFromID(56), germany);  // kept, not read again
    EXPECT_EQ(BridgePHP::GetCountryTextureFromID(0), nullptr);
    EXPECT_EQ(BridgePHP::GetCountryTextureFromID(1), nullptr);  // "AP" has no image
}

}  // namespace
}  // namespace game
