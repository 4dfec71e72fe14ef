#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr int64_t kFixedStepTicks = 6;   // 0.02 s
constexpr int64_t kMaxDeltaTicks = 100;  // 1/3 s

struct TimeState {
    std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>();
    int64_t unscaled_ticks = 0;
    int64_t unscaled_delta_ticks = 0;
    double game_ticks = 0;  // scaled; exact while the scale is 0 or 1
    double game_delta_ticks = 0;
    double fixed_accumulator = 0;  // scaled ticks not yet simulated
    double fixed_time_ticks = 0;   // game time at the end of the latest physics step
    float scale = 1;
    int64_t max_delta_ticks = kMaxDeltaTicks;
    int frame = 0;
    bool in_fixed = false;
};

TimeState& S() {
    static TimeState state;
    return state;
}

int64_t SteadyNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t VirtualClock::AdvanceFrame() {
    total_ += per_frame_;
    return per_frame_;
}

RealClock::RealClock() : start_ns_(SteadyNs()) {}

int64_t RealClock::AdvanceFrame() {
    // Converts the total since the start, not each frame alone, so the cut-off part of a tick
    // carries over. Two 5 ms frames are 1.5 ticks each: the totals are 1 and 3, giving deltas of 1
    // and 2.
    int64_t now = (SteadyNs() - start_ns_) * kTicksPerSecond / 1'000'000'000;
    int64_t delta = now - last_ticks_;
    last_ticks_ = now;
    return delta;
}

double RealClock::Realtime() const {
    return static_cast<double>(SteadyNs() - start_ns_) * 1e-9;
}

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    const TimeState& s = S();
    return (s.in_fixed ? s.fixed_time_ticks : s.game_ticks) / kTicksPerSecond;
}

float Time::deltaTime() {
    const TimeState& s = S();
    if (s.in_fixed) return fixedDeltaTime();
    return static_cast<float>(s.game_delta_ticks / kTicksPerSecond);
}

float Time::unscaledTime() {
    return static_cast<float>(static_cast<double>(S().unscaled_ticks) / kTicksPerSecond);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(static_cast<double>(S().unscaled_delta_ticks) / kTicksPerSecond);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(S().clock->Realtime());
}
float Time::fixedDeltaTime() {
    return static_cast<float>(static_cast<double>(kFixedStepTicks) / kTicksPerSecond);
}
float Time::timeScale() {
    return S().scale;
}
void Time::SetTimeScale(float scale) {
    S().scale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return static_cast<float>(static_cast<double>(S().max_delta_ticks) / kTicksPerSecond);
}
void Time::set_maximumDeltaTime(float seconds) {
    S().max_delta_ticks = std::max<int64_t>(1, std::llround(static_cast<double>(seconds) * kTicksPerSecond));
}
int Time::frameCount() {
    return S().frame;
}
bool Time::inFixedTimeStep() {
    return S().in_fixed;
}

void Time::SetClock(std::unique_ptr<Clock> clock) {
    // A null clock is ignored because BeginFrame and the realtime call dereference it unchecked.
    if (clock) S().clock = std::move(clock);
}

Clock& Time::GetClock() {
    return *S().clock;
}

void Time::BeginFrame() {
    TimeState& s = S();
    int64_t delta = std::max<int64_t>(0, s.clock->AdvanceFrame());
    s.unscaled_delta_ticks = delta;
    s.unscaled_ticks += delta;
    // The clamp comes before the scale and leaves unscaled time alone. After a 1 s stall at scale
    // 0.5 with the default limit, unscaled time moves 300 ticks and game time 50.
    s.game_delta_ticks = static_cast<double>(std::min(delta, s.max_delta_ticks)) * s.scale;
    // Physics time runs on its own count of steps; it lags game time by what is accumulated.
    s.game_ticks += s.game_delta_ticks;
    s.fixed_accumulator += s.game_delta_ticks;
    s.frame++;
}

bool Time::NextFixedStep() {
    TimeState& s = S();
    // A hair of tolerance so a scale like 0.5 does not lose a step to rounding.
    if (s.fixed_accumulator + 1e-9 < kFixedStepTicks) {
        s.in_fixed = false;
        return false;
    }
    // With 5-tick frames at scale 1, the first frame has 5 and no step, the second has 10, one
    // step and 4 left over; six frames give five steps. When the tolerance let a step through, the
    // tiny negative rest is carried on, so no time is gained.
    s.fixed_accumulator -= kFixedStepTicks;
    s.fixed_time_ticks += kFixedStepTicks;
    s.in_fixed = true;
    return true;
}

void Time::EndFixedSteps() {
    S().in_fixed = false;
}

void Time::Reset() {
    S() = TimeState{};
}

}  // namespace engine
