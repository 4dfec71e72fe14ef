#pragma once
// The frame's side of the audio service (see Audio.h); only the audio files include this.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    // The system, once AssembleEngine has built it into the frame (it throws before that).
    static AudioSystem& Get();
    static AudioSystem& Instance();  // for the assembly

    void Track(AudioSource* source);
    AudioDevice& Device();
    void UseDevice(std::unique_ptr<AudioDevice> device);
    void CloseDevice();
    bool HasDevice() const { return device_ != nullptr; }
    void SetListenerVolume(float volume);
    float listener_volume() const { return listener_volume_; }

    void OnEndFrame() override;
    void OnWorldReset() override;

private:
    struct Entry {
        Ref<AudioSource> source;
        VoiceId voice = -1;
        unsigned play_serial = ~0u;  // never a source's own value at first: the first sync plays
        unsigned seek_serial = 0;
        bool paused = false;
        float volume = -1, pitch = -1;
        int loop = -1;
    };

    void Sync(Entry& entry, AudioSource& source);
    // The device forgets every voice; playing sources restart on the next sync where they are.
    void DropVoices();

    std::vector<Entry> entries_;
    std::unique_ptr<AudioDevice> device_;
    float listener_volume_ = 1;
};

}  // namespace engine
