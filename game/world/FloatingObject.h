#pragma once
// FloatingObject: debris bobbing on water and drifting slowly back along the road; the
// scrolling water tile puts it back where it started when it recycles the tile.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace game {

class FloatingObject : public engine::Component {
public:
    static constexpr float kBob = 0.1f, kDrift = 0.5f;
    static constexpr float kMinSpeed = 1.5f, kMaxSpeed = 2.5f;

    static void Fields(engine::FieldList<FloatingObject>&) {}

    void Start() override;
    void Update() override;
    void ResetPosition();

    float random_speed() const { return random_speed_; }

private:
    bool started_ = false;
    engine::Vector3 start_trans_{0, 0, 0};
    engine::Vector3 start_trans_local_{0, 0, 0};
    float random_speed_ = 2;
};

}  // namespace game
