#pragma once
// objDestructor: destroys its object a set time after it was switched on (effects, broken
// ramp supports). A bird (is_bird) hides itself when first active; switched on again by a
// prop's hit it rides along with the car for a while and then flies up and away.
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class objDestructor : public engine::Component {
public:
    float timeToDestruct = 0.1f;
    bool is_bird = false;

    // How long the bird rides at its height, and how far it then rises over how long.
    static constexpr float kBirdRideSeconds = 7;
    static constexpr float kBirdRiseSeconds = 2;
    static constexpr float kBirdRise = 15;

    static void Fields(engine::FieldList<objDestructor>& f);

    void OnEnable() override;
    // After every per-frame update, so the object lives its full time.
    void LateUpdate() override;

    float curTime() const { return curTime_; }
    float start_height() const { return start_height_; }
    bool flying() const { return flying_; }

private:
    float curTime_ = 0;
    engine::Ref<engine::Transform> trans_;
    float start_height_ = 0;
    bool bird_hidden_ = false;  // the first activation hid the bird; the next one sends it off
    bool flying_ = false;
};

}  // namespace game
