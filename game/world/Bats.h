#pragma once
// Bats of the halloween roads: one hanging at rest starts its idle flutter when first seen
// (TheBatOnVisible); one taking off flies straight up out of the picture and stops after seven
// seconds (TheBat). Their clips are "bat_idle" and "bat_fly".
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class TheBat : public engine::Component {
public:
    engine::Ref<engine::Transform> trans;  // the flying body (this object when empty)
    engine::Ref<engine::Animation> anim;

    static constexpr const char* kFlyClip = "bat_fly";
    static constexpr float kSpeed = 3, kFlightSeconds = 7, kFade = 0.2f;

    static void Fields(engine::FieldList<TheBat>& f);

    void Start() override;
    void Update() override;
    float timer() const { return timer_; }

private:
    float timer_ = 0;
};

class TheBatOnVisible : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::BoxCollider> col;

    static constexpr const char* kIdleClip = "bat_idle";
    static constexpr float kLatestStart = 0.75f;  // of the clip

    static void Fields(engine::FieldList<TheBatOnVisible>& f);

    void OnBecameVisible() override;
    bool is_woken() const { return is_woken_; }

private:
    bool is_woken_ = false;
};

}  // namespace game
