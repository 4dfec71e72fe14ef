#pragma once
// AudioSource: a clip player on an object, heard through the audio back-end (Audio.h).
//
// The clip is named by `clip` and loaded from the resources when first needed; SetClip hands
// one over directly. Time runs on the unscaled clock (a paused game keeps its music going),
// scaled by pitch. A non-looping source stops by itself once its clip has run out; a source
// without a clip plays silence: a looping one stays playing, another one ends with the frame.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // clip resource name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void Fields(FieldList<AudioSource>& f);

    // Plays from the start (also when already playing or paused).
    void Play();
    void Stop();
    // Keeps the position; only a playing source pauses.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }

    // The loaded clip for `clip`, or null when it is empty or missing (logged once per name).
    std::shared_ptr<const AudioClip> clipAsset() const;
    void SetClip(std::shared_ptr<const AudioClip> asset);
    // Seconds of the clip at pitch 1; 0 without a clip.
    float clipLength() const;
    // Seconds into the clip; a stopped source reads 0.
    float time() const { return static_cast<float>(time_); }
    void set_time(float seconds);

    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    double synced_at_ = 0;      // unscaled time up to which time_ has run
    unsigned play_serial_ = 0;  // bumped by Play and set_time, so the device restarts or seeks
    unsigned seek_serial_ = 0;
    bool tracked_ = false;  // known to the audio system until it stops

    mutable std::shared_ptr<const AudioClip> asset_;
    mutable std::string asset_name_;  // the `clip` name asset_ was resolved for
    mutable bool asset_resolved_ = false;

    void RunTo(double now);
};

}  // namespace engine
