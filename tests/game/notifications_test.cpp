// The game's reminders: the registry by key (replace, skip, cancel), the random level's reminder
// that only ever moves earlier, the day reminders scheduled at start with their translated texts,
// the per-frame check that cancels what would fire while the game is played, and the wait for
// the first finished level before asking on newer Android versions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/io/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Notifications.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/device/MyNotifications.h"
#include "game/online/BridgePHP.h"
#include "game/world/Level.h"

namespace game {
namespace {

using engine::DateTime;

// Shows nothing and says so: the tests look at the books, not at a desktop.
class NoDisplay : public engine::NotificationDisplay {
public:
    bool Available() override { return false; }
    bool Show(const engine::LocalNotification&) override { return false; }
    void Close(int) override {}
    void CloseAll() override {}
};

class NotificationsTest : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        engine::Notifications::SetDisplay(std::make_unique<NoDisplay>());
        WriteContent(
            "text/translate.ini",
            "[English]\nNOTIF_1 = Come back\nNOTIF_2 = Your car misses you\nFUEL_REFRESHED = Full tank\n");
        Translate* translate = engine::GameObject::Create("services")->AddComponent<Translate>();
        ASSERT_TRUE(translate->Localize("English"));
        MyNotifications::is_active = true;
    }

    static DateTime At(int hour, int minute = 0) { return DateTime(2025, 6, 20, hour, minute, 0); }

    // The device's schedule for an identifier, if any.
    static const engine::LocalNotification* OnDevice(int id) {
        for (const auto& n : engine::Notifications::Scheduled())
            if (n.id == id) return &n;
        return nullptr;
    }

    MyNotifications* MakeComponent() {
        return engine::GameObject::Create("menu")->AddComponent<MyNotifications>();
    }
};

struct Reschedule {
    const char* what;
    const char* key;
    int id;
    bool first_still_active;
    int second_hour;
    int expected_hour;
};

TEST_F(NotificationsTest, ASecondDateForAKeyReplacesOrIsSkipped) {
    const Reschedule cases[] = {
        {"the random level's reminder never moves later", "l_rnd", 4, true, 11, 10},
        {"the random level's reminder moves earlier", "l_rnd", 4, true, 9, 9},
        {"the same date for it is skipped too", "l_rnd", 4, true, 10, 10},
        {"a cancelled random level reminder takes any new date", "l_rnd", 4, false, 11, 11},
        {"the fuel reminder moves to its newest date", "fuel", 3, true, 11, 11},
        {"so does a day reminder, even earlier", "3days", 1, true, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MyNotifications::ClearAll(true);
        MyNotifications::PushLocalStart(At(10), "first", c.key, c.id);
        if (!c.first_still_active) MyNotifications::PushLocalDelete(c.key, c.id, true);
        MyNotifications::PushLocalStart(At(c.second_hour), "second", c.key, c.id);

        ASSERT_EQ(MyNotifications::active_notifications.size(), 1u);
        const MyNotif& entry = MyNotifications::active_notifications.at(c.key);
        EXPECT_EQ(entry.date_time, At(c.expected_hour));
        EXPECT_TRUE(entry.is_active);
        EXPECT_EQ(entry.android_id, c.id);
        const auto* device = OnDevice(c.id);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->fire_time, At(c.expected_hour)) << "the device keeps what the registry keeps";
        EXPECT_EQ(engine::Notifications::Scheduled().size(), 1u);
    }
}

TEST_F(NotificationsTest, TheFuelReminderScheduledTwiceIsKeptOnce) {
    MyNotifications::PushLocalStart(At(10), "Full tank", "fuel", 3);
    MyNotifications::PushLocalStart(At(10, 30), "Full tank", "fuel", 3);
    ASSERT_EQ(engine::Notifications::Scheduled().size(), 1u);
    const auto& n = engine::Notifications::Scheduled()[0];
    EXPECT_EQ(n.id, 3);
    EXPECT_EQ(n.fire_time, At(10, 30));
    EXPECT_EQ(n.title, "Vorrak 2");
    EXPECT_EQ(n.channel, MyNotifications::AndroidChannelId);
    EXPECT_EQ(n.small_icon, "notif_bio");
    EXPECT_EQ(n.large_icon, "app_icon");
}

TEST_F(NotificationsTest, InitRegistersTheChannelAndSchedulesTheDayReminders) {
    MyNotifications::PushLocalStart(At(9), "stale", "fuel", 3);  // from before: Init starts clean
    MyNotifications::Init();
    ASSERT_TRUE(MyNotifications::is_init);
    ASSERT_EQ(engine::Notifications::Channels().size(), 1u);
    EXPECT_EQ(engine::Notifications::Channels()[0].id, "vorrak2_local_notif");
    EXPECT_EQ(engine::Notifications::Channels()[0].name, "Game Reminders");
    EXPECT_EQ(engine::Notifications::Channels()[0].importance, 3);

    const DateTime now = test::DefaultTestDate();
    ASSERT_EQ(MyNotifications::active_notifications.size(), 2u);
    EXPECT_EQ(MyNotifications::active_notifications.at("3days").date_time, now.AddDays(3));
    EXPECT_EQ(MyNotifications::active_notifications.at("7days").date_time, now.AddDays(7));
    ASSERT_NE(OnDevice(1), nullptr);
    ASSERT_NE(OnDevice(2), nullptr);
    EXPECT_EQ(OnDevice(1)->text, "Come back");
    EXPECT_EQ(OnDevice(2)->text, "Your car misses you");
    EXPECT_EQ(OnDevice(3), nullptr);

    MyNotifications::PushLocalStart(At(11), "later", "fuel", 3);
    MyNotifications::Init();  // once only: nothing is cleared or rescheduled
    EXPECT_NE(OnDevice(3), nullptr);
}

