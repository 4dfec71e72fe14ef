/*
 * Runs a set of clip states side by side and blends them into one pose on an object tree. Play and
 * CrossFade do not touch the objects; they set times, weights and fade rates. Advance then moves
 * time, collects the current state's events, steps the fades and calls Apply, which mixes the
 * weighted curves per target and property and writes the result. States are addressed by index,
 * and no method here removes one, so an index stays valid. Events come back as names, which the
 * owner hands to SendAnimationEvents once the pose is written.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A frame that jumps a very long way through a short looped clip still sends each event at most
// this many times; past that the frame is a stall, not a performance.
constexpr int kMaxPassesPerFrame = 64;

// One animated value under the root, blended over the states that drive it.
struct Channel {
    const std::string* path = nullptr;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    float weight = 0;
    Vector3 vector;
    Quaternion rotation = Quaternion::identity;
    bool active = true;
    float active_weight = -1;
};

}  // namespace

int ClipPlayer::Add(const std::string& name, std::shared_ptr<AnimationClip> clip) {
    if (int i = IndexOf(name); i >= 0) {
        // A known name gets the new clip but keeps its index, time and weight, so playback goes
        // on.
        states_[i].clip = std::move(clip);
        return i;
    }
    AnimationState s;
    s.name = name;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
    fade_rate_.push_back(0);
    return static_cast<int>(states_.size()) - 1;
}

int ClipPlayer::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimationState* ClipPlayer::State(int index) {
    return index >= 0 && index < static_cast<int>(states_.size()) ? &states_[index] : nullptr;
}

const AnimationState* ClipPlayer::State(int index) const {
    return index >= 0 && index < static_cast<int>(states_.size()) ? &states_[index] : nullptr;
}

void ClipPlayer::Play(int index) {
    if (!State(index)) return;
    for (size_t i = 0; i < states_.size(); ++i) {
        states_[i].enabled = false;
        states_[i].weight = 0;
        fade_rate_[i] = 0;
    }
    AnimationState& s = states_[index];
    s.enabled = true;
    s.weight = 1;
    s.time = 0;
    current_ = index;
}

void ClipPlayer::CrossFade(int index, float fade) {
    if (!State(index)) return;
    if (fade <= 0) return Play(index);
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (static_cast<int>(i) == index) continue;
        // Each fades out over the fade length from wherever its weight stands now.
        fade_rate_[i] = s.enabled ? -1.0f / fade : 0.0f;
    }
    AnimationState& s = states_[index];
    // A target that is still fading out keeps its time and weight and turns back up from there;
    // only a stopped one starts from the beginning.
    if (!s.enabled) {
        s.enabled = true;
        s.weight = 0;
        s.time = 0;
    }
    // Weight change per second: a fade of 0.2 gives a rate of 5, so a state standing at 0.4 is
    // full after 0.6 / 5 = 0.12 s.
    fade_rate_[index] = s.weight < 1 ? 1.0f / fade : 0.0f;
    current_ = index;
}

void ClipPlayer::Stop() {
    for (size_t i = 0; i < states_.size(); ++i) Stop(static_cast<int>(i));
}

void ClipPlayer::Stop(int index) {
    AnimationState* s = State(index);
    if (!s) return;
    s->enabled = false;
    s->weight = 0;
    s->time = 0;
    fade_rate_[index] = 0;
}

bool ClipPlayer::IsPlaying(int index) const {
    const AnimationState* s = State(index);
    return s && s->enabled;
}

bool ClipPlayer::AnyPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void ClipPlayer::SetTime(int index, float time) {
    if (AnimationState* s = State(index)) s->time = time;
}

void ClipPlayer::CollectEvents(const AnimationState& state, float from, float to,
                               std::vector<std::string>* events) const {
    const AnimationClip* clip = state.clip.get();
    if (!clip || clip->events.empty() || from == to || !events) return;
    const bool forward = to > from;
    // Each pass over the clip is [k * length, (k + 1) * length); an event fires when the time
    // moves onto or past it: forward over [from, to), backward over (to, from].
    const float lo = forward ? from : to, hi = forward ? to : from;
    if (clip->wrap != WrapMode::Loop || clip->length <= 0) {
        for (const AnimationEvent& e : clip->events) {
            // An event on (or past) the end fires in the step that reaches the end, once: a
            // clamped clip keeps counting past its length.
            const bool end_reached =
                forward && e.time >= clip->length && lo < clip->length && hi >= clip->length;
            // With length 1 and an event at 1, a step from 0.9 to 1.05 fires it through
            // end_reached; the next step starts past the length, so it does not repeat.
            const bool inside = forward ? (e.time >= lo && e.time < hi && e.time < clip->length)
                                        : (e.time > lo && e.time <= hi);
            if (inside || (end_reached && e.time >= lo)) events->push_back(e.function);
        }
        return;
    }
    const float L = clip->length;
    // With length 1, a step from 0.9 to 2.1 covers passes 0 to 2, so an event at 0 fires for times
    // 1 and 2. Floor rather than truncation gives the right pass for negative times.
    int first = static_cast<int>(std::floor(lo / L)), last = static_cast<int>(std::floor(hi / L));
    if (last - first >= kMaxPassesPerFrame) first = last - kMaxPassesPerFrame + 1;
    std::vector<std::pair<float, const std::string*>> hits;
    for (int k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip->events) {
            if (e.time < 0 || e.time >= L) continue;  // outside the clip: never reached by a loop
            const float at = static_cast<float>(k) * L + e.time;
            if (forward ? (at >= lo && at < hi) : (at > lo && at <= hi)) hits.emplace_back(at, &e.function);
        }
    // Hits were gathered in rising time because the clip's events are sorted; reverse play meets
    // them the other way round.
    if (!forward) std::reverse(hits.begin(), hits.end());
    for (auto& [at, name] : hits) events->push_back(*name);
}

void ClipPlayer::Advance(float dt, GameObject* root, std::vector<std::string>* events) {
    std::vector<int> finished;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        const float before = s.time;
        s.time += dt * s.speed;
        const AnimationClip* clip = s.clip.get();
        if (clip && clip->wrap == WrapMode::Once) {
            // Reverse play ends at 0 instead of at the length. The time is pinned to that end
            // before events are collected and the pose is sampled.
            const bool past_end = s.speed >= 0 ? s.time >= clip->length : s.time <= 0;
            if (past_end) {
                s.time = s.speed >= 0 ? clip->length : 0;
                finished.push_back(static_cast<int>(i));
            }
        }
        // Only the current state sends events: a clip that is fading out still moves but stays
        // silent.
        if (static_cast<int>(i) == current_) CollectEvents(s, before, s.time, events);
        if (fade_rate_[i] != 0) {
            s.weight = std::clamp(s.weight + fade_rate_[i] * dt, 0.0f, 1.0f);
            if (s.weight <= 0 && fade_rate_[i] < 0) {
                s.enabled = false;
                s.time = 0;
                fade_rate_[i] = 0;
            } else if (s.weight >= 1 && fade_rate_[i] > 0) {
                fade_rate_[i] = 0;
            }
        }
    }
    // Must come before the finished states are switched off: Apply skips disabled ones, so the end
    // pose would not be written.
    Apply(root);
    // A finished Once clip leaves its last pose in place and stops.
    for (int i : finished) {
        // Unlike Stop, this keeps the time at the end, which Animator reads to see that the clip
        // has played through.
        states_[i].enabled = false;
        states_[i].weight = 0;
        fade_rate_[i] = 0;
    }
}

// Caches the Transform found for each path. The pointer is used only while the registry still
// gives it for its handle; otherwise the path is searched again, so a child that was missing or
// replaced is picked up later. Entries are keyed by path alone, so one player must serve one root.
Transform* ClipPlayer::Resolve(GameObject* root, const std::string& path) {
    for (Binding& b : bindings_)
        if (b.path == path) {
            if (b.target && ObjectRegistry::Get(b.handle) == b.target) return b.target;
            b.target = path.empty() ? root->transform() : root->transform()->Find(path);
            b.handle = b.target ? b.target->handle() : ObjectHandle{};
            return b.target;
        }
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    bindings_.push_back(Binding{path, t, t ? t->handle() : ObjectHandle{}});
    return t;
}

void ClipPlayer::Apply(GameObject* root) {
    if (!root || !root->alive()) return;
    std::vector<Channel> channels;
    for (const AnimationState& s : states_) {
        if (!s.enabled || s.weight <= 0 || !s.clip) continue;
        const float t = s.clip->LocalTime(s.time);
        for (const AnimationCurve& curve : s.clip->curves) {
            auto it = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) {
                return c.property == curve.property && *c.path == curve.path;
            });
            if (it == channels.end()) {
                Channel fresh;
                fresh.path = &curve.path;
                fresh.property = curve.property;
                channels.push_back(fresh);
                it = channels.end() - 1;
            }
            Channel& c = *it;
            const float w = s.weight;
            // Added before the switch because the rotation's share needs the new total: the first
            // state gets share 1 and replaces the identity, and one at 0.75 after one at 0.25 gets
            // 0.75.
            c.weight += w;
            switch (curve.property) {
                case AnimatedProperty::LocalPosition:
                case AnimatedProperty::LocalScale:
                    c.vector += curve.SampleVector(t) * w;
                    break;
                case AnimatedProperty::LocalRotation:
                    // Folding each rotation in by its share of the weight so far is the weighted mean.
                    c.rotation = Quaternion::Slerp(c.rotation, curve.SampleRotation(t), w / c.weight);
                    break;
                case AnimatedProperty::Active:
                    // On and off cannot be averaged, so the heaviest state decides; on equal
                    // weights the earlier state keeps it.
                    if (w > c.active_weight) {
                        c.active_weight = w;
                        c.active = curve.SampleActive(t);
                    }
                    break;
            }
        }
    }
    for (const Channel& c : channels) {
        Transform* target = Resolve(root, *c.path);
        if (!target || c.weight <= 0) continue;
        switch (c.property) {
            case AnimatedProperty::LocalPosition:
                // Dividing by the total evens out partial weights: x = 4 alone at weight 0.3 sums
                // to 1.2 and is still written as 4.
                target->set_localPosition(c.vector * (1.0f / c.weight));
                break;
            case AnimatedProperty::LocalScale:
                target->set_localScale(c.vector * (1.0f / c.weight));
                break;
            case AnimatedProperty::LocalRotation:
                target->set_localRotation(c.rotation);
                break;
            case AnimatedProperty::Active:
                if (target->gameObject()->activeSelf() != c.active) target->gameObject()->SetActive(c.active);
                break;
        }
    }
}

void SendAnimationEvents(GameObject* object, const std::vector<std::string>& events) {
    if (events.empty() || !object) return;
    // Goes null if a handler destroys the object, which ends the sending.
    Ref<GameObject> keep(object);
    for (const std::string& function : events) {
        // A handler may add components or destroy the object: walk a snapshot, re-check each.
        std::vector<Ref<Component>> targets;
        // Taken anew for each event, so a component added by one handler hears the next event.
        for (auto& c : object->components()) targets.emplace_back(c.get());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !keep) continue;
            World::Guard(c, "OnAnimationEvent", [&] { c->OnAnimationEvent(function); });
        }
        if (!keep) return;
    }
}

}  // namespace engine
