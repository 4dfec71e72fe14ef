#pragma once
// A keyframe clip, loaded by name from content/anim/<name>.json:
//
//   {"length": 1.0, "wrap": "loop",
//    "curves": [{"path": "arm/hand", "property": "localRotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}],
//    "events": [{"time": 0.5, "function": "Step"}]}
//
// `path` names a descendant of the animated object by child names ("" is the object itself).
// Properties: localPosition, localRotation (Euler degrees, blended by slerp), localScale and
// active (keys [t, on] or [t, on, 0, 0]; on when >= 0.5, held until the next key).
// Between keys values move linearly; before the first key and after the last they hold.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"

namespace engine {

// What happens when the clip's time runs past its length.
enum class WrapMode {
    Loop,   // starts over
    Once,   // stops playing at the end, leaving the last pose
    Clamp,  // holds the last pose and keeps playing
};

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Active };

struct AnimationKey {
    float time = 0;
    Vector3 value;  // for Active only x counts
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<AnimationKey> keys;  // sorted by time

    Vector3 SampleVector(float time) const;
    Quaternion SampleRotation(float time) const;  // slerp between the keys' Euler rotations
    bool SampleActive(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

class AnimationClip : public Resource {
public:
    static constexpr const char* kFolder = "anim";
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<AnimationClip> Read(const std::filesystem::path& file, std::string* error);
    // The same reading from a parsed document (what Read does after parsing the file).
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string* error);

    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // The time inside the clip that a playing time maps to: looped, or held at the ends.
    float LocalTime(float time) const;
};

}  // namespace engine
