// OpenAL Soft back-end. The library is loaded at run time rather than linked, so a machine
// without it (or without a sound card) still runs, on the silent device.
#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <map>

#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

// Function table filled from the library at run time. It is copied by value and has no destructor,
// so lib needs exactly one closer: OpenOpenAlDevice while opening fails, OpenAlDevice once it is
// built.
struct AlApi {
    void* lib = nullptr;
    LPALCOPENDEVICE alcOpenDevice = nullptr;
    LPALCCLOSEDEVICE alcCloseDevice = nullptr;
    LPALCCREATECONTEXT alcCreateContext = nullptr;
    LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
    LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
    LPALCGETSTRING alcGetString = nullptr;
    LPALGENSOURCES alGenSources = nullptr;
    LPALDELETESOURCES alDeleteSources = nullptr;
    LPALGENBUFFERS alGenBuffers = nullptr;
    LPALDELETEBUFFERS alDeleteBuffers = nullptr;
    LPALBUFFERDATA alBufferData = nullptr;
    LPALSOURCEI alSourcei = nullptr;
    LPALSOURCEF alSourcef = nullptr;
    LPALSOURCEPLAY alSourcePlay = nullptr;
    LPALSOURCEPAUSE alSourcePause = nullptr;
    LPALSOURCESTOP alSourceStop = nullptr;
    LPALLISTENERF alListenerf = nullptr;
    LPALGETERROR alGetError = nullptr;

    // F is deduced from the member passed in, so the untyped symbol is cast to that member's own
    // function type. False means the library lacks the symbol.
    template <class F>
    bool Bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(dlsym(lib, name));
        return fn != nullptr;
    }

    // `why` must not be null; it is written on failure without a test. A false result can leave
    // lib open, and the caller closes it.
    bool Load(std::string* why) {
        // RTLD_NOW makes unresolved symbols fail here instead of in a later call. RTLD_LOCAL keeps
        // the library's names out of global lookup, so they are reached through this handle.
        lib = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) lib = dlopen("libopenal.so", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            *why = "libopenal is not installed";
            return false;
        }
        // The chain stops at the first missing function and leaves the later pointers null, so the
        // table is usable only when ok is true.
        bool ok =
            Bind(alcOpenDevice, "alcOpenDevice") && Bind(alcCloseDevice, "alcCloseDevice") &&
            Bind(alcCreateContext, "alcCreateContext") && Bind(alcDestroyContext, "alcDestroyContext") &&
            Bind(alcMakeContextCurrent, "alcMakeContextCurrent") && Bind(alcGetString, "alcGetString") &&
            Bind(alGenSources, "alGenSources") && Bind(alDeleteSources, "alDeleteSources") &&
            Bind(alGenBuffers, "alGenBuffers") && Bind(alDeleteBuffers, "alDeleteBuffers") &&
            Bind(alBufferData, "alBufferData") && Bind(alSourcei, "alSourcei") &&
            Bind(alSourcef, "alSourcef") && Bind(alSourcePlay, "alSourcePlay") &&
            Bind(alSourcePause, "alSourcePause") && Bind(alSourceStop, "alSourceStop") &&
            Bind(alListenerf, "alListenerf") && Bind(alGetError, "alGetError");
        if (!ok) *why = "libopenal lacks a function we need";
        return ok;
    }
};

// Maps engine voice ids to OpenAL sources and clips to OpenAL buffers, and owns the library,
// device and context. The AL calls act on the current context, which OpenOpenAlDevice sets before
// constructing this. Ids not in the map are ignored.
class OpenAlDevice : public AudioDevice {
public:
    OpenAlDevice(AlApi api, ALCdevice* device, ALCcontext* context)
        : al_(api), device_(device), context_(context) {
        const ALCchar* device_name = al_.alcGetString(device_, ALC_DEVICE_SPECIFIER);
        name_ = std::string("OpenAL Soft (") + (device_name ? device_name : "default device") + ")";
    }

    // The order matters: OpenAL won't delete a buffer still attached to a source, so sources go
    // first. The context is released before it is destroyed, the device closes after its context,
    // and the library goes last because every call runs through it.
    ~OpenAlDevice() override {
        for (auto& [id, source] : sources_) {
            al_.alSourceStop(source);
            al_.alDeleteSources(1, &source);
        }
        for (auto& [clip, entry] : buffers_) al_.alDeleteBuffers(1, &entry.buffer);
        al_.alcMakeContextCurrent(nullptr);
        al_.alcDestroyContext(context_);
        al_.alcCloseDevice(device_);
        dlclose(al_.lib);
    }

    std::string name() const override { return name_; }

    VoiceId CreateVoice() override {
        ALuint source = 0;
        // Clears an older error, so the check below sees only the result of alGenSources.
        al_.alGetError();
        al_.alGenSources(1, &source);
        // AudioSystem::Sync takes -1 as out of voices and asks again next frame.
        if (al_.alGetError() != AL_NO_ERROR) return -1;
        // Ids count up instead of reusing freed ones, so an old id doesn't reach a newer source.
        VoiceId id = next_id_++;
        sources_[id] = source;
        return id;
    }

