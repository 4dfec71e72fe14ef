/*
 * Keeps an emitter's own clock and one death time per particle, and from these answers whether it
 * is playing and how many particles live. Play arms the stop action, records the burst and runs
 * Step without moving the clock; Update runs Step with the frame's time. Once nothing is emitted
 * and no death time is left, Step runs the stop action. Drawn particles are simulated separately,
 * from the state and play count read here.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Emit(double at) {
    if (deaths_.size() >= kMaxParticles) return;
    deaths_.push_back(at + std::max(0.0f, startLifetime));
}

void ParticleSystem::Play() {
    // After the duration has run out emitting_ is false, so Play restarts the system even while
    // old particles live.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    ++play_count_;
    stop_pending_ = true;
    emit_start_ = clock_;
    rate_births_ = 0;
    if (emissionEnabled)
        for (int i = 0; i < burstCount; ++i) Emit(clock_);
    Step(false);  // the births due at once
}

void ParticleSystem::Stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() {
    deaths_.clear();
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (emitting_ || particleCount() > 0);
}

bool ParticleSystem::isEmitting() const {
    return emitting_;
}

int ParticleSystem::particleCount() const {
    return static_cast<int>(
        std::count_if(deaths_.begin(), deaths_.end(), [this](double d) { return d > clock_; }));
}

void ParticleSystem::Update() {
    Step(true);
}

void ParticleSystem::Step(bool frame) {
    if (frame) clock_ += Time::deltaTime();
    if (emitting_) {
        const double end = loop ? INFINITY : emit_start_ + std::max(0.0f, duration);
        if (emissionEnabled && emissionRate > 0) {
            // Births fall on exact multiples of 1 / rate from the start, whatever the frame times.
            for (;;) {
                // A rate of 10 over a duration of 1 gives births at 0, 0.1 up to 0.9: ten, since
                // one falling on the end is refused.
                const double born = emit_start_ + static_cast<double>(rate_births_) / emissionRate;
                if (born > clock_ || born >= end) break;
                Emit(born);
                ++rate_births_;
            }
        } else if (emissionRate > 0) {
            // Switched off: the births it skips are not made up later.
            rate_births_ = static_cast<uint64_t>(std::ceil((clock_ - emit_start_) * emissionRate));
        }
        if (clock_ >= end) emitting_ = false;
    }
    deaths_.erase(std::remove_if(deaths_.begin(), deaths_.end(), [this](double d) { return d <= clock_; }),
                  deaths_.end());
    // The stop action waits for a frame: Play may be running inside OnEnable.
    if (!frame || !stop_pending_ || emitting_ || !deaths_.empty()) return;
    // Cleared before the action runs, so one Play leads to at most one stop action.
    stop_pending_ = false;
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            World::Get().Destroy(gameObject());
            break;
    }
}

}  // namespace engine
