#include "game/ui/FPSCounter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/FrameStats.h"

namespace game {
namespace {

// The reading after the rate: the mean real time a frame took over it, in milliseconds to a
// tenth, and the draw calls of the last frame drawn ("16.7 ms  87 draws").
std::string Cost(int frames, float seconds, uint64_t draw_calls) {
    char ms[32] = "-";
    if (frames > 0 && seconds > 0)
        std::snprintf(ms, sizeof ms, "%.1f", static_cast<double>(seconds) * 1000.0 / frames);
    return std::string(ms) + " ms  " + std::to_string(draw_calls) + " draws";
}

}  // namespace

int FPSCounter::Rate(int frames, float seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int>(std::lround(static_cast<float>(frames) / seconds));
}

void FPSCounter::OnEnable() {
    frames_ = 0;
    since_ = engine::Time::realtimeSinceStartup();
}

void FPSCounter::Update() {
    frames_++;
    const float elapsed = engine::Time::realtimeSinceStartup() - since_;
    if (elapsed < update_interval) return;
    if (label)
        label->set_text(Text(Rate(frames_, elapsed)) + "  " +
                        Cost(frames_, elapsed, engine::FrameStats::lastDrawCalls()));
    frames_ = 0;
    since_ += elapsed;
}

}  // namespace game
