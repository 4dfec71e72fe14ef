// The garage from a player's side: taps and window waits only, from a profile made with
// --set-pref, through the headless game: buying a car and an upgrade and racing with it, the
// dialog for short coins, and the rewards a video pays on the no-fuel and coins windows.
#include <gtest/gtest.h>

#include "AppRun.h"

namespace app::test {
namespace {

class GarageShopTest : public AppRunTest {
protected:
    AppResult Play(const std::string& prefs, const std::string& script) const {
        return Run("--headless --seed 3 --now \"6/15/2026 10:00:00 AM\" --profile " + Profile() + " " +
                   prefs + " --script " + Script(script));
    }
    static int Pref(const AppResult& r, const char* key) {
        const auto& p = r.report["profile"];
        return p.contains(key) ? p[key]["value"].get<int>() : -1;
    }
};

constexpr const char* kToLevelTwoGarage =
    "0 window w_main_menu\n1 tap main_play\n0 window w_map\n1 tap level_2/lvl_1\n2 tap map_go\n"
    "0 window w_garage\n";

TEST_F(GarageShopTest, APeacemakerBoughtWithAFuelUpgradeRacesWithTheBiggerTank) {
    const std::string race = "1 tap butt_go\n0 scene level_2\n2 quit\n";
    AppResult bought =
        Play("--set-pref l0=1 --set-pref l1=100 --set-pref co=5000",
             std::string(kToLevelTwoGarage) +
                 "1 tap car_buy\n2 tap fuel\n0 window w_item_buy\n1 tap item_ok\n0 window w_garage\n" + race);
    ASSERT_EQ(bought.exit_code, 0) << bought.stderr_text;
    // 2500 for the car; the tank's first level is 250 at the car's factor of 1.3: 1.3f x 250 is
    // just under 325, cut to 324, which rounds to 320.
    EXPECT_EQ(Pref(bought, "co"), 5000 - 2500 - 320);
    EXPECT_EQ(Pref(bought, "c1"), 1);
    EXPECT_EQ(Pref(bought, "c1fuel"), 1);
    EXPECT_EQ(bought.report["race"]["car"], 1);

    std::filesystem::remove_all(Profile());
    AppResult plain =
        Play("--set-pref l0=1 --set-pref l1=100 --set-pref c1=1", std::string(kToLevelTwoGarage) + race);
    ASSERT_EQ(plain.exit_code, 0) << plain.stderr_text;
    EXPECT_GT(bought.report["race"]["fuel"].get<double>(), plain.report["race"]["fuel"].get<double>() + 50);
}

TEST_F(GarageShopTest, AShortPurseOpensTheDialogAndBuysNothing) {
    AppResult r =
        Play("--set-pref l0=1 --set-pref l1=100 --set-pref co=1000",
             std::string(kToLevelTwoGarage) + "1 tap car_buy\n0 window w_garage_no_money\n1 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(Pref(r, "co"), 1000);
    EXPECT_NE(Pref(r, "c1"), 1);
}

TEST_F(GarageShopTest, TheFreeFuelPaysThreeUnitsAfterTheVideoAndThenRests) {
    const std::string to_go = std::string(kToLevelTwoGarage) + "1 tap butt_go\n0 window w_fuel_low\n";
    AppResult r = Play("--ads ready --set-pref l0=1 --set-pref l1=100 --set-pref c1=1 --set-pref gf=0",
                       to_go + "1 tap rewarded_fuel\n0 window w_rewarded_video\n6 quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["global_fuel"]["units"], 3);
    EXPECT_EQ(Pref(r, "gf"), 3);

    // The video plays for five seconds over the window it was asked from.
    // Closed before its end, the video pays nothing.
    std::filesystem::remove_all(Profile());
    AppResult closed =
        Play("--ads ready --set-pref l0=1 --set-pref l1=100 --set-pref c1=1 --set-pref gf=0",
             to_go + "1 tap rewarded_fuel\n0 window w_rewarded_video\n1 tap rewarded_video_close\n1 quit\n");
    ASSERT_EQ(closed.exit_code, 0) << closed.stderr_text;
    EXPECT_EQ(closed.report["global_fuel"]["units"], 0);

    // The stored time is when the offer returns: used a minute ago it is nine minutes away and the
    // button is hidden (a tap on it fails the script); used eleven minutes ago it is back.
    struct Case {
        const char* used;
        int exit_code;
    };
    for (const Case c : {Case{"now+540s", 3}, Case{"now-60s", 0}}) {
        std::filesystem::remove_all(Profile());
        AppResult again = Play(
            std::string("--ads ready --set-pref l0=1 --set-pref l1=100 --set-pref c1=1 --set-pref gf=0 ") +
                "--set-pref fuel_reward=" + c.used,
            to_go + "1 tap rewarded_fuel\n1 quit\n");
        EXPECT_EQ(again.exit_code, c.exit_code) << c.used << ": " << again.stderr_text;
    }
}

TEST_F(GarageShopTest, TheCoinsWindowPaysTwoHundredFiftyUpToTheMaximum) {
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{1000, 1250}, Case{99989, 99999}}) {
        std::filesystem::remove_all(Profile());
        AppResult r =
            Play("--ads ready --set-pref l0=1 --set-pref l1=100 --set-pref c1=1 --set-pref co=" +
                     std::to_string(c.before),
                 std::string(kToLevelTwoGarage) +
                     "1 tap user_panel/donate_button\n0 window w_donate\n1 tap donate_coins_rewarded\n"
                     "0 window w_rewarded_video\n6 quit\n");
        ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
        EXPECT_EQ(Pref(r, "co"), c.after) << c.before;
        EXPECT_TRUE(r.report["profile"].contains("donate_reward_time")) << c.before;
    }
}

}  // namespace
}  // namespace app::test
