#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

}  // namespace engine
