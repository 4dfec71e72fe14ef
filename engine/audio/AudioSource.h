#pragma once
// AudioSource: a clip player on an object. This is its state (volume, pitch, loop, playing);
// the audio back-end that makes it heard plugs in underneath and keeps the same state.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // clip resource name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void Fields(FieldList<AudioSource>& f) {
        f.Add("clip", &AudioSource::clip)
            .Add("volume", &AudioSource::volume)
            .Add("pitch", &AudioSource::pitch)
            .Add("loop", &AudioSource::loop)
            .Add("playOnAwake", &AudioSource::playOnAwake);
    }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }

    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
