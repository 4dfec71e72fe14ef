#pragma once
// Game time. The clock is pluggable: the real clock for windowed play, or a virtual clock
// that advances a fixed 1/60 s per frame so headless runs are deterministic.
//
// Internally every clock counts integer ticks of 1/300 s, so that a 1/60 s frame (5 ticks)
// and the 0.02 s physics step (6 ticks) stay exact and their sums never drift.
#include <cstdint>
#include <memory>

namespace engine {

constexpr int64_t kTicksPerSecond = 300;

class Clock {
public:
    virtual ~Clock() = default;
    // Ticks elapsed since the previous call (the first call: since construction).
    virtual int64_t AdvanceFrame() = 0;
    // Seconds since the clock started, including time inside the current frame.
    virtual double Realtime() const = 0;
};

// Advances exactly `ticks_per_frame` every frame; real time is virtual too.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(int64_t ticks_per_frame = kTicksPerSecond / 60) : per_frame_(ticks_per_frame) {}
    int64_t AdvanceFrame() override;
    double Realtime() const override { return static_cast<double>(total_) / kTicksPerSecond; }

private:
    int64_t per_frame_;
    int64_t total_ = 0;
};

// The process's monotonic clock, quantised to ticks.
class RealClock : public Clock {
public:
    RealClock();
    int64_t AdvanceFrame() override;
    double Realtime() const override;

private:
    int64_t start_ns_;
    int64_t last_ticks_ = 0;
};

class Time {
public:
    static float time();  // scaled game time of this frame (or physics step)
    static double timeAsDouble();
    static float deltaTime();  // scaled frame time; the fixed step inside a physics step
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float seconds);  // the longest step a frame may report
    static int frameCount();
    static bool inFixedTimeStep();

    // The engine loop's side.
    static void SetClock(std::unique_ptr<Clock> clock);
    static Clock& GetClock();
    static void BeginFrame();     // advances the clock; game time moves by the clamped, scaled delta
    static bool NextFixedStep();  // true while another physics step is due this frame; enters it
    static void EndFixedSteps();  // leaves the physics-step view of deltaTime
    static void Reset();          // a fresh virtual clock, scale 1, frame 0
};

}  // namespace engine
