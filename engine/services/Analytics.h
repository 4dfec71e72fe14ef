#pragma once
// Analytics: the engine's custom events (a name with named parameters) and the analytics
// service's design, progression and resource events. The local implementation appends every
// event as a JSON line under the data folder's analytics/ and keeps the run's events in memory.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int64_t, double, bool, std::string>;

struct AnalyticsEvent {
    std::string sink;  // "custom", "design", "progression", "resource"
    std::string name;
    std::map<std::string, AnalyticsValue> parameters;
};

class Analytics {
public:
    static void CustomEvent(const std::string& name, std::map<std::string, AnalyticsValue> parameters = {});
    static void DesignEvent(const std::string& name);
    static void DesignEvent(const std::string& name, double value);
    static void ProgressionEvent(const std::string& status, const std::string& stage, int score);
    static void ResourceEvent(bool is_source, const std::string& currency, double amount,
                              const std::string& item_type, const std::string& item_id);

    // Where the files go; empty keeps events in memory only.
    static void SetFolder(const std::string& folder);
    static const std::vector<AnalyticsEvent>& Sent();
    static void Reset();
};

}  // namespace engine
