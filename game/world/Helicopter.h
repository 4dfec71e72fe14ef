#pragma once
// Helicopter: the heavy helicopter finish. Switched on by the race end once the car stands in
// its hold: the ramp folds up, the side doors close, the rotors spin up with the engine, dust
// blows, and it lifts off carrying the car away.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class Helicopter : public engine::Component {
public:
    // The body that moves: the set-piece's root. The component waits on an inactive child of it
    // until the race end shows that child; empty means this object itself.
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Transform> door_bottom, door_right, door_left;
    engine::Ref<engine::Transform> propeller_big, propeller_small;
    engine::Ref<engine::ParticleSystem> dust;

    static constexpr float kCeiling = 35;  // it stops climbing there

    static void Fields(engine::FieldList<Helicopter>& f);

    void OnEnable() override;
    void Update() override;
    engine::Transform* Body() { return trans ? trans.get() : transform(); }
    float timer() const { return timer_; }
    bool is_parented() const { return is_parented_; }

private:
    void CarryTheCar();

    engine::Ref<engine::AudioSource> my_audio_;
    float start_volume_ = 1;
    float timer_ = 0;
    bool is_parented_ = false;
};

}  // namespace game
