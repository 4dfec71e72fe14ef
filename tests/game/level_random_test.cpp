// The random level: a new car and landscape every 1440 minutes of the wall clock.
#include <set>
#include <string>

#include "GameTestSupport.h"
#include "engine/core/Random.h"
#include "engine/io/DateTime.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/WallClock.h"
#include "engine/services/Notifications.h"
#include "game/core/Main.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/world/Level.h"

namespace game::test {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::WallClock;

// Checks how level 9, set up as the random level, draws a car and a landscape and replaces them
// when the draw has aged out. RandomLvlInit reads the stored draw time and either keeps the result
// or clears it, draws again and stores the new time. Running frames then update the countdown and
// can trigger the next draw without another init. The tests steer this through the stored time and
// the wall clock, which starts at 10:00 on 15 June 2025.
class LevelRandomTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        menu = MakeMenu();
        ASSERT_TRUE(Main::I);
        // The expected sets rely on this size: indices 0 to 3 are ordinary cars and 4 is the
        // tutorial car. A changed car list should stop the tests here.
        ASSERT_EQ(Main::I->cars.size(), 5u);  // the last is the tutorial car
        one = MakeLevel(1);
        random = MakeLevel(9, one);
        random->is_random_lvl = true;
        random->time_label = MakeTextMesh("time_label");
        // A fixed seed makes the repeated draws give the same values on each run, so the set
        // comparisons cannot fail by chance now and then.
        engine::Random::InitState(12345);
    }

    // Every value `draw` gives over many draws.
    template <class F>
    std::set<int> Draws(F draw) {
        // The set drops repeats, so comparing it for equality checks two things at once: each
        // allowed value turned up, and nothing outside the range did. Each draw also writes to the
        // profile, so the last one stays stored.
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(draw());
        return seen;
    }

    // The fallback text makes a missing key differ from a stored empty one.
    std::string StoredRespawnTime() const { return PlayerPrefs::GetString("l9_respawn_time", "<none>"); }

    Menu* menu = nullptr;
    Level* one = nullptr;
    Level* random = nullptr;
};

struct CarCase {
    std::set<int> owned;
    std::set<int> drawn;
};

// Cars are counted from index 0 up to the first one not owned. With 0, 1 and 3 owned the run is 0
// and 1, so car 3 is left out although it was bought.
TEST_F(LevelRandomTest, TheCarIsDrawnFromTheUnbrokenRunOfOwnedCars) {
    const CarCase cases[] = {
        {{0, 1, 2}, {0, 1, 2}},
        {{0, 1, 3}, {0, 1}},           // car 2 breaks the run
        {{}, {0}},                     // nothing owned: car 0
        {{1, 2}, {0}},                 // the run starts at car 0
        {{0, 1, 2, 3}, {0, 1, 2, 3}},  // the tutorial car (the last) is never drawn
    };
    for (const auto& c : cases) {
        // Purchases live in the profile and would carry over: after the first case, the case with
        // nothing owned would still draw from cars 0 to 2.
        PlayerPrefs::DeleteAll();
        for (int car : c.owned) Car::BuyCar(car);
        std::set<int> drawn = Draws([&] { return random->SetRandomCar(); });
        EXPECT_EQ(drawn, c.drawn) << "owned " << c.owned.size() << " cars";
        // One more draw with a known result, to show that the return value, the getter and the
        // stored key agree.
        const int last = random->SetRandomCar();
        EXPECT_EQ(random->GetRandomCar(), last);
        EXPECT_EQ(Main::GET_SecurePlayersPrefs("l9_car", -1), last);
    }
}

// The number of levels from 2 to 4 that have points is the highest landscape index allowed. None
// gives just 0, one gives 0 or 1, and all three give 0 to 3.
TEST_F(LevelRandomTest, TheLandscapeWidensWithTheCompletedLevelsTwoToFour) {
    Level* two = MakeLevel(2);
    Level* three = MakeLevel(3);
    Level* four = MakeLevel(4);
    auto draw = [&] { return static_cast<int>(random->SetRandomSetting()); };

    EXPECT_EQ(Draws(draw), (std::set<int>{0}));
    three->SetPoints(10);
    EXPECT_EQ(Draws(draw), (std::set<int>{0, 1}));  // counted, not matched: level 3 gives the city
    two->SetPoints(10);
    four->SetPoints(10);
    EXPECT_EQ(Draws(draw), (std::set<int>{0, 1, 2, 3}));

    const LvlSetting last = random->SetRandomSetting();
    EXPECT_EQ(random->GetRandomSetting(), last);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs("l9_setting", -1), static_cast<int>(last));
}

