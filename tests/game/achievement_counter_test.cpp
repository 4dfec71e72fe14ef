// Achievement counters add what a race brought; at the top of int they stay there instead of
// wrapping to a negative count (undefined behaviour before, a lost achievement after).
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/PlayerPrefs.h"
#include "game/core/GameTypes.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/world/Achievement.h"

namespace game::test {
namespace {

struct CounterCase {
    const char* name;
    int stored;
    int added;
    int expected;
};

class AchievementCounter : public ::testing::TestWithParam<CounterCase> {
protected:
    void SetUp() override {
        ResetStatics();
        engine::PlayerPrefs::Close();
        Main::secret_my = "counter-test";
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        ResetStatics();
    }
};

TEST_P(AchievementCounter, AddsAndSaturates) {
    const CounterCase& c = GetParam();
    const std::string key =
        keys::Achievement(static_cast<int>(AchivType::ZOMBIES_KILL), keys::kAchievementCount);
    Main::SET_SecurePlayersPrefs(key, c.stored);
    Achievement::SaveCount(AchivType::ZOMBIES_KILL, c.added);
    EXPECT_EQ(Achievement::GetCount(AchivType::ZOMBIES_KILL), c.expected);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(key, -1), c.expected) << "stored with a matching hash";
}

INSTANTIATE_TEST_SUITE_P(Counts, AchievementCounter,
                         ::testing::Values(CounterCase{"Adds", 40, 12, 52},
                                           CounterCase{"ReachesTheTop", INT_MAX - 5, 5, INT_MAX},
                                           CounterCase{"StaysAtTheTop", INT_MAX - 5, 1000, INT_MAX},
                                           CounterCase{"AtTheTopAlready", INT_MAX, 1, INT_MAX},
                                           CounterCase{"NothingAdded", 7, 0, 7}),
                         [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::test
