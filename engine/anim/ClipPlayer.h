#pragma once
// The playing core shared by Animation and Animator: clip states with time, speed and blend
// weight, cross-fades, pose sampling onto an object tree and event collection.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// One clip as played: `time` grows while playing (a looped clip keeps counting past its
// length); `speed` multiplies the game time it moves by.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
};

class ClipPlayer {
public:
    // Adds (or replaces the clip of) a named state; returns its index.
    int Add(const std::string& name, std::shared_ptr<AnimationClip> clip);
    int IndexOf(const std::string& name) const;  // -1 when unknown
    AnimationState* State(int index);
    const AnimationState* State(int index) const;
    const std::vector<AnimationState>& states() const { return states_; }

    void Play(int index);                   // rewinds it, stops every other state
    void CrossFade(int index, float fade);  // fades it in (from 0 unless playing) and the others out
    void Stop();
    void Stop(int index);
    bool IsPlaying(int index) const;
    bool AnyPlaying() const;
    int current() const { return current_; }  // the state last played or faded to, -1 before
    void SetTime(int index, float time);      // moves without firing the events passed over

    // Moves time by dt (times each state's speed), advances fades and ends finished Once
    // clips, then writes the blended pose under `root`. The current state's events passed
    // over are appended to `events` (one entry per pass), for the caller to send after.
    void Advance(float dt, GameObject* root, std::vector<std::string>* events);
    // Writes the blended pose of the present times, moving nothing.
    void Apply(GameObject* root);
    // Forgets resolved targets (after the object tree under the root changed).
    void Rebind() { bindings_.clear(); }

private:
    struct Binding {
        std::string path;
        Transform* target = nullptr;
        ObjectHandle handle;
    };
    Transform* Resolve(GameObject* root, const std::string& path);
    void CollectEvents(const AnimationState& state, float from, float to,
                       std::vector<std::string>* events) const;

    std::vector<AnimationState> states_;
    std::vector<float> fade_rate_;  // weight change per second of each state (0: steady)
    std::vector<Binding> bindings_;
    int current_ = -1;
};

// Sends OnAnimationEvent to every component of the object, stopping if the object dies.
void SendAnimationEvents(GameObject* object, const std::vector<std::string>& events);

}  // namespace engine
