/*
 * Maps clip names to the indices of one ClipPlayer and forwards each call to it. Calls by name go
 * through Find, which first loads names not yet tried and gives -1 for an unknown one; the
 * player's State answers null for -1, so such calls fall back to a default or do nothing. While
 * enabled, the component is on AnimationSystem's list, and Animate then moves time, writes the
 * pose and last sends the collected events.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Gives currentClip() something to return by reference when there is no state; a local string
// would dangle.
const std::string kNone;
}

void Animation::EnsureClips() const {
    // Names may be filled in after the component was added (objects built in code), so each call
    // looks for names it has not tried yet; a missing clip is reported once.
    auto add = [this](const std::string& name) {
        if (name.empty() || std::find(tried_.begin(), tried_.end(), name) != tried_.end()) return;
        // Recorded before the load, so a name that fails is not loaded again on the next call;
        // EnsureClips runs for each lookup by name.
        tried_.push_back(name);
        if (player_.IndexOf(name) >= 0) return;
        if (auto c = Resources::Load<AnimationClip>(name)) player_.Add(name, std::move(c));
    };
    for (const std::string& name : clips) add(name);
    add(clip);
}

int Animation::Find(const std::string& name) const {
    EnsureClips();
    return player_.IndexOf(name);
}

bool Animation::AddClip(const std::string& name) {
    if (std::find(clips.begin(), clips.end(), name) == clips.end()) clips.push_back(name);
    return Find(name) >= 0;
}

bool Animation::Play() {
    return Play(clip);
}

bool Animation::Play(const std::string& name) {
    const int i = Find(name);
    if (i < 0) return false;
    player_.Play(i);
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    const int i = Find(name);
    if (i < 0) return false;
    player_.CrossFade(i, fadeLength);
    return true;
}

void Animation::Stop() {
    player_.Stop();
}

void Animation::Stop(const std::string& name) {
    player_.Stop(Find(name));
}

bool Animation::IsPlaying(const std::string& name) const {
    return player_.IsPlaying(Find(name));
}

bool Animation::isPlaying() const {
    return player_.AnyPlaying();
}

float Animation::Length(const std::string& name) const {
    const AnimationState* s = player_.State(Find(name));
    return s ? s->length() : 0;
}

// Stopping leaves the player's current index alone, so this still names a clip that was stopped or
// has ended.
const std::string& Animation::currentClip() const {
    const AnimationState* s = player_.State(player_.current());
    return s ? s->name : kNone;
}

float Animation::time() const {
    return time(currentClip());
}
void Animation::set_time(float t) {
    player_.SetTime(player_.current(), t);
}
float Animation::speed() const {
    return speed(currentClip());
}
void Animation::set_speed(float s) {
    if (AnimationState* st = player_.State(player_.current())) st->speed = s;
}

float Animation::time(const std::string& name) const {
    const AnimationState* s = player_.State(Find(name));
    return s ? s->time : 0;
}

void Animation::set_time(const std::string& name, float t) {
    player_.SetTime(Find(name), t);
}

float Animation::speed(const std::string& name) const {
    const AnimationState* s = player_.State(Find(name));
    return s ? s->speed : 1;
}

void Animation::set_speed(const std::string& name, float s) {
    if (AnimationState* st = player_.State(Find(name))) st->speed = s;
}

AnimationState* Animation::state(const std::string& name) {
    return player_.State(Find(name));
}

void Animation::Sample() {
    player_.Apply(gameObject());
}

void Animation::Awake() {
    EnsureClips();
}

void Animation::OnEnable() {
    AnimationSystem::Get().Track(this);
    // OnDisable does not stop the player, so a clip interrupted by disabling goes on from its old
    // time instead of being rewound by Play.
    if (playAutomatically && !isPlaying()) Play();
}

void Animation::OnDisable() {
    AnimationSystem::Get().Untrack(this);
}

void Animation::Animate(float dt) {
    std::vector<std::string> events;
    player_.Advance(dt, gameObject(), &events);
    SendAnimationEvents(gameObject(), events);
}

}  // namespace engine
