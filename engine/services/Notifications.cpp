#include "engine/services/Notifications.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<ScheduledNotification>& List() {
    static std::vector<ScheduledNotification> list;
    return list;
}

}  // namespace

void Notifications::Schedule(const ScheduledNotification& notification) {
    Cancel(notification.id);
    List().push_back(notification);
    Log::Info("Notification '" + notification.id + "' scheduled for " + notification.fire_time.ToString());
}

void Notifications::Cancel(const std::string& id) {
    std::erase_if(List(), [&](const ScheduledNotification& n) { return n.id == id; });
}

void Notifications::CancelAll() {
    List().clear();
}
const std::vector<ScheduledNotification>& Notifications::Scheduled() {
    return List();
}
void Notifications::Reset() {
    List().clear();
}

}  // namespace engine