TEST_F(NotificationsTest, NoDayRemindersWhenRemindersAreOff) {
    MyNotifications::is_active = false;
    MyNotifications::Init();
    EXPECT_TRUE(MyNotifications::is_init);
    EXPECT_TRUE(MyNotifications::active_notifications.empty());
    EXPECT_TRUE(engine::Notifications::Scheduled().empty());
}

TEST_F(NotificationsTest, OnNewerAndroidInitWaitsForTheFirstFinishedLevel) {
    Device().os = "Android OS 13 / API-33 (TQ3A)";
    Menu* menu = MakeMenu();
    Level* first = MakeBareLevel(0);
    menu->levels = {first};
    MyNotifications::is_active = false;  // the device's answer decides, not the profile

    MyNotifications::Init();
    EXPECT_FALSE(MyNotifications::is_init);
    EXPECT_TRUE(MyNotifications::is_active);
    EXPECT_EQ(Main::GET_SecurePlayersPrefs(keys::kIsNotifications, 0), 1);
    EXPECT_TRUE(engine::Notifications::Scheduled().empty()) << "nothing before the first finish";

    first->SetPoints(120);
    MyNotifications::Init();
    EXPECT_TRUE(MyNotifications::is_init);
    EXPECT_EQ(engine::Notifications::Scheduled().size(), 2u);
}

TEST_F(NotificationsTest, AReminderFallingDueWhileTheGameRunsIsCancelled) {
    const DateTime start = engine::WallClock::Now();
    MyNotifications::PushLocalStart(start.AddSeconds(10), "Full tank", "fuel", 3);
    MyNotifications::PushLocalStart(start.AddSeconds(40), "road", "l_rnd", 4);
    MyNotifications::PushLocalStart(start.AddDays(3), "Come back", "3days", 1);
    MakeComponent();

    RunFrames(60 * 4);  // no check in the first five seconds
    EXPECT_TRUE(MyNotifications::active_notifications.at("fuel").is_active);
    RunFrames(60 * 2);  // the check at five seconds: the fuel reminder is 5 s away
    EXPECT_FALSE(MyNotifications::active_notifications.at("fuel").is_active);
    EXPECT_EQ(OnDevice(3), nullptr) << "cancelled on the device too";
    EXPECT_TRUE(MyNotifications::active_notifications.at("l_rnd").is_active) << "34 s away: it stays";

    RunFrames(60 * 25);  // thirty seconds in: the random level's is due within 15 s
    EXPECT_FALSE(MyNotifications::active_notifications.at("l_rnd").is_active);
    EXPECT_EQ(OnDevice(4), nullptr);
    EXPECT_TRUE(MyNotifications::active_notifications.at("3days").is_active);
    EXPECT_NE(OnDevice(1), nullptr);
    EXPECT_TRUE(engine::Notifications::Shown().empty()) << "nothing fell due unnoticed";
}

TEST_F(NotificationsTest, WithRemindersOffTheCheckLeavesTheRegistryAlone) {
    MyNotifications::PushLocalStart(engine::WallClock::Now().AddSeconds(3), "Full tank", "fuel", 3);
    MyNotifications::is_active = false;
    MakeComponent();
    RunFrames(60 * 8);
    EXPECT_TRUE(MyNotifications::active_notifications.at("fuel").is_active);
}

TEST_F(NotificationsTest, TheServersProfileStartsTheRemindersOver) {
    Menu* menu = MakeMenu();
    MyNotifications::Init();
    RunFrames(60 * 60);  // a minute later: the day reminders move with the restore
    MyNotifications::PushLocalStart(At(12), "Full tank", "fuel", 3);
    BridgePHP::save_keys_and_values = {{keys::kCoins, 700}};
    menu->SETSaves(true);
    EXPECT_EQ(Menu::GetCoins(), 700);
    ASSERT_EQ(MyNotifications::active_notifications.size(), 2u)
        << "the fuel reminder went with the old profile";
    const DateTime now = engine::WallClock::Now();
    EXPECT_EQ(MyNotifications::active_notifications.at("3days").date_time, now.AddDays(3));
    EXPECT_EQ(OnDevice(3), nullptr);
    ASSERT_NE(OnDevice(2), nullptr);
    EXPECT_EQ(OnDevice(2)->fire_time, now.AddDays(7));
}

TEST_F(NotificationsTest, ClearAllEmptiesTheRegistryOnlyWhenCancellingToo) {
    MyNotifications::PushLocalStart(At(12), "Full tank", "fuel", 3);
    MyNotifications::ClearAll(false);
    EXPECT_EQ(MyNotifications::active_notifications.size(), 1u);
    EXPECT_EQ(engine::Notifications::Scheduled().size(), 1u) << "only what is on screen goes";
    MyNotifications::ClearAll(true);
    EXPECT_TRUE(MyNotifications::active_notifications.empty());
    EXPECT_TRUE(engine::Notifications::Scheduled().empty());
}

}  // namespace
}  // namespace game
