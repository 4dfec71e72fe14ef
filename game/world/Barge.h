#pragma once
// Barge: the river finish. The car rolls onto the deck; once it is past `finish_stop` the barge
// casts off along its forward axis, its ramp folding up and a wall dropping in behind the car
// so that the deck takes it along.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class Barge : public engine::Component {
public:
    // The body that moves: the set-piece's root. The component waits on an inactive child of it
    // until the race end shows that child; empty means this object itself.
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> door_trans;      // the ramp
    engine::Ref<engine::Collider> collider_kostyl;  // the wall behind the car
    engine::Ref<engine::Transform> finish_stop;     // the car must be past it

    static constexpr float kSpeed = 2;
    static constexpr float kDoorSpeed = 30;  // degrees per second
    static constexpr float kWallBehindCar = 3;

    static void Fields(engine::FieldList<Barge>& f);

    void Update() override;
    engine::Transform* Body() { return trans ? trans.get() : transform(); }
    bool is_animate() const { return is_animate_; }
    float timer() const { return timer_; }

private:
    float timer_ = 0;
    bool is_animate_ = false;
    bool wall_placed_ = false;
};

}  // namespace game
