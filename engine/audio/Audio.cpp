#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// --- the system -----------------------------------------------------------------------------

AudioSystem& AudioSystem::Get() {
    return Joined(Instance(), "The audio system");
}

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

void AudioSystem::Track(AudioSource* source) {
    entries_.push_back(Entry{Ref<AudioSource>(source)});
}

AudioDevice& AudioSystem::Device() {
    // Init ends in UseDevice with OpenAL or the silent device, so device_ is set before it is
    // dereferenced.
    if (!device_) Audio::Init(AudioBackend::Auto);
    return *device_;
}

void AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device) {
    // The voices must go while the old device still exists, since their ids belong to it.
    DropVoices();
    device_ = std::move(device);
    device_->SetListenerVolume(listener_volume_);
}

void AudioSystem::CloseDevice() {
    DropVoices();
    device_.reset();
}

void AudioSystem::SetListenerVolume(float volume) {
    listener_volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->SetListenerVolume(listener_volume_);
}

void AudioSystem::DropVoices() {
    for (Entry& e : entries_) {
        if (device_ && e.voice >= 0) device_->DestroyVoice(e.voice);
        // Keeping just the source resets voice and serials, so the next Sync creates a voice and
        // plays from the source's present time.
        e = Entry{e.source};
    }
}

void AudioSystem::OnWorldReset() {
    // The sources went without their hooks; only the device's voices are left to free.
    for (Entry& e : entries_)
        if (device_ && e.voice >= 0) device_->DestroyVoice(e.voice);
    entries_.clear();
}

void AudioSystem::OnEndFrame() {
    const double now = Time::unscaledTime();
    for (size_t i = 0; i < entries_.size();) {
        Entry& e = entries_[i];
        AudioSource* source = e.source.get();
        // Running the clock first lets a clip that ends this frame give up its voice in the same
        // pass. A paused source still has playing_ set and keeps its voice.
        if (source) source->RunTo(now);
        if (!source || !source->playing_) {
            if (e.voice >= 0) {
                Device().Stop(e.voice);
                Device().DestroyVoice(e.voice);
            }
            // Lets a later Play register the source again.
            if (source) source->tracked_ = false;
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Sync(e, *source);
        ++i;
    }
}

void AudioSystem::Sync(Entry& e, AudioSource& s) {
    AudioDevice& device = Device();
    if (e.voice < 0) {
        e.voice = device.CreateVoice();
        if (e.voice < 0) return;  // out of voices: it stays silent but keeps its time
    }
    // Settings go out before Play, so a new voice starts with the right volume, pitch and loop.
    if (e.volume != s.volume) device.SetVolume(e.voice, e.volume = s.volume);
    if (e.pitch != s.pitch) device.SetPitch(e.voice, e.pitch = s.pitch);
    if (e.loop != static_cast<int>(s.loop)) device.SetLoop(e.voice, (e.loop = s.loop) != 0);
    if (e.play_serial != s.play_serial_) {
        device.Play(e.voice, s.clipAsset(), s.time());
        e.play_serial = s.play_serial_;
        // Play already starts at the present time, so a seek made before it counts as done: Play
        // and set_time in one frame reach the device as one Play.
        e.seek_serial = s.seek_serial_;
        e.paused = false;
    }
    if (e.seek_serial != s.seek_serial_) {
        device.Seek(e.voice, s.time());
        e.seek_serial = s.seek_serial_;
    }
    // Checked after Play, so a source played and paused within one frame is started, then paused.
    if (e.paused != s.paused_) {
        if (s.paused_)
            device.Pause(e.voice);
        else
            device.Resume(e.voice);
        e.paused = s.paused_;
    }
}

// --- the service ----------------------------------------------------------------------------

void Audio::Init(AudioBackend backend) {
    AudioSystem& system = AudioSystem::Get();
    // This text survives only when Silent was requested; a failed OpenAL attempt overwrites it.
    std::string why = "asked for";
    std::unique_ptr<AudioDevice> device;
    if (backend != AudioBackend::Silent) device = OpenOpenAlDevice(&why);
    if (device) {
        Log::Info("Audio: " + device->name());
    } else {
        Log::Info("Audio: silent back-end (" + why + ")");
        device = std::make_unique<SilentAudioDevice>();
    }
    system.UseDevice(std::move(device));
}

void Audio::Shutdown() {
    AudioSystem::Get().CloseDevice();
}

bool Audio::IsSilent() {
    return Silent() != nullptr;
}

std::string Audio::BackendName() {
    return Device().name();
}

AudioDevice& Audio::Device() {
    return AudioSystem::Get().Device();
}

// Goes through Device(), so even asking opens a device when there is none.
const SilentAudioDevice* Audio::Silent() {
    return dynamic_cast<const SilentAudioDevice*>(&Device());
}

float Audio::volume() {
    return AudioSystem::Get().listener_volume();
}

void Audio::set_volume(float volume) {
    AudioSystem::Get().SetListenerVolume(volume);
}

}  // namespace engine
