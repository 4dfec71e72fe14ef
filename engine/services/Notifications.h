#pragma once
// Local notifications: reminders the game asks to be shown at a date. A desktop has no
// notification scheduler, so the schedule is kept here and a reminder whose time comes while the
// game runs is handed to the desktop's notification service (libnotify over the session D-Bus)
// when there is one. Without a session bus or a notification daemon the bookkeeping runs the same
// and nothing is shown; that is logged once per run.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/DateTime.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    int id = 0;  // one notification per id: sending an id again replaces it
    std::string title;
    std::string text;
    std::string small_icon;
    std::string large_icon;
    std::string channel;
    DateTime fire_time;
};

// What puts a due notification on the screen. The default is the desktop's service; tests give
// their own.
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    // Whether anything can be shown at all (asked once per display).
    virtual bool Available() = 0;
    virtual bool Show(const LocalNotification& n) = 0;
    virtual void Close(int id) = 0;
    virtual void CloseAll() = 0;
};

// The desktop's service over libnotify; unavailable without a session bus, without a daemon
// answering on it, or in a build without libnotify.
std::unique_ptr<NotificationDisplay> MakeDesktopNotificationDisplay();

class Notifications {
public:
    static void RegisterChannel(const NotificationChannel& channel);
    static const std::vector<NotificationChannel>& Channels();

    // Schedules it for its fire time; one already kept under the same id is replaced.
    static void Send(const LocalNotification& notification);
    // Takes it off the schedule and off the screen.
    static void Cancel(int id);
    static void CancelAllShown();
    static void CancelAllScheduled();

    // Shows every scheduled notification whose time has come (at most once each).
    static void Poll(const DateTime& now);

    static const std::vector<LocalNotification>& Scheduled();
    static const std::vector<LocalNotification>& Shown();
    // Whether the desktop's service shows them (false: bookkeeping only).
    static bool CanShow();

    static void SetDisplay(std::unique_ptr<NotificationDisplay> display);
    // Back to an empty schedule and the desktop's display (asked again when first needed).
    static void Reset();
};

}  // namespace engine
