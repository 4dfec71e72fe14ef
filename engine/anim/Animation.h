#pragma once
// Animation: plays named clips on its object tree, one at a time or cross-faded.
//
//   anim->Play("walk");              // rewinds "walk" and stops the rest
//   anim->CrossFade("fall", 0.2f);   // "fall" fades in while the others fade out
//   anim->IsPlaying("fall"); anim->Length("fall"); anim->set_speed(2);
//
// `clips` names the clip resources (content/anim/<name>.json) it may play; `clip` is the
// default, played on enable when `playAutomatically`. Time moves with the scaled game time in
// the frame's animation step; events of the current clip reach every component of the object
// as OnAnimationEvent(function).
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Animation : public Component {
public:
    std::vector<std::string> clips;
    std::string clip;
    bool playAutomatically = true;

    static void Fields(FieldList<Animation>& f);

    bool Play();                         // the default clip
    bool Play(const std::string& name);  // false when the clip is unknown
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    float Length(const std::string& name) const;  // seconds; 0 when unknown

    // The clip last played or faded to ("" before any).
    const std::string& currentClip() const;
    // Time and speed of the current clip (0 and 1 when none; setting then does nothing).
    float time() const;
    void set_time(float time);
    float speed() const;
    void set_speed(float speed);
    // Of a named clip (0 / 1 when unknown).
    float time(const std::string& name) const;
    void set_time(const std::string& name, float time);
    float speed(const std::string& name) const;
    void set_speed(const std::string& name, float speed);
    // The state of a named clip, or null.
    AnimationState* state(const std::string& name);

    // Adds a clip resource by name at run time; false when it does not load.
    bool AddClip(const std::string& name);
    // Writes the present pose without moving time (after set_time, say).
    void Sample();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The frame's animation step.
    void Animate(float dt);

private:
    void EnsureClips() const;
    int Find(const std::string& name) const;

    mutable ClipPlayer player_;
    mutable std::vector<std::string> tried_;  // clip names already looked up
};

}  // namespace engine
