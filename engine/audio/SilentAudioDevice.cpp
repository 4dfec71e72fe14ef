/*
 * Does a sound device's bookkeeping without making any sound. A VoiceId is the index of a slot in
 * voices_, and calls that take an id look it up through At, so an id that is out of range or freed
 * is ignored. Play, Pause and the setters only record state in the slot; the playback offset moves
 * only when Play or Seek sets it.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

// Takes the lowest free slot before growing: with 0 and 2 in use, the next id is 1. An id can
// therefore come back for a different voice after DestroyVoice.
VoiceId SilentAudioDevice::CreateVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].in_use) {
            voices_[i] = Voice{};
            voices_[i].in_use = true;
            return static_cast<VoiceId>(i);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().in_use = true;
    return static_cast<VoiceId>(voices_.size() - 1);
}

SilentAudioDevice::Voice* SilentAudioDevice::At(VoiceId id) {
    if (id < 0 || static_cast<size_t>(id) >= voices_.size() || !voices_[id].in_use) return nullptr;
    return &voices_[id];
}

const SilentAudioDevice::Voice* SilentAudioDevice::voice(VoiceId id) const {
    return const_cast<SilentAudioDevice*>(this)->At(id);
}

int SilentAudioDevice::VoicesInUse() const {
    int n = 0;
    for (const auto& v : voices_) n += v.in_use ? 1 : 0;
    return n;
}

void SilentAudioDevice::DestroyVoice(VoiceId id) {
    // The slot is cleared, not erased, because erasing would shift the ids of the voices after it.
    if (Voice* v = At(id)) *v = Voice{};
}

// Volume, pitch and loop are left as they were set, so they carry over from one clip to the next.
void SilentAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float offset) {
    if (Voice* v = At(id)) {
        v->clip = std::move(clip);
        v->offset = offset;
        v->playing = true;
        v->paused = false;
    }
}

void SilentAudioDevice::Pause(VoiceId id) {
    if (Voice* v = At(id)) v->paused = true;
}

void SilentAudioDevice::Resume(VoiceId id) {
    if (Voice* v = At(id)) v->paused = false;
}

void SilentAudioDevice::Stop(VoiceId id) {
    if (Voice* v = At(id)) v->playing = v->paused = false;
}

void SilentAudioDevice::Seek(VoiceId id, float offset) {
    if (Voice* v = At(id)) v->offset = offset;
}

void SilentAudioDevice::SetVolume(VoiceId id, float volume) {
    if (Voice* v = At(id)) v->volume = volume;
}

void SilentAudioDevice::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = At(id)) v->pitch = pitch;
}

void SilentAudioDevice::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = At(id)) v->loop = loop;
}

}  // namespace engine
