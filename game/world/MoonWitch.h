#pragma once
// MoonWitch: the witch that crosses the halloween moon now and then. It waits three to six
// seconds, then flies from one spawn point to the other (the left-hand start mirrored so that it
// faces its way), and starts over once past the far one. Its positions are local to the moon it
// flies over; its own right axis runs against the moon's x, so a flight towards the left spawn
// (direction -1) raises its local x.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class MoonWitch : public engine::Component {
public:
    float start_time = 999;  // seconds to wait; drawn anew by each StartWitch
    engine::Vector3 spawn_pos_right{-0.43f, 0.97f, 0.5f};
    engine::Vector3 spawn_pos_left{0.055f, 1.13f, 0.5f};
    engine::Ref<engine::Transform> trans;  // the flying witch (this object when empty)

    static constexpr float kSpeed = 7;

    static void Fields(engine::FieldList<MoonWitch>& f);

    void Start() override { StartWitch(); }
    void Update() override;
    void StartWitch();

    int dir() const { return dir_; }
    float timer() const { return timer_; }

private:
    engine::Transform* Witch() { return trans ? trans.get() : transform(); }

    int dir_ = -1;
    float timer_ = 0;
};

}  // namespace game
