/*
 * Keeps a source's playing state and position, which RunTo moves along the unscaled clock. Play
 * registers the source with AudioSystem, which then runs it each frame and passes changes to the
 * device; the serial counters announce restarts and seeks.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    time_ = 0;
    synced_at_ = Time::unscaledTime();
    ++play_serial_;
    // After Stop and Play within one frame the old entry is still there, so no second one is
    // added.
    if (!tracked_) {
        tracked_ = true;
        AudioSystem::Get().Track(this);
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Counts the time up to now. The clip may run out here, which leaves nothing to pause.
    RunTo(Time::unscaledTime());
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Leaves the paused stretch out of the next elapsed time.
    synced_at_ = Time::unscaledTime();
}

void AudioSource::set_time(float seconds) {
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clipLength()));
    synced_at_ = Time::unscaledTime();
    ++seek_serial_;
}

std::shared_ptr<const AudioClip> AudioSource::clipAsset() const {
    // A failed load counts as resolved too, so it isn't retried until the name changes.
    if (!asset_resolved_ || asset_name_ != clip) {
        asset_resolved_ = true;
        asset_name_ = clip;
        asset_.reset();
        if (!clip.empty()) asset_ = Resources::Load<AudioClip>(clip);  // a miss is logged there, once
    }
    return asset_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> asset) {
    clip = asset ? asset->resource_name() : std::string();
    asset_ = std::move(asset);
    // The matching name keeps clipAsset from loading over the clip handed in.
    asset_name_ = clip;
    asset_resolved_ = true;
}

float AudioSource::clipLength() const {
    auto asset = clipAsset();
    return asset ? asset->length() : 0.0f;
}

void AudioSource::RunTo(double now) {
    const double elapsed = now - synced_at_;
    synced_at_ = now;
    if (!playing_ || paused_ || elapsed <= 0) return;
    // A negative pitch holds the position rather than running backwards.
    time_ += elapsed * std::max(0.0f, pitch);
    const double length = clipLength();
    if (loop) {
        // Keeps the overshoot: 4.5 s in a 2 s clip becomes 0.5 s.
        if (length > 0 && time_ >= length) time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        Stop();
    }
}

}  // namespace engine
