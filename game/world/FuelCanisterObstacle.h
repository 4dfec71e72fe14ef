#pragma once
// FuelCanisterObstacle: a fuel canister dropped onto a transport road. It bounces off the car
// and anything else, and blows up where it meets the road itself; once the race is finished it
// only falls.
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class FuelCanisterObstacle : public engine::Component {
public:
    static constexpr int kRoadLayer = 15;

    static void Fields(engine::FieldList<FuelCanisterObstacle>&) {}

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
