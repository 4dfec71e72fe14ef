#pragma once
// RoadManager: keeps only the road around the car switched on. Every 2 s of game time it walks
// the generated parts: a part starting less than 120 ahead is switched on, one further ahead or
// more than 220 behind is switched off (the last one stays, the finish stands on it).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class RoadManager : public engine::Component {
public:
    static constexpr float kAhead = 120;
    static constexpr float kBehind = -220;

    std::vector<engine::Ref<engine::Transform>> road_parts;

    static void Fields(engine::FieldList<RoadManager>& f);

    void Start() override;
    void Update() override;
    // One pass over the parts for a car at distance `car_z` along the road.
    void UpdateParts(float car_z);

private:
    float curDelay = 2;
    float lastUpdateTime = 0;
    bool checked_once_ = false;
};

}  // namespace game
