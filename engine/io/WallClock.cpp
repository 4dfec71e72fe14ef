#include "engine/io/WallClock.h"

#include <chrono>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct WallState {
    std::optional<DateTime> start;
    double start_realtime = 0;
};

WallState& S() {
    static WallState state;
    return state;
}

}  // namespace

DateTime WallClock::Now() {
    const WallState& s = S();
    if (!s.start) return DateTime::FromTimePoint(std::chrono::system_clock::now());
    return s.start->AddSeconds(
        static_cast<double>(static_cast<int64_t>(Time::GetClock().Realtime() - s.start_realtime)));
}

void WallClock::FixStart(const DateTime& start) {
    S().start = start;
    S().start_realtime = Time::GetClock().Realtime();
}

void WallClock::UseSystemClock() {
    S().start.reset();
}
bool WallClock::IsFixed() {
    return S().start.has_value();
}

}  // namespace engine
