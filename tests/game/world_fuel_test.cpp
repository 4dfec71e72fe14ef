// The global fuel pool: refills by wall-clock time, the countdown and the notification.
#include "GameTestSupport.h"

#include "engine/io/WallClock.h"
#include "engine/services/Notifications.h"
#include "game/core/ProfileKeys.h"
#include "game/device/MyNotifications.h"
#include "game/world/Fuel.h"

namespace game {
namespace {

class FuelTest : public test::GameTest {
protected:
    // Tests that need a stored pool or period write it before calling this, then run one frame
    // before reading the result.
    Fuel* MakeFuel() {
        engine::GameObject* go = engine::GameObject::Create("fuel");
        auto* fuel = go->AddComponent<Fuel>();
        engine::GameObject* label = engine::GameObject::Create("fuel_count");
        fuel->fuel_count_label = label->AddComponent<engine::TextMesh>();
        engine::GameObject* timer = engine::GameObject::Create("fuel_timer");
        fuel->fuel_timer_label = timer->AddComponent<engine::TextMesh>();
        return fuel;
    }
    static engine::DateTime Now() { return engine::WallClock::Now(); }
    // Stores the start of the current period as text. A positive argument puts it in the past, a
    // negative one in the future.
    static void StoreFuelTime(int seconds_ago) {
        Main::SET_NormalPlayersPrefsString(keys::kFuelTime, Now().AddSeconds(-seconds_ago).ToString());
    }
};

// A timer of 600, one whole period, is the resting value while no countdown runs, and the timer
// label is then blank.
TEST_F(FuelTest, AFreshProfileIsFullWithNoCountdown) {
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(Fuel::fuel_max, 24);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 24);
    EXPECT_EQ(fuel->fuel_count_label->text(), "24/24");
    EXPECT_EQ(fuel->fuel_timer(), 600);
    EXPECT_EQ(fuel->fuel_timer_label->text(), "");
}

// 1500 s is two periods of 600 and 300 left over: the pool goes from 20 to 22 and the timer stands
// at 300.
TEST_F(FuelTest, TimeAwayRefillsWholeUnitsAndCarriesTheRestOfThePeriod) {
    Fuel::SetGlobalFuel(20);
    StoreFuelTime(1500);
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 22);
    EXPECT_EQ(fuel->fuel_timer(), 300);
    EXPECT_EQ(fuel->TimerText(), "5:00");
    fuel->CheckFuelForRefresh();  // again at once: nothing more
    EXPECT_EQ(Fuel::GetGlobalFuel(), 22);
}

// 650 s is one period and 50 s. The unit fills the pool, so the 50 s are dropped and the timer
// rests at 600.
TEST_F(FuelTest, ARefillThatFillsThePoolStopsTheCountdown) {
    Fuel::SetGlobalFuel(23);
    StoreFuelTime(650);
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 24);
    EXPECT_EQ(fuel->fuel_timer(), 600);
}

// The timer counts elapsed seconds upwards, so from 595 a unit is due after 5 s, inside the six
// that are run.
TEST_F(FuelTest, TheCountdownTicksInGameTimeAndAddsAUnitAtTheEnd) {
    Fuel::SetGlobalFuel(10);
    StoreFuelTime(595);
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(fuel->fuel_timer(), 595);
    RunFrames(60 * 6);  // six seconds of game and wall-clock time
    EXPECT_EQ(Fuel::GetGlobalFuel(), 11);
    EXPECT_LT(fuel->fuel_timer(), 600);  // the next period runs
}

TEST_F(FuelTest, SpendingAUnitStartsAPeriodOnlyWhenNoneRuns) {
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    fuel->DecreaseGlobalFuel();
    EXPECT_EQ(Fuel::GetGlobalFuel(), 23);
    EXPECT_EQ(fuel->fuel_timer(), 0);
    const std::string started = Main::GET_NormalPlayersPrefsString(keys::kFuelTime, "");
    EXPECT_EQ(started, Now().ToString());
    RunFrames(60 * 200);  // 200 s into the period
    MyNotifications::is_active = true;
    fuel->DecreaseGlobalFuel();
    EXPECT_EQ(Fuel::GetGlobalFuel(), 22);
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString(keys::kFuelTime, ""), started);  // unchanged
    ASSERT_EQ(engine::Notifications::Scheduled().size(), 1u);
    const auto& note = engine::Notifications::Scheduled().front();
    EXPECT_EQ(note.id, 3);  // the fuel reminder's identifier
    EXPECT_EQ(MyNotifications::active_notifications.count("fuel"), 1u);
    EXPECT_EQ(note.fire_time.ToString(),
              engine::DateTime::ParseEnUs(started)->AddSeconds(2 * 600).ToString());
}