// With no stored time the level counts as due. Points, distance and path are filled in first to
// show that a new draw clears results belonging to the old road.
TEST_F(LevelRandomTest, AFirstInitGeneratesAndStoresTheTime) {
    random->SetPoints(900);
    random->SetDistance(1200);
    random->SetRandomLevelPath("1;2;3");

    random->RandomLvlInit();

    EXPECT_EQ(random->GetCurrentPoints(), 0);
    EXPECT_EQ(random->GetDistance(), 0);
    EXPECT_EQ(random->GetRandomLevelPath(), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("l9_car"));
    EXPECT_TRUE(PlayerPrefs::HasKey("l9_setting"));
    // The time is kept as text and parsed again at the next init, so the written format has to
    // stay one that the parser accepts.
    EXPECT_EQ(StoredRespawnTime(), "6/15/2025 10:00:00 AM");
    EXPECT_EQ(random->last_generate_time(), DefaultTestDate());
    EXPECT_EQ(random->point_ren->material()->GetColor("_Color"), menu->map_point_orange);
}

struct DueCase {
    int minutes_ago;
    bool regenerates;
};

// The limit is inclusive: 1439 minutes keeps the road and 1440 replaces it. The case of -30 puts
// the draw half an hour in the future, as after a clock set back, and that road is kept too.
TEST_F(LevelRandomTest, ItRegeneratesOnce1440MinutesHavePassed) {
    const DueCase cases[] = {{0, false}, {2, false}, {1439, false}, {1440, true}, {5000, true}, {-30, false}};
    for (const auto& c : cases) {
        const DateTime generated = DefaultTestDate().AddMinutes(-c.minutes_ago);
        Main::SET_NormalPlayersPrefsString("l9_respawn_time", generated.ToString());
        // The points act as the marker: 700 means the road was kept, 0 that it was replaced. They
        // are set again for each case because a new draw clears them.
        random->SetPoints(700);

        random->RandomLvlInit();

        EXPECT_EQ(random->GetCurrentPoints(), c.regenerates ? 0 : 700) << c.minutes_ago << " minutes ago";
        // A kept road must keep its old time. Storing the current time at each init would push the
        // next draw further away whenever the game starts.
        EXPECT_EQ(StoredRespawnTime(), (c.regenerates ? DefaultTestDate() : generated).ToString())
            << c.minutes_ago;
        EXPECT_EQ(random->last_generate_time(), c.regenerates ? DefaultTestDate() : generated)
            << c.minutes_ago;
    }
}

// Text that cannot be parsed is treated like a draw that is due. The new time overwrites it, so
// the next init can read it again.
TEST_F(LevelRandomTest, AnUnparsableTimeLogsAndRegenerates) {
    Main::SET_NormalPlayersPrefsString("l9_respawn_time", "the day after tomorrow");
    random->SetPoints(700);
    random->SetDistance(300);

    random->RandomLvlInit();

    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Fail parse lvl datetime.")) << ErrorText();
    EXPECT_EQ(random->GetCurrentPoints(), 0);
    EXPECT_EQ(random->GetDistance(), 0);
    EXPECT_EQ(StoredRespawnTime(), "6/15/2025 10:00:00 AM");
}

TEST_F(LevelRandomTest, TheCountdownRunsOnTheWallClockAndRegeneratesTheNextDay) {
    random->RandomLvlInit();  // generated at 10:00
    // The level's own label shows the countdown only when there are points, so without this line
    // the label checks below would fail.
    random->SetPoints(500);   // and raced
    RunFrames(60);            // one second
    EXPECT_EQ(random->time_label->text(), "23:59:59");

    RunFrames(3600);  // another minute
    EXPECT_EQ(random->time_label->text(), "23:58:59");

    // One second short of a full day since the draw, so the 500 points must survive this frame.
    WallClock::FixStart(DateTime(2025, 6, 16, 9, 59, 59));
    RunFrames(1);
    EXPECT_EQ(random->time_label->text(), "0:00:01");
    EXPECT_EQ(random->GetCurrentPoints(), 500);

    // Exactly 24 hours after the draw. The redraw happens while frames run, with no call to
    // RandomLvlInit.
    WallClock::FixStart(DateTime(2025, 6, 16, 10, 0, 0));
    RunFrames(1);
    EXPECT_EQ(random->GetCurrentPoints(), 0);
    EXPECT_EQ(StoredRespawnTime(), "6/16/2025 10:00:00 AM");
    EXPECT_EQ(random->time_label->text(), "");  // no result on the new road yet
    EXPECT_GE(random->GetRandomCar(), 0);
    EXPECT_LE(random->GetRandomCar(), 3);
}

TEST_F(LevelRandomTest, TheCountdownShowsOnlyWithAResult) {
    random->RandomLvlInit();
    random->time_label->set_text("stale");
    RunFrames(60);
    EXPECT_EQ(random->time_label->text(), "stale");  // no points, not current: left alone

    // Being the current level is enough to update the map panel. The level's own label still
    // depends on points and is now cleared instead of left alone.
    Main::current_level = random;
    menu->random_lvl_time_label = MakeTextMesh("panel_time");
    Translate* translate = engine::GameObject::Create("services")->AddComponent<Translate>();
    ASSERT_TRUE(translate->Localize("English"));
    RunFrames(60);
    EXPECT_EQ(random->time_label->text(), "");
    // Two runs of 60 frames make two seconds: 24:00:00 - 0:00:02 = 23:59:58. The words in front
    // come from the translation, which is why Translate is set up first.
    EXPECT_EQ(menu->random_lvl_time_label->text(), "Next in: 23:59:58");
}

