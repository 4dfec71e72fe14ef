// The key catalogue knows the kind of every key, patterns included.
#include <gtest/gtest.h>

#include "game/core/ProfileKeys.h"

namespace game::keys {
namespace {

TEST(ProfileKeyKindsTest, EveryKeyHasTheKindOfTheCatalogue) {
    struct Case {
        const char* key;
        KeyKind kind;
    } cases[] = {
        {"co", KeyKind::SecureInt},        {"gf", KeyKind::SecureInt},
        {"lang", KeyKind::SecureInt},      {"server_fuel", KeyKind::PlainInt},
        {"player_name", KeyKind::Text},    {"fuel_time", KeyKind::Date},
        {"c3", KeyKind::SecureInt},        {"c3gun", KeyKind::SecureInt},
        {"c12d_2", KeyKind::SecureInt},    {"c3sd", KeyKind::SecureInt},
        {"c3speed", KeyKind::Unknown},     {"l7", KeyKind::SecureInt},
        {"l7att", KeyKind::SecureInt},     {"l7t", KeyKind::SecureInt},
        {"l7t3", KeyKind::SecureInt},      {"l7t9", KeyKind::Unknown},
        {"l9_random_path", KeyKind::Text}, {"l9_respawn_time", KeyKind::Date},
        {"l9replay", KeyKind::Text},       {"a4", KeyKind::SecureInt},
        {"a4c", KeyKind::SecureInt},       {"h2", KeyKind::SecureInt},
        {"h2x", KeyKind::Unknown},         {"l07", KeyKind::Unknown},
        {"x", KeyKind::Unknown},           {"", KeyKind::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOf(c.key), c.kind) << c.key;
}

}  // namespace
}  // namespace game::keys
