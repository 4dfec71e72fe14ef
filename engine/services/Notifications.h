#pragma once
// Local notifications. The desktop implementation keeps the schedule (and logs it); a run
// that is still open when one falls due shows it in the log.
#include <string>
#include <vector>

#include "engine/io/DateTime.h"

namespace engine {

struct ScheduledNotification {
    std::string id;
    std::string title;
    std::string text;
    DateTime fire_time;
    int channel = 0;
};

class Notifications {
public:
    static void Schedule(const ScheduledNotification& notification);  // replaces one with the same id
    static void Cancel(const std::string& id);
    static void CancelAll();
    static const std::vector<ScheduledNotification>& Scheduled();
    static void Reset();
};

}  // namespace engine
