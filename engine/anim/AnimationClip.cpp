#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Json.h"

namespace engine {
namespace {

// The key pair around `time` and how far between them it lies; holds at the ends.
template <class F>
auto Between(const std::vector<AnimationKey>& keys, float time, F&& blend) {
    // The keys must be sorted and not empty; callers check for empty. These two returns leave only
    // times strictly between the first and last key, so the search below has a key on both sides
    // and next - 1 is valid.
    if (time <= keys.front().time) return blend(keys.front(), keys.front(), 0.0f);
    if (time >= keys.back().time) return blend(keys.back(), keys.back(), 0.0f);
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Keys at 1 and 3 sampled at 1.5 give 0.5 / 2 = 0.25. Where two inner keys share a time, the
    // search passes both, so the value jumps to the later one instead of dividing by a zero span.
    return blend(a, b, span > 0 ? (time - a.time) / span : 1.0f);
}

bool ReadProperty(const std::string& name, AnimatedProperty* out) {
    static const std::pair<const char*, AnimatedProperty> kNames[] = {
        {"localPosition", AnimatedProperty::LocalPosition},
        {"localRotation", AnimatedProperty::LocalRotation},
        {"localScale", AnimatedProperty::LocalScale},
        {"active", AnimatedProperty::Active}};
    for (auto& [n, p] : kNames)
        if (name == n) {
            *out = p;
            return true;
        }
    return false;
}

bool ReadWrap(const std::string& name, WrapMode* out) {
    if (name == "loop")
        *out = WrapMode::Loop;
    else if (name == "once")
        *out = WrapMode::Once;
    else if (name == "clamp")
        *out = WrapMode::Clamp;
    else
        return false;
    return true;
}

// Lets a check report and leave in one statement; callers that return a pointer use the comma
// operator to give null.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ReadKey(const Json& j, AnimatedProperty property, AnimationKey* key, std::string* error) {
    // A switch key is [time, on] (or written like the others, [time, on, 0, 0]).
    const bool active = property == AnimatedProperty::Active;
    const bool fits = j.is_array() && (j.size() == 4 || (active && j.size() == 2));
    if (!fits) return Fail(error, active ? "a key is [time, value]" : "a key is [time, x, y, z]");
    // Numbers after the time: 1 for the short switch form, otherwise 3.
    const size_t values = j.size() - 1;
    for (const Json& n : j)
        if (!n.is_number()) return Fail(error, "a key holds numbers only");
    key->time = j[0].get<float>();
    if (values == 1)
        key->value = Vector3(j[1].get<float>(), 0, 0);
    else
        key->value = Vector3(j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
    return true;
}

bool ReadCurve(const Json& j, AnimationCurve* curve, std::string* error) {
    if (!j.is_object()) return Fail(error, "a curve is an object");
    if (j.contains("path")) {
        if (!j["path"].is_string()) return Fail(error, "a curve's path is a text");
        curve->path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() ||
        !ReadProperty(j["property"].get<std::string>(), &curve->property))
        return Fail(error,
                    "unknown curve property " + (j.contains("property") ? j["property"].dump() : "(none)"));
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return Fail(error, "a curve needs at least one key");
    for (const Json& k : j["keys"]) {
        AnimationKey key;
        if (!ReadKey(k, curve->property, &key, error)) return false;
        curve->keys.push_back(key);
    }
    // Keys may be authored in any order. The stable sort keeps the authored order of keys with
    // equal times, which decides the value after a jump.
    std::stable_sort(curve->keys.begin(), curve->keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    // Unknown fields fail the load: a misspelt "path" would otherwise leave the path empty and
    // animate the root object instead.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            return Fail(error, "unknown curve field '" + it.key() + "'");
    return true;
}

}  // namespace

Vector3 AnimationCurve::SampleVector(float time) const {
    if (keys.empty()) return Vector3();
    return Between(keys, time, [](const AnimationKey& a, const AnimationKey& b, float u) {
        return a.value + (b.value - a.value) * u;
    });
}

Quaternion AnimationCurve::SampleRotation(float time) const {
    if (keys.empty()) return Quaternion::identity;
    return Between(keys, time, [](const AnimationKey& a, const AnimationKey& b, float u) {
        return Quaternion::Slerp(Quaternion::Euler(a.value), Quaternion::Euler(b.value), u);
    });
}

bool AnimationCurve::SampleActive(float time) const {
    if (keys.empty()) return true;
    // A switch holds its key's value until the next key: no blending between on and off.
    if (time < keys.front().time) return keys.front().value.x >= 0.5f;
    // The search lands past the first key, so next - 1 exists, and after the last key it is that
    // last key. With keys [0, 1] and [0.5, 0] the switch is on at 0.49 and off from 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationKey& k) { return t < k.time; });
    return (next - 1)->value.x >= 0.5f;
}

float AnimationClip::LocalTime(float time) const {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (length <= 0) return 0;
    if (wrap == WrapMode::Loop) {
        // fmod keeps the sign of the time, so reverse play needs the shift: with length 2, 4.5
        // maps to 0.5 and -0.5 maps to 1.5.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string* error) {
    auto clip = std::make_shared<AnimationClip>();
    if (!json.is_object()) return Fail(error, "a clip is an object"), nullptr;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "length") {
            if (!v.is_number() || v.get<float>() < 0)
                return Fail(error, "length is a number of seconds, 0 or more"), nullptr;
            clip->length = v.get<float>();
        } else if (key == "wrap") {
            if (!v.is_string() || !ReadWrap(v.get<std::string>(), &clip->wrap))
                return Fail(error, "wrap is \"loop\", \"once\" or \"clamp\", not " + v.dump()), nullptr;
        } else if (key == "curves") {
            if (!v.is_array()) return Fail(error, "curves is a list"), nullptr;
            for (size_t i = 0; i < v.size(); ++i) {
                AnimationCurve curve;
                if (!ReadCurve(v[i], &curve, error)) {
                    // ReadCurve has already filled in the reason; this adds which curve, counted
                    // from 0.
                    if (error) *error = "curve " + std::to_string(i) + ": " + *error;
                    return nullptr;
                }
                clip->curves.push_back(std::move(curve));
            }
        } else if (key == "events") {
            if (!v.is_array()) return Fail(error, "events is a list"), nullptr;
            for (const Json& e : v) {
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() ||
                    !e.contains("function") || !e["function"].is_string())
                    return Fail(error, "an event is {\"time\": seconds, \"function\": name}"), nullptr;
                // Times are not held against the length here; ClipPlayer::CollectEvents settles
                // what happens to events outside the clip.
                clip->events.push_back(
                    AnimationEvent{e["time"].get<float>(), e["function"].get<std::string>()});
            }
        } else {
            return Fail(error, "unknown field '" + key + "'"), nullptr;
        }
    }
    // CollectEvents walks this list in order, so in forward play events at the same time are sent
    // as authored.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Read(const std::filesystem::path& file, std::string* error) {
    bool ok = false;
    std::string text = Resources::ReadFile(file, &ok);
    if (!ok) {
        if (error) *error = "unreadable file";
        return nullptr;
    }
    auto json = ParseJson(text, error);
    if (!json) return nullptr;
    return FromJson(*json, error);
}

}  // namespace engine
