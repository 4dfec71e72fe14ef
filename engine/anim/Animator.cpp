#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
const std::string kNone;
constexpr const char* kAnyState = "any";
}  // namespace

void Animator::Build() {
    // One player state per authored state, by position (names may repeat by mistake); states
    // added after the component (objects built in code) join on the next call.
    for (size_t i = player_.states().size(); i < states.size(); ++i) {
        std::shared_ptr<AnimationClip> clip;
        if (!states[i].clip.empty()) clip = Resources::Load<AnimationClip>(states[i].clip);
        player_.Add("#" + std::to_string(i), std::move(clip));
    }
}

int Animator::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetTrigger(const std::string& name) {
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), name), triggers_.end());
}

bool Animator::GetTrigger(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::currentState() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size()) ? states[current_].name : kNone;
}

bool Animator::IsInState(const std::string& name) const {
    return current_ >= 0 && currentState() == name;
}

bool Animator::Play(const std::string& state) {
    Build();  // before the first step too
    const int i = StateIndex(state);
    if (i < 0) return false;
    Enter(i, 0);
    return true;
}

float Animator::stateTime() const {
    const AnimationState* s = player_.State(current_);
    return s ? s->time : 0;
}

float Animator::normalizedTime() const {
    const AnimationState* s = player_.State(current_);
    return s ? s->normalizedTime() : 0;
}

void Animator::Enter(int state, float fade) {
    // Entering the state it is in starts it over; anything else blends in.
    if (state == current_ || fade <= 0)
        player_.Play(state);
    else
        player_.CrossFade(state, fade);
    current_ = state;
}

bool Animator::TakeTransition() {
    const std::string& here = currentState();
    for (const AnimatorTransition& t : transitions) {
        const bool any = t.from == kAnyState;
        if (any ? t.to == here : t.from != here) continue;
        if (t.trigger.empty()) {
            // Leaves when the clip has played through; "any" has no clip of its own to finish.
            const AnimationState* s = player_.State(current_);
            if (any || !s || s->time < s->length()) continue;
        } else if (!GetTrigger(t.trigger)) {
            continue;
        }
        const int to = StateIndex(t.to);
        if (to < 0) {
            Log::Error("Animator on '" + gameObject()->name() + "': no state '" + t.to + "'");
            continue;
        }
        if (!t.trigger.empty()) ResetTrigger(t.trigger);
        Enter(to, t.duration);
        return true;
    }
    return false;
}

void Animator::OnEnable() {
    AnimationSystem::Get().Track(this);
    // Back to the entry state each time it is switched on.
    current_ = -1;
    player_.Stop();
    EnterEntry();
}

bool Animator::EnterEntry() {
    Build();
    int start = StateIndex(entry);
    if (start < 0 && !states.empty()) start = 0;
    if (start < 0) return false;
    Enter(start, 0);
    return true;
}

void Animator::OnDisable() {
    AnimationSystem::Get().Untrack(this);
}

void Animator::Animate(float dt) {
    Build();
    if (current_ < 0 && !EnterEntry()) return;
    TakeTransition();
    for (size_t i = 0; i < states.size(); ++i)
        if (AnimationState* s = player_.State(static_cast<int>(i))) s->speed = states[i].speed * speed;
    std::vector<std::string> events;
    player_.Advance(dt, gameObject(), &events);
    SendAnimationEvents(gameObject(), events);
}

}  // namespace engine
