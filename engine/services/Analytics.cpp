#include "engine/services/Analytics.h"

#include <filesystem>
#include <fstream>

#include "engine/io/Json.h"

namespace engine {
namespace {

struct AnalyticsState {
    std::string folder;
    std::vector<AnalyticsEvent> sent;
};

AnalyticsState& S() {
    static AnalyticsState state;
    return state;
}

void Record(AnalyticsEvent event) {
    AnalyticsState& s = S();
    if (!s.folder.empty()) {
        Json line;
        line["name"] = event.name;
        for (auto& [key, value] : event.parameters)
            std::visit([&](auto& v) { line["parameters"][key] = v; }, value);
        std::error_code ec;
        std::filesystem::create_directories(s.folder, ec);
        std::ofstream out(std::filesystem::path(s.folder) / (event.sink + "_events.jsonl"), std::ios::app);
        if (out) out << line.dump() << '\n';
    }
    s.sent.push_back(std::move(event));
}

}  // namespace

void Analytics::CustomEvent(const std::string& name, std::map<std::string, AnalyticsValue> parameters) {
    Record({"custom", name, std::move(parameters)});
}

void Analytics::DesignEvent(const std::string& name) {
    Record({"design", name, {}});
}

void Analytics::DesignEvent(const std::string& name, double value) {
    Record({"design", name, {{"value", value}}});
}

void Analytics::ProgressionEvent(const std::string& status, const std::string& stage, int score) {
    Record({"progression", stage, {{"status", status}, {"score", int64_t{score}}}});
}

void Analytics::ResourceEvent(bool is_source, const std::string& currency, double amount,
                              const std::string& item_type, const std::string& item_id) {
    Record({"resource",
            currency,
            {{"flow", std::string(is_source ? "source" : "sink")},
             {"amount", amount},
             {"item_type", item_type},
             {"item_id", item_id}}});
}

void Analytics::SetFolder(const std::string& folder) {
    S().folder = folder;
}
const std::vector<AnalyticsEvent>& Analytics::Sent() {
    return S().sent;
}

void Analytics::Reset() {
    S().sent.clear();
    S().folder.clear();
}

}  // namespace engine
