#pragma once
// Analytics: the engine's custom events (a name with named parameters) and the analytics
// service's design, progression and resource events, each to a sink of its own under the data
// folder's analytics/ (SetFolder):
// - custom events are appended to events.jsonl, one JSON object a line with the local time;
//   when the file would pass the size limit (10 MB) it becomes events.1.jsonl (replacing the
//   one before) and a new file starts;
// - the service's events wait in queue.db (AnalyticsQueue) for the server client to send them
//   in batches; at most 10,000 wait, the oldest dropped first.
// The run's events are also kept in memory (Sent) for tests.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/AnalyticsQueue.h"

namespace engine {

using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;

struct AnalyticsEvent {
    std::string sink;  // "custom", "design", "progression", "resource"
    std::string name;
    std::map<std::string, AnalyticsValue> parameters;
};

class Analytics {
public:
    static constexpr int64_t kFileLimitBytes = 10 * 1024 * 1024;

    static void CustomEvent(const std::string& name, std::map<std::string, AnalyticsValue> parameters = {});
    static void DesignEvent(const std::string& name);
    static void DesignEvent(const std::string& name, double value);
    static void ProgressionEvent(const std::string& status, const std::string& stage, int score);
    static void ResourceEvent(bool is_source, const std::string& currency, double amount,
                              const std::string& item_type, const std::string& item_id);

    // Where the sinks go; empty keeps the file sink off and the queue in memory.
    static void SetFolder(const std::string& folder);
    static std::string EventsFile();  // the custom events' file, empty without a folder
    // The size at which the events file is rotated (kFileLimitBytes unless set).
    static void SetFileLimit(int64_t bytes);
    // The service's events waiting to be sent.
    static AnalyticsQueue& Queue();

    static const std::vector<AnalyticsEvent>& Sent();
    static void Reset();
};

}  // namespace engine
