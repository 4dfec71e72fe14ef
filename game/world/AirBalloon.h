#pragma once
// AirBalloon: the hot-air balloon finish. It waits at the end of the road with its basket open;
// once the car has stopped inside, the race end switches it on and calls Activate: it settles
// to its landing height, then lifts off with the car while the basket's door swings shut.
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class AirBalloon : public engine::Component {
public:
    // The body that moves: the set-piece's root. The component waits on an inactive child of it
    // until the race end shows that child; empty means this object itself.
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> door_trans;
    engine::Ref<engine::ParticleSystem> fire_effect;  // the burner
    bool is_animate = false;
    bool is_move_up = false;
    engine::Ref<engine::Collider> collider_kostyl;  // keeps the car in the basket

    static constexpr float kLandingHeight = 2.5f;
    static constexpr float kSinkSpeed = 3;
    static constexpr float kRiseSpeed = 1;
    static constexpr float kDoorSpeed = 50;  // degrees per second

    static void Fields(engine::FieldList<AirBalloon>& f);

    void Activate();
    void OnEnable() override { Activate(); }
    void Update() override;
    engine::Transform* Body() { return trans ? trans.get() : transform(); }
};

}  // namespace game