// 23 + 3 would be 26; the pool stops at 24, and being full it drops the 10 s already counted.
TEST_F(FuelTest, IncreaseStopsAtTheMaximumAndStopsTheCountdown) {
    Fuel::SetGlobalFuel(23);
    StoreFuelTime(10);
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(fuel->fuel_timer(), 10);
    fuel->IncreaseFuel(3);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 24);
    EXPECT_EQ(fuel->fuel_timer(), 600);
}

// A start 700 s ahead reads as an elapsed time of -700, which is less than a period, so no unit is
// due.
TEST_F(FuelTest, AClockSetBackAddsNothingAndCountsUpFromTheNegativeTime) {
    Fuel::SetGlobalFuel(20);
    StoreFuelTime(-700);  // the clock went back by 700 s since the period started
    const std::string stored = Main::GET_NormalPlayersPrefsString(keys::kFuelTime, "");
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 20);
    EXPECT_EQ(fuel->fuel_timer(), -700);
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString(keys::kFuelTime, ""), stored);  // not restarted
    fuel->DecreaseGlobalFuel();                                                  // nor by a race start
    EXPECT_EQ(Main::GET_NormalPlayersPrefsString(keys::kFuelTime, ""), stored);
    // Three seconds bring the timer to about -697, which the two bounds enclose.
    RunFrames(60 * 3);
    EXPECT_GT(fuel->fuel_timer(), -700);  // the countdown runs on
    EXPECT_LT(fuel->fuel_timer(), -690);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 19);
}

TEST_F(FuelTest, RefillsNeverPassTheMaximum) {
    // The rows cover a remainder, an exact fill, ten periods with room for two units, and both
    // sides of the first period's end at 599 and 600 s.
    struct Case {
        int units, seconds_ago, expected;
    } cases[] = {{20, 1500, 22}, {23, 650, 24}, {22, 6000, 24}, {0, 599, 0}, {0, 600, 1}};
    for (const auto& c : cases) {
        Fuel::SetGlobalFuel(c.units);
        StoreFuelTime(c.seconds_ago);
        Fuel* fuel = MakeFuel();
        RunFrames(1);
        EXPECT_EQ(Fuel::GetGlobalFuel(), c.expected) << c.units << " units, " << c.seconds_ago << " s";
        // A timer below 600 must go together with a pool that is not full, so both sides are
        // compared as booleans.
        EXPECT_EQ(fuel->fuel_timer() < 600, c.expected < 24)
            << c.units << " units, " << c.seconds_ago << " s";
        // The old Fuel is removed and a frame run before the next row stores its values, so that
        // it cannot act on them.
        engine::Destroy(fuel->gameObject());
        RunFrames(1);
    }
    Fuel* fuel = MakeFuel();
    RunFrames(1);
    fuel->IncreaseFuel(30);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 24);
    // GetGlobalFuel clamps on reading, so the stored number itself has to be read to show what was
    // written.
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kGlobalFuel, 0), 24);  // stored clamped, too
}

// The stored 30 replaces the usual maximum of 24, and a profile with no fuel saved starts full at
// the new maximum.
TEST_F(FuelTest, TheServerMaximumIsReadOnThisBuild) {
    engine::PlayerPrefs::SetInt(keys::kServerFuel, 30);
    MakeFuel();
    RunFrames(1);
    EXPECT_EQ(Fuel::fuel_max, 30);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 30);
}

// No Fuel component is made: setting, reading and clamping work through static calls alone.
TEST_F(FuelTest, AStoredValueOutsideThePoolIsClampedWhenRead) {
    Fuel::SetGlobalFuel(-4);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 0);
    Fuel::SetGlobalFuel(99);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 24);
}

// The panel and the flag are set before the first frame, in which the panel is hidden. Spending
// then leaves the reading at 999.
TEST_F(FuelTest, AnUnlimitedBuildAlwaysHasFuelAndHidesThePanel) {
    Fuel* fuel = MakeFuel();
    engine::GameObject* panel = engine::GameObject::Create("fuel_panel");
    fuel->fuel_panel = panel;
    Fuel::is_unlimit = true;  // as the premium and console builds set it
    RunFrames(1);
    EXPECT_EQ(Fuel::GetGlobalFuel(), 999);
    fuel->DecreaseGlobalFuel();
    EXPECT_EQ(Fuel::GetGlobalFuel(), 999);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace game