    void DestroyVoice(VoiceId voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        al_.alSourceStop(it->second);
        al_.alDeleteSources(1, &it->second);
        sources_.erase(it);
        // Let go only after the source is deleted: if this was the last reference, the clip's
        // buffer is already detached when BufferOf removes it.
        clips_.erase(voice);
    }

    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float offset) override {
        ALuint source = Source(voice);
        if (!source) return;
        // OpenAL refuses a new buffer on a playing or paused source, so it is stopped first.
        al_.alSourceStop(source);
        ALuint buffer = clip ? BufferOf(clip) : 0;
        al_.alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        // Replaced after the switch of buffers, so the previous clip can expire only once its
        // buffer is off this source.
        clips_[voice] = clip;
        if (!buffer) return;  // no clip: silence, the engine still keeps its time
        // On a stopped source the offset is kept and applied by the alSourcePlay that follows.
        al_.alSourcef(source, AL_SEC_OFFSET, offset);
        al_.alSourcePlay(source);
    }

    void Pause(VoiceId voice) override {
        if (ALuint s = Source(voice)) al_.alSourcePause(s);
    }
    void Resume(VoiceId voice) override {
        // alSourcePlay continues a paused source where it stood but restarts a playing one, so
        // call this only after Pause.
        if (ALuint s = Source(voice)) al_.alSourcePlay(s);
    }
    void Stop(VoiceId voice) override {
        if (ALuint s = Source(voice)) al_.alSourceStop(s);
    }
    void Seek(VoiceId voice, float offset) override {
        if (ALuint s = Source(voice)) al_.alSourcef(s, AL_SEC_OFFSET, offset);
    }
    void SetVolume(VoiceId voice, float volume) override {
        // OpenAL rejects a negative gain. Values above 1 are passed on.
        if (ALuint s = Source(voice)) al_.alSourcef(s, AL_GAIN, std::max(0.0f, volume));
    }
    void SetPitch(VoiceId voice, float pitch) override {
        // OpenAL refuses a pitch of 0; the engine's clock stands still then anyway.
        if (ALuint s = Source(voice)) al_.alSourcef(s, AL_PITCH, std::max(0.01f, pitch));
    }
    void SetLoop(VoiceId voice, bool loop) override {
        if (ALuint s = Source(voice)) al_.alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void SetListenerVolume(float volume) override { al_.alListenerf(AL_GAIN, std::max(0.0f, volume)); }

private:
    // The weak pointer lets a clip be freed while its buffer is still listed, and its expiry marks
    // the buffer for deletion.
    struct BufferEntry {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    // Returns 0 for an unknown voice, which the callers take as nothing to do.
    ALuint Source(VoiceId voice) const {
        auto it = sources_.find(voice);
        return it == sources_.end() ? 0 : it->second;
    }

    // One buffer per clip, dropped once the clip itself is gone (a cleared resource cache). Each
    // voice holds its clip, so an expired clip's buffer is attached to no source.
    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        // Sweeping before the lookup also matters because the map is keyed by address: a new clip
        // may be allocated where a freed one was and would otherwise meet the old entry.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                al_.alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
        // Returning 0 makes Play leave the voice silent. Nothing is stored, so the next Play looks
        // again.
        if (clip->data().empty()) return 0;
        ALuint buffer = 0;
        al_.alGetError();
        al_.alGenBuffers(1, &buffer);
        if (al_.alGetError() != AL_NO_ERROR) return 0;
        // The size is in bytes: 1000 stereo frames are 2000 samples, so 4000 bytes. OpenAL copies
        // the data, so the buffer doesn't depend on the clip's vector afterwards.
        al_.alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                         clip->data().data(), static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)),
                         clip->frequency());
        buffers_[clip.get()] = BufferEntry{clip, buffer};
        return buffer;
    }

    AlApi al_;
    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::map<VoiceId, ALuint> sources_;
    // The address serves only as a key and is not dereferenced, as the clip may be gone.
    std::map<const AudioClip*, BufferEntry> buffers_;
    // Keeps each voice's clip alive, and with it the buffer its source is using.
    std::map<VoiceId, std::shared_ptr<const AudioClip>> clips_;
    VoiceId next_id_ = 0;
};

}  // namespace

// Each failure undoes the earlier steps in reverse order (context, device, library) and returns
// null with the reason in `why`.
std::unique_ptr<AudioDevice> OpenOpenAlDevice(std::string* why) {
    AlApi api;
    if (!api.Load(why)) {
        if (api.lib) dlclose(api.lib);
        return nullptr;
    }
    // Null asks for the default device.
    ALCdevice* device = api.alcOpenDevice(nullptr);
    if (!device) {
        *why = "no sound device";
        dlclose(api.lib);
        return nullptr;
    }
    ALCcontext* context = api.alcCreateContext(device, nullptr);
    if (!context || !api.alcMakeContextCurrent(context)) {
        *why = "the sound device gave no context";
        if (context) api.alcDestroyContext(context);
        api.alcCloseDevice(device);
        dlclose(api.lib);
        return nullptr;
    }
    // From here the device object owns all three handles and releases them in its destructor.
    return std::make_unique<OpenAlDevice>(api, device, context);
}

}  // namespace engine
