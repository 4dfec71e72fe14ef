#pragma once
// The engine log: every line goes to the registered sinks (stderr by default, the
// headless report, the in-game overlay). No global state that a test cannot reset.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    double time = 0;  // unscaled seconds since start-up when it was written
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Echo to stderr (on by default; tests and headless runs may silence it).
    static void SetEcho(bool echo);
    static bool Echo();

    // Drops every sink and restores the defaults.
    static void Reset();
};

}  // namespace engine
