#pragma once
// Audio: the service under every AudioSource. It owns the back-end and, once per frame (at the
// end of it), moves each playing source along the unscaled clock, ends non-looping sources whose
// clip has run out, and hands volume, pitch and loop to the device.
//
// Playback position is the engine's, not the device's, on every back-end: a headless run on the
// virtual clock stays deterministic, and playing state is the same with or without a sound card.
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

enum class AudioBackend { Auto, OpenAL, Silent };

class Audio {
public:
    // Picks the back-end, replacing the current one (its voices are dropped; playing sources go
    // on from where they are). Auto and OpenAL use OpenAL Soft when a device opens and fall back
    // to the silent device otherwise; the choice is logged. Without a call, the first source
    // played picks Auto.
    static void Init(AudioBackend backend = AudioBackend::Auto);
    // Closes the device; the next use picks again.
    static void Shutdown();
    static bool IsSilent();
    static std::string BackendName();
    static AudioDevice& Device();
    // The silent device when it is the one in use, else null (for tests).
    static const SilentAudioDevice* Silent();

    // The listener volume over every source, 0..1.
    static float volume();
    static void set_volume(float volume);
};

}  // namespace engine
