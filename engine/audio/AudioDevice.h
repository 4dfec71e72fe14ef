#pragma once
// The audio back-end under the sources. Playback position and playing state are kept by the
// engine on the unscaled clock for every back-end (Audio.h), so a back-end only has to make
// the voices heard: OpenAL Soft when a device opens, otherwise the silent device.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = int;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;

    // A voice plays one source; -1 when the device has no more.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` (may be null: silence) at `offset` seconds into it.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float offset) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Seek(VoiceId voice, float offset) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetListenerVolume(float volume) = 0;
};

// Makes no sound; remembers what every voice was told, so tests can see what a real device
// would have been asked to do.
class SilentAudioDevice : public AudioDevice {
public:
    struct Voice {
        bool in_use = false;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 1;
        float pitch = 1;
        float offset = 0;  // where the latest Play or Seek put it
        std::shared_ptr<const AudioClip> clip;
    };

    std::string name() const override { return "silent"; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float offset) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Seek(VoiceId voice, float offset) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetListenerVolume(float volume) override { listener_volume_ = volume; }

    // Null for an id that is not in use.
    const Voice* voice(VoiceId id) const;
    int VoicesInUse() const;
    float listener_volume() const { return listener_volume_; }

private:
    Voice* At(VoiceId id);
    std::vector<Voice> voices_;
    float listener_volume_ = 1;
};

// OpenAL Soft on the default device, or null with the reason when the library or a device
// is missing (a machine without a sound card has none unless ALSOFT_DRIVERS=null).
std::unique_ptr<AudioDevice> OpenOpenAlDevice(std::string* why);

}  // namespace engine
