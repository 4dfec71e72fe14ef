// Adverts and reminders in whole headless runs. Three races in a row with the house adverts: the
// banner comes with each results window and the interstitial only once its interval has passed,
// each in the report's time line; without adverts nothing is shown and no rewarded offer appears.
// The reminders of a run with a fixed date: the day reminders at start, the fuel reminder when a
// unit is spent, cancelled as it falls due while the game still runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppRun.h"

namespace app::test {
namespace {

const std::string kProfilePrefs =
    " --set-pref l0=100 --set-pref l1=100 --set-pref c0=1 --set-pref c0fuel=1 --seed 3 --headless";

// Level 1 from the map, driven to its finish, back to the map.
std::string Race(bool first) {
    std::string s = first ? "0 window w_main_menu\n1 tap main_play\n" : "";
    s += "0 window w_map\n2 tap level_1/lvl_1\n3 tap map_go\n0 window w_garage\n1 tap butt_go\n0 scene "
         "level_1\n";
    if (first) s += "1 tap intro_2_go\n";
    s += "2 press butt_accel\n0 window w_complete\n2 release butt_accel\n3 tap complete_to_garage\n0 window "
         "w_map\n";
    return s;
}

struct Advert {
    double t;
    std::string event, placement;
};

std::vector<Advert> Adverts(const engine::Json& report) {
    std::vector<Advert> out;
    for (const auto& e : report["timeline"]) {
        const std::string event = e["event"].get<std::string>();
        if (event.rfind("advert_", 0) == 0)
            out.push_back({e["t"].get<double>(), event,
                           e.contains("placement") ? e["placement"].get<std::string>() : ""});
    }
    return out;
}

std::vector<double> Times(const engine::Json& report, const std::string& event) {
    std::vector<double> out;
    for (const auto& e : report["timeline"])
        if (e["event"] == event) out.push_back(e["t"].get<double>());
    return out;
}

class AdvertsRunTest : public AppRunTest {};

TEST_F(AdvertsRunTest, ThreeRacesInARowShowTheInterstitialOnlyOnceItsIntervalHasPassed) {
    // The returns to the garage come about 37 s apart; the interval is 90 s from the start.
    const std::string script = Race(true) + Race(false) + Race(false) +
                               "0 window w_adv_interstitial\n6 tap adv_interstitial_close\n8 quit\n";
    AppResult r = Run("--ads ready --profile " + Profile() + kProfilePrefs + " --script " + Script(script));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    ASSERT_EQ(r.report["races"].size(), 3u);
    for (const auto& race : r.report["races"]) EXPECT_EQ(race["end"], "finish");

    const auto overs = Times(r.report, "race_over");
    ASSERT_EQ(overs.size(), 3u);
    std::vector<double> banners, interstitials;
    for (const auto& a : Adverts(r.report)) {
        if (a.event == "advert_banner") banners.push_back(a.t);
        if (a.event == "advert_interstitial") {
            interstitials.push_back(a.t);
            EXPECT_EQ(a.placement, "Garage");
        }
    }
    ASSERT_EQ(banners.size(), 3u) << "one with each results window";
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(banners[i], overs[i]);
    ASSERT_EQ(interstitials.size(), 1u) << "the first two returns came before the interval was over";
    EXPECT_GT(interstitials[0], overs[2]);
    EXPECT_GT(interstitials[0], 90.0);
    // Closed after its countdown, the map is what is left.
    EXPECT_TRUE(InOrder(Windows(r.report, true), {"w_map+w_adv_interstitial", "w_map"}));
}

TEST_F(AdvertsRunTest, WithoutAdvertsNothingShows) {
    const std::string script = Race(true) + Race(false) + Race(false) + "2 quit\n";
    AppResult r = Run("--ads none --profile " + Profile() + kProfilePrefs + " --script " + Script(script));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_EQ(r.report["races"].size(), 3u);
    EXPECT_TRUE(Adverts(r.report).empty());
    for (const auto& w : Windows(r.report, true))
        EXPECT_EQ(w.find("w_adv_interstitial"), std::string::npos) << w;
}

// Each rewarded offer appears only when a video is there to be watched.
TEST_F(AdvertsRunTest, RewardedOffersStayHiddenWithoutAdverts) {
    const std::string to_garage =
        "0 window w_main_menu\n1 tap main_play\n0 window w_map\n1 tap level_2/lvl_1\n"
        "2 tap map_go\n0 window w_garage\n";
    struct Case {
        const char* button;
        std::string prefs, steps;
    };
    const Case cases[] = {
        {"rewarded_fuel", " --set-pref gf=0", "1 tap butt_go\n0 window w_fuel_low\n1 tap rewarded_fuel\n"},
        {"donate_coins_rewarded", "",
         "1 tap user_panel/donate_button\n0 window w_donate\n1 tap donate_coins_rewarded\n"},
    };
    for (const auto& c : cases) {
        for (const char* ads : {"none", "ready"}) {
            SCOPED_TRACE(std::string(c.button) + " with --ads " + ads);
            const std::string script = to_garage + c.steps + "0 window w_rewarded_video\n1 quit\n";
            AppResult r = Run(std::string("--headless --ads ") + ads + " --profile " + Profile() + "-" +
                              c.button + ads + " --set-pref l0=1 --set-pref l1=100 --set-pref c1=1" +
                              c.prefs + " --script " + Script(script) + " --seconds 40");
            bool shown = false;
            for (const auto& w : Windows(r.report, true))
                shown |= w.find("w_rewarded_video") != std::string::npos;
            if (std::string(ads) == "none") {
                EXPECT_FALSE(shown);
                EXPECT_NE(r.stderr_text.find(std::string("'") + c.button + "' is missing, inactive"),
                          std::string::npos)
                    << r.stderr_text;
            } else {
                EXPECT_TRUE(shown) << r.stderr_text;
                EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
            }
        }
    }
}

const engine::Json* LogLine(const engine::Json& report, const std::string& fragment) {
    for (const auto& line : report["log"])
        if (line["text"].get<std::string>().find(fragment) != std::string::npos) return &line;
    return nullptr;
}

TEST_F(AdvertsRunTest, AReminderThatFallsDueWhileTheGameRunsIsCancelled) {
    // GO spends a unit of fuel from a full pool: the pool is full again ten minutes later, while
    // the run still stands on the level.
    const std::string script =
        "0 window w_main_menu\n1 tap main_play\n0 window w_map\n2 tap level_1/lvl_1\n"
        "3 tap map_go\n0 window w_garage\n1 tap butt_go\n0 scene level_1\n620 quit\n";
    AppResult r =
        Run("--headless --now \"6/20/2026 10:00:00 AM\" --set-pref isLogs=1 --set-pref l0=100 "
            "--set-pref c0=1 --set-pref c0fuel=1 --profile " +
            Profile() + " --script " + Script(script));
    ASSERT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_NE(LogLine(r.report, "PushLocalStart: 6/23/2026 10:00:00 AM, key: 3days"), nullptr);
    EXPECT_NE(LogLine(r.report, "PushLocalStart: 6/27/2026 10:00:00 AM, key: 7days"), nullptr);
    const engine::Json* scheduled = LogLine(r.report, "key: fuel");
    ASSERT_NE(scheduled, nullptr);
    EXPECT_NE(scheduled->at("text").get<std::string>().find("6/20/2026 10:10:"), std::string::npos)
        << "ten minutes after the unit was spent: " << scheduled->at("text");
    const engine::Json* cancelled = LogLine(r.report, "Delete NOTIFICATION: fuel");
    ASSERT_NE(cancelled, nullptr);
    const double spent_at = scheduled->at("t").get<double>();
    const double cancelled_at = cancelled->at("t").get<double>();
    // The registry is looked at every 5 s and cancels what is less than 15 s away.
    EXPECT_GT(cancelled_at, spent_at + 600 - 15);
    EXPECT_LE(cancelled_at, spent_at + 600 - 15 + 5.1);
    EXPECT_EQ(LogLine(r.report, "Delete NOTIFICATION: 3days"), nullptr);
}

}  // namespace
}  // namespace app::test
