#include "engine/services/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> shown;
    std::unique_ptr<NotificationDisplay> display;
    bool display_asked = false;
    bool can_show = false;
};

State& S() {
    static State state;
    return state;
}

// The display is looked for when first needed, so a run that never sends one never touches the
// session bus.
NotificationDisplay* Display() {
    State& s = S();
    if (!s.display_asked) {
        s.display_asked = true;
        if (!s.display) s.display = MakeDesktopNotificationDisplay();
        s.can_show = s.display && s.display->Available();
        if (!s.can_show)
            Log::Info(
                "Notifications: no desktop notification service (no session bus or no daemon on it); "
                "reminders are kept but not shown");
    }
    return s.can_show ? s.display.get() : nullptr;
}

}  // namespace

void Notifications::RegisterChannel(const NotificationChannel& channel) {
    auto& list = S().channels;
    std::erase_if(list, [&](const NotificationChannel& c) { return c.id == channel.id; });
    list.push_back(channel);
}

const std::vector<NotificationChannel>& Notifications::Channels() {
    return S().channels;
}

void Notifications::Send(const LocalNotification& notification) {
    auto& list = S().scheduled;
    std::erase_if(list, [&](const LocalNotification& n) { return n.id == notification.id; });
    list.push_back(notification);
    Display();  // says once, at the first reminder, when none will be shown
}

void Notifications::Cancel(int id) {
    State& s = S();
    std::erase_if(s.scheduled, [&](const LocalNotification& n) { return n.id == id; });
    const size_t before = s.shown.size();
    std::erase_if(s.shown, [&](const LocalNotification& n) { return n.id == id; });
    if (s.shown.size() != before && s.can_show) s.display->Close(id);
}

void Notifications::CancelAllShown() {
    State& s = S();
    if (!s.shown.empty() && s.can_show) s.display->CloseAll();
    s.shown.clear();
}

void Notifications::CancelAllScheduled() {
    S().scheduled.clear();
}

void Notifications::Poll(const DateTime& now) {
    State& s = S();
    for (size_t i = 0; i < s.scheduled.size();) {
        if (now < s.scheduled[i].fire_time) {
            ++i;
            continue;
        }
        LocalNotification due = s.scheduled[i];
        s.scheduled.erase(s.scheduled.begin() + static_cast<long>(i));
        if (NotificationDisplay* display = Display()) {
            if (!display->Show(due))
                Log::Warning("Notifications: the desktop did not show #" + std::to_string(due.id));
        }
        std::erase_if(s.shown, [&](const LocalNotification& n) { return n.id == due.id; });
        s.shown.push_back(std::move(due));
    }
}

const std::vector<LocalNotification>& Notifications::Scheduled() {
    return S().scheduled;
}

const std::vector<LocalNotification>& Notifications::Shown() {
    return S().shown;
}

bool Notifications::CanShow() {
    return Display() != nullptr;
}

void Notifications::SetDisplay(std::unique_ptr<NotificationDisplay> display) {
    State& s = S();
    s.display = std::move(display);
    s.display_asked = false;
    s.can_show = false;
}

void Notifications::Reset() {
    S() = State{};
}

}  // namespace engine