// Hours are not padded, while minutes and seconds have two digits. A full day reads 24:00:00, so
// hours must not wrap at 24, and a time past the limit stops at zero instead of going negative.
TEST_F(LevelRandomTest, CountdownFormatsHoursMinutesAndSeconds) {
    random->RandomLvlInit();
    const DateTime start = DefaultTestDate();
    EXPECT_EQ(random->RandomLevelCountdown(start), "24:00:00");
    EXPECT_EQ(random->RandomLevelCountdown(start.AddSeconds(1)), "23:59:59");
    // 14:55:51 after the draw leaves 24:00:00 - 14:55:51 = 9:04:09, which covers the unpadded hour
    // and both padded fields.
    EXPECT_EQ(random->RandomLevelCountdown(start.AddHours(14).AddMinutes(55).AddSeconds(51)), "9:04:09");
    EXPECT_EQ(random->RandomLevelCountdown(start.AddDays(2)), "0:00:00");
}

TEST_F(LevelRandomTest, ANewDrawAnnouncedOnTheMapPanelForTheCurrentLevel) {
    Translate* translate = engine::GameObject::Create("services")->AddComponent<Translate>();
    ASSERT_TRUE(translate->Localize("English"));
    menu->random_lvl_car_label = MakeTextMesh("car_label");
    menu->random_lvl_setting_label = MakeTextMesh("setting_label");
    engine::GameObject* go = engine::GameObject::Create("go");
    // Switched off beforehand, so that finding it active at the end proves the init turned it on.
    go->SetActive(false);
    menu->map_go = go;
    MakeLevel(3)->SetPoints(1);  // desert or city
    Main::current_level = random;

    random->RandomLvlInit();

    const int car = random->GetRandomCar();
    // The draw is random, so the expected texts are built from what was stored and not from fixed
    // values.
    EXPECT_EQ(menu->random_lvl_car_label->text(), Main::I->cars[static_cast<size_t>(car)].name);
    const std::string setting = random->GetRandomSetting() == LvlSetting::LVL_CITY ? "City" : "Desert";
    EXPECT_EQ(menu->random_lvl_setting_label->text(), "Level: " + setting);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(LevelRandomTest, ARacedLevelSchedulesTheNextDrawsNotification) {
    Translate* translate = engine::GameObject::Create("services")->AddComponent<Translate>();
    ASSERT_TRUE(translate->Localize("English"));
    MyNotifications::is_active = true;
    const DateTime generated = DefaultTestDate().AddMinutes(-5);
    Main::SET_NormalPlayersPrefsString("l9_respawn_time", generated.ToString());
    random->SetPoints(400);

    random->RandomLvlInit();

    ASSERT_EQ(engine::Notifications::Scheduled().size(), 1u);
    const auto& n = engine::Notifications::Scheduled().front();
    EXPECT_EQ(n.id, 4);  // the random level's reminder
    EXPECT_EQ(MyNotifications::active_notifications.count("l_rnd"), 1u);
    EXPECT_EQ(n.fire_time, generated.AddMinutes(1440));
    EXPECT_EQ(n.text, "A new random road");
    EXPECT_TRUE(random->is_set_notification_for_random_lvl());
}

// Each part breaks one condition and keeps the others met, so an empty schedule can be put down to
// that condition alone.
TEST_F(LevelRandomTest, NoNotificationTooSoonWithoutAResultOrForTheTestLevel) {
    MyNotifications::is_active = true;
    random->SetPoints(400);
    Main::SET_NormalPlayersPrefsString("l9_respawn_time", DefaultTestDate().AddMinutes(-1).ToString());
    random->RandomLvlInit();  // a minute after the draw
    EXPECT_TRUE(engine::Notifications::Scheduled().empty());

    random->SetPoints(0);
    // An hour is old enough for a notification, which leaves the missing points as the reason for
    // none.
    Main::SET_NormalPlayersPrefsString("l9_respawn_time", DefaultTestDate().AddMinutes(-60).ToString());
    random->RandomLvlInit();
    EXPECT_TRUE(engine::Notifications::Scheduled().empty());

    random->SetPoints(400);
    // The points are back and the hour-old time is still stored, so the test flag is what holds
    // the notification back.
    random->is_random_lvl_test = true;
    random->RandomLvlInit();
    EXPECT_TRUE(engine::Notifications::Scheduled().empty());
}

}  // namespace
}  // namespace game::test
