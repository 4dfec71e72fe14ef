// Every finish kind raced by the program itself, headless, on its test scene with nothing but
// the throttle held: each race ends at the line, and the set-piece after it runs to the end of
// the run without an error in the log.
#include <string>

#include "../app/AppRun.h"

namespace {

class FinishHeadlessTest : public app::test::AppRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FinishHeadlessTest, TheThrottleAloneEndsTheRaceAtTheFinish) {
    const std::string scene = std::string("test_finish_") + GetParam();
    const auto script = Script("0 scene " + scene + "\n2 press butt_accel\n40 quit\n");
    const app::test::AppResult r =
        Run("--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() + " --level " +
            scene + " --script " + script + " --seconds 40");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    const engine::Json& race = r.report["race"];
    ASSERT_TRUE(race.is_object()) << r.stderr_text;
    EXPECT_EQ(race["level"], scene);
    EXPECT_EQ(race["end"], "finish");
    EXPECT_EQ(race["new_distance"], 140);
    EXPECT_EQ(r.stderr_text.find("[error]"), std::string::npos) << r.stderr_text;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FinishHeadlessTest,
                         ::testing::Values("tunnel", "bunker_standart", "forest_camp", "air_balloon",
                                           "plane_an_72", "tank", "barge", "mi6", "space_rocket", "tutorial",
                                           "forest_water", "transport_mode"));

}  // namespace
