#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct LogState {
    // Ordered by id, and ids only grow, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
    int next_id = 1;
    bool echo = true;
    bool writing = false;  // a sink that logs must not recurse forever
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Info(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string& text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    LogEntry entry{Time::realtimeSinceStartup(), level, text};
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    // A message logged from inside a sink is still echoed, but reaches no sink.
    if (s.writing) return;
    s.writing = true;
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    // A sink removed during this loop still gets this entry; one added during it starts with the
    // next.
    for (auto& [id, sink] : sinks) sink(entry);
    s.writing = false;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int id = s.next_id++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetEcho(bool echo) {
    State().echo = echo;
}
bool Log::Echo() {
    return State().echo;
}

void Log::Reset() {
    // next_id keeps counting, so an id from before the reset cannot remove a sink added after it.
    LogState& s = State();
    s.sinks.clear();
    s.echo = true;
    s.writing = false;
}

}  // namespace engine
