#pragma once
// F3DLightningEasy: the beam of the flamethrower and of the electric arc. A two-point line from
// the beam origin to the target point (or MaxBeamLength straight ahead when there is none), its
// texture repeating once per 10 units at beamScale 1 and, with AnimateUV, running along it.
// It lays itself out every frame; the weapon also calls Raycast when it fires.
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class F3DLightningEasy : public engine::Component {
public:
    // A target this close and this far off the car's heading is behind the muzzle: no beam.
    static constexpr float kCloseTarget = 5;

    float MaxBeamLength = 20;
    float beamScale = 1;
    bool AnimateUV = false;
    float UVTime = 1;                          // texture lengths per second the pattern runs
    engine::Ref<engine::Transform> rayImpact;  // optional impact effect
    engine::Ref<engine::Transform> rayMuzzle;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> trans;  // the beam origin; this object when left out

    float beamLength = 0;
    engine::Vector3 hit_point{0, 0, 0};  // zero for none

    static void Fields(engine::FieldList<F3DLightningEasy>& f);

    void Awake() override;
    void Update() override;
    void Raycast();
};

}  // namespace game
