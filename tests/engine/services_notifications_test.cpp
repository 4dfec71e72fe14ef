// Local notifications on a desktop: the schedule is kept by the engine, a notification is handed
// to the display once its time has come (once), an id sent again replaces the first, cancelling
// takes it off the schedule and the screen; without a desktop service the books run the same and
// the missing service is said once.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/DateTime.h"
#include "engine/services/Notifications.h"

namespace engine {
namespace {

struct DisplayRecord {
    bool available = true;
    std::vector<std::string> shown;  // texts, in order
    std::vector<int> closed;
    int close_all = 0;
    int asked = 0;
};

class FakeDisplay : public NotificationDisplay {
public:
    explicit FakeDisplay(DisplayRecord& r) : r_(r) {}
    bool Available() override {
        r_.asked++;
        return r_.available;
    }
    bool Show(const LocalNotification& n) override {
        r_.shown.push_back(n.text);
        return true;
    }
    void Close(int id) override { r_.closed.push_back(id); }
    void CloseAll() override { r_.close_all++; }

private:
    DisplayRecord& r_;
};

const DateTime kNow(2026, 3, 10, 12, 0, 0);

LocalNotification Note(int id, const std::string& text, int seconds_from_now) {
    return {id,
            "Vorrak 2",
            text,
            "notif_bio",
            "app_icon",
            "vorrak2_local_notif",
            kNow.AddSeconds(seconds_from_now)};
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Notifications::Reset();
        Notifications::SetDisplay(std::make_unique<FakeDisplay>(display_));
        sink_ = Log::AddSink([this](const LogEntry& e) { log_.push_back(e.text); });
    }
    void TearDown() override {
        Log::RemoveSink(sink_);
        Notifications::Reset();
    }
    int LinesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : log_) n += line.find(fragment) != std::string::npos;
        return n;
    }
    DisplayRecord display_;
    std::vector<std::string> log_;
    int sink_ = 0;
};

TEST_F(NotificationsTest, ANotificationIsShownOnceWhenItsTimeComes) {
    Notifications::Send(Note(1, "three days", 60));
    Notifications::Send(Note(3, "fuel", 10));

    Notifications::Poll(kNow.AddSeconds(9));
    EXPECT_TRUE(display_.shown.empty());
    Notifications::Poll(kNow.AddSeconds(10));  // due exactly now
    EXPECT_EQ(display_.shown, (std::vector<std::string>{"fuel"}));
    Notifications::Poll(kNow.AddSeconds(30));
    EXPECT_EQ(display_.shown, (std::vector<std::string>{"fuel"})) << "shown once only";
    ASSERT_EQ(Notifications::Scheduled().size(), 1u);
    EXPECT_EQ(Notifications::Scheduled()[0].id, 1);
    ASSERT_EQ(Notifications::Shown().size(), 1u);
    EXPECT_EQ(Notifications::Shown()[0].id, 3);
}

TEST_F(NotificationsTest, SendingAnIdAgainReplacesItsDateAndText) {
    Notifications::Send(Note(3, "first", 10));
    Notifications::Send(Note(3, "second", 100));
    ASSERT_EQ(Notifications::Scheduled().size(), 1u);
    Notifications::Poll(kNow.AddSeconds(50));
    EXPECT_TRUE(display_.shown.empty()) << "the first date no longer holds";
    Notifications::Poll(kNow.AddSeconds(100));
    EXPECT_EQ(display_.shown, (std::vector<std::string>{"second"}));
}

TEST_F(NotificationsTest, CancellingTakesItOffTheScheduleAndOffTheScreen) {
    Notifications::Send(Note(1, "a", 10));
    Notifications::Send(Note(2, "b", 20));
    Notifications::Send(Note(4, "c", 500));
    Notifications::Poll(kNow.AddSeconds(10));  // "a" is on screen

    Notifications::Cancel(2);  // scheduled: never shown
    Notifications::Cancel(1);  // shown: closed
    Notifications::Cancel(7);  // unknown: nothing happens
    Notifications::Poll(kNow.AddSeconds(60));
    EXPECT_EQ(display_.shown, (std::vector<std::string>{"a"}));
    EXPECT_EQ(display_.closed, (std::vector<int>{1}));
    ASSERT_EQ(Notifications::Scheduled().size(), 1u);
    EXPECT_EQ(Notifications::Scheduled()[0].id, 4);

    Notifications::Poll(kNow.AddSeconds(500));
    Notifications::CancelAllShown();
    EXPECT_EQ(display_.close_all, 1);
    EXPECT_TRUE(Notifications::Shown().empty());
    Notifications::Send(Note(5, "d", 900));
    Notifications::CancelAllScheduled();
    EXPECT_TRUE(Notifications::Scheduled().empty());
}

TEST_F(NotificationsTest, WithoutAServiceTheBooksRunAndTheLackIsSaidOnce) {
    display_.available = false;
    Notifications::SetDisplay(std::make_unique<FakeDisplay>(display_));
    for (int i = 1; i <= 4; ++i) Notifications::Send(Note(i, "n" + std::to_string(i), i * 10));
    EXPECT_FALSE(Notifications::CanShow());
    Notifications::Poll(kNow.AddSeconds(25));
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(Notifications::Shown().size(), 2u) << "the ones due are off the schedule all the same";
    EXPECT_EQ(Notifications::Scheduled().size(), 2u);
    EXPECT_EQ(display_.asked, 1) << "the display is asked once";
    EXPECT_EQ(LinesWith("no desktop notification service"), 1);
}

TEST_F(NotificationsTest, NothingTouchesTheDisplayUntilANotificationIsSent) {
    Notifications::Poll(kNow);
    Notifications::Cancel(1);
    EXPECT_EQ(display_.asked, 0);
    EXPECT_EQ(LinesWith("notification service"), 0);
}

// The desktop's own display, as found on this machine: without any session bus, and on a bus of
// our own where no notification daemon answers, it reports that it shows nothing.
class DesktopDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"}) {
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        runtime_ = std::filesystem::temp_directory_path() / ("rr-notify-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime_);
    }
    void TearDown() override {
        if (bus_pid_ > 0) {
            ::kill(bus_pid_, SIGTERM);
            // The bus is not our child (it forked away): wait, a bounded while, for it to go, as it
            // removes its own socket on the way out.
            for (int i = 0; i < 200 && ::kill(bus_pid_, 0) == 0; ++i) ::usleep(10000);
        }
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ec;  // whatever the bus left or took away on its way out
        std::filesystem::remove_all(runtime_, ec);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::filesystem::path runtime_;
    int bus_pid_ = 0;
};

TEST_F(DesktopDisplayTest, NoSessionBusMeansNothingIsShown) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);  // an empty folder: no "bus" socket in it
    EXPECT_FALSE(MakeDesktopNotificationDisplay()->Available());
}

TEST_F(DesktopDisplayTest, ABusWithoutANotificationDaemonShowsNothing) {
    if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "dbus-daemon is not installed";
    const std::string socket = (runtime_ / "bus").string();
    const std::string command = "dbus-daemon --session --fork --print-pid --address=unix:path=" + socket;
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    if (std::fscanf(out, "%d", &bus_pid_) != 1) bus_pid_ = 0;
    ::pclose(out);
    ASSERT_GT(bus_pid_, 0) << "the test's own session bus did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
    EXPECT_FALSE(MakeDesktopNotificationDisplay()->Available());
}

}  // namespace
}  // namespace engine
