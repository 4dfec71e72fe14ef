#include "engine/services/Analytics.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/WallClock.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kEventsFile = "events.jsonl";
constexpr const char* kRotatedFile = "events.1.jsonl";
constexpr const char* kQueueFile = "queue.db";

struct AnalyticsState {
    std::string folder;
    int64_t file_limit = Analytics::kFileLimitBytes;
    AnalyticsQueue queue;
    std::vector<AnalyticsEvent> sent;
};

AnalyticsState& S() {
    static AnalyticsState state;
    return state;
}

std::string LocalTime() {
    const DateTime now = WallClock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return text;
}

Json ToJson(const AnalyticsEvent& event) {
    Json line;
    line["time"] = LocalTime();
    line["name"] = event.name;
    line["parameters"] = Json::object();
    for (auto& [key, value] : event.parameters)
        std::visit([&, &key = key](auto& v) { line["parameters"][key] = v; }, value);
    return line;
}

void AppendToFile(const AnalyticsState& s, const std::string& text) {
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    const fs::path file = fs::path(s.folder) / kEventsFile;
    const auto size = fs::file_size(file, ec);
    if (!ec && static_cast<int64_t>(size + text.size()) > s.file_limit && size > 0) {
        fs::rename(file, fs::path(s.folder) / kRotatedFile, ec);
        if (ec) Log::Warning("Analytics: could not rotate " + file.string() + ": " + ec.message());
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << text;
}

void Record(AnalyticsEvent event) {
    AnalyticsState& s = S();
    Json line = ToJson(event);
    if (event.sink == "custom") {
        if (!s.folder.empty()) AppendToFile(s, line.dump() + "\n");
    } else {
        line["kind"] = event.sink;
        s.queue.Push(line.dump());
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
    // The stage serves as the event's name, and the status becomes a parameter.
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
    AnalyticsState& s = S();
    s.folder = folder;
    s.queue.Open(folder.empty() ? fs::path() : fs::path(folder) / kQueueFile);
}

std::string Analytics::EventsFile() {
    return S().folder.empty() ? std::string() : (fs::path(S().folder) / kEventsFile).string();
}

void Analytics::SetFileLimit(int64_t bytes) {
    S().file_limit = bytes > 0 ? bytes : kFileLimitBytes;
}

AnalyticsQueue& Analytics::Queue() {
    return S().queue;
}

const std::vector<AnalyticsEvent>& Analytics::Sent() {
    return S().sent;
}

void Analytics::Reset() {
    AnalyticsState& s = S();
    s.sent.clear();
    s.folder.clear();
    s.file_limit = kFileLimitBytes;
    s.queue.Close();
}

}  // namespace engine
