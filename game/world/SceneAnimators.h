#pragma once
// Two self-running animators for scenery and interface dressing: RotateObj turns its object at a
// constant rate about its own axes (fans, wheels, signs); ScaleAnimator pulses its object between
// its start size and `scale_factor` times it every two seconds on real time, so a pause does not
// stop a pulsing button.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class RotateObj : public engine::Component {
public:
    engine::Vector3 vector{0, 0, 0};  // degrees per second about the object's own x, y and z

    static void Fields(engine::FieldList<RotateObj>& f);

    void Update() override;
};

class ScaleAnimator : public engine::Component {
public:
    float scale_factor = 1.1f;

    static void Fields(engine::FieldList<ScaleAnimator>& f);

    // The share of the way from the start size to the largest at real time t: 0, 1 and 0 again
    // every two seconds.
    static float Pulse(float t);

    void Start() override;
    void Update() override;

private:
    engine::Vector3 start_scale_{1, 1, 1};
};

}  // namespace game
