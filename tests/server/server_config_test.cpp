// The server configuration text: which field does what, on which builds, and what a broken one
// leaves alone.
#include <gtest/gtest.h>

#include "game/online/ServerConfig.h"

namespace game {
namespace {

TEST(ServerConfigTest, EachFieldIsReadWhereItIsPresent) {
    const struct {
        const char* text;
        SN_PLATFORM platform;
        std::optional<int> interval, fuel;
        std::optional<bool> smart, cross;
        size_t errors;
    } cases[] = {
        // Three fields: the interval alone.
        {"60|x|y", SN_PLATFORM::GOOGLE_PLAY, 60, std::nullopt, std::nullopt, std::nullopt, 0},
        // Seven fields: everything.
        {"60|0|0|30|0|1|1", SN_PLATFORM::GOOGLE_PLAY, 60, 30, true, true, 0},
        {"60|0|0|30|0|0|2", SN_PLATFORM::GOOGLE_PLAY, 60, 30, false, false, 0},
        // The fuel maximum only on the builds that take it from the server.
        {"60|0|0|30|0|1|1", SN_PLATFORM::AMAZON, 60, std::nullopt, true, true, 0},
        // A field 0 that is no number is logged; the others still apply.
        {"soon|0|0|30|0|1", SN_PLATFORM::GOOGLE_PLAY, std::nullopt, 30, true, std::nullopt, 1},
        {"60|0|0|lots", SN_PLATFORM::APP_STORE, 60, std::nullopt, std::nullopt, std::nullopt, 0},
        // No "|": nothing changes.
        {"60", SN_PLATFORM::GOOGLE_PLAY, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {"", SN_PLATFORM::GOOGLE_PLAY, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        {"|", SN_PLATFORM::GOOGLE_PLAY, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const ServerConfig config = ServerConfig::Parse(c.text, c.platform);
        EXPECT_EQ(config.adv_interval, c.interval) << c.text;
        EXPECT_EQ(config.fuel_max, c.fuel) << c.text;
        EXPECT_EQ(config.smart_rate_me, c.smart) << c.text;
        EXPECT_EQ(config.cross_promo, c.cross) << c.text;
        EXPECT_EQ(config.errors.size(), c.errors) << c.text;
    }
    EXPECT_EQ(ServerConfig::Parse("soon|1").errors.at(0), "Fail with parse [0]: soon");
}

}  // namespace
}  // namespace game
