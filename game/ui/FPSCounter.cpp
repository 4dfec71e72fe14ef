#include "game/ui/FPSCounter.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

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
    if (label) label->set_text(Text(Rate(frames_, elapsed)));
    frames_ = 0;
    since_ += elapsed;
}

}  // namespace game
