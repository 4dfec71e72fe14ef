#pragma once
// DynamicObstacle: a loose obstacle (barrel, box, snowman, a part thrown off the car). It
// sleeps with its collider off until a camera sees it, wakes when hit, kills a zombie it is
// knocked into, and is destroyed once it has been knocked loose and left the screen.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class DynamicObstacle : public engine::Component {
public:
    bool isWakeUpOnVisible = false;

    static constexpr int kCarLayer = 9;
    static constexpr int kTriggersLayer = 14;
    static constexpr float kKillSpeed = 3;  // slower than this, a touch does nothing

    static void Fields(engine::FieldList<DynamicObstacle>& f);

    void OnEnable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Rigidbody* rig() const { return rig_.get(); }
    bool seen() const { return seen_; }
    // The zombie collider a loose object killed last, shared by all of them so one zombie
    // dies once.
    static engine::Ref<engine::Collider> last_trigger_collider;
    static void ResetStatics();

private:
    void Prepare();

    engine::Ref<engine::Rigidbody> rig_;
    bool prepared_ = false;
    bool seen_ = false;
};

}  // namespace game
