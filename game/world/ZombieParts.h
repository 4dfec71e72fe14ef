#pragma once
// ZombieParts: the loose body parts that replace a killed zombie. When the set is switched on
// its pieces burst apart from a point in front of the body (some of them towards the camera),
// and the set goes away after a few seconds or as soon as no camera sees it.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"

namespace game {

class ZombieParts : public engine::Component {
public:
    float timeToDestruct = 4;
    std::vector<engine::Ref<engine::Rigidbody>> rigs;             // the loose pieces
    std::vector<engine::Ref<engine::Rigidbody>> rigs_for_camera;  // thrown towards the camera
    int force_min = 30;
    int force_max = 250;
    // Explosion centre: its y is a height and its z a distance along the set's forward axis.
    engine::Vector3 expl_pos{0, 0.9f, -0.7f};
    bool isExplosionOnStart = true;
    bool isTimerDestroy = true;
    bool isSleepOnStart = false;
    bool isExplosionToCamera = false;
    bool isExplosionBoss = false;

    static void Fields(engine::FieldList<ZombieParts>& f);

    void OnEnable() override;
    // The burst waits for Start: when the set is switched on its pieces' bodies do not exist yet.
    void Start() override;
    // The timer, and the check that a camera still sees a piece: the cameras tell the pieces'
    // own objects, not the set, so the set asks its renderers.
    void Update() override;

    // Pushes every piece again, a random force from force_min to force_max - 1 at the
    // explosion point, radius 100.
    void Explosion();
    // The explosion centre in the world, worked out when the set was switched on.
    engine::Vector3 explosion_point() const { return expl_point_; }
    float curTime() const { return curTime_; }

private:
    void ThrowToCamera();
    bool AnyPieceVisible() const;

    float curTime_ = 0;
    bool seen_ = false;
    engine::Vector3 expl_point_{0, 0, 0};
    // The pieces' renderers, gathered again only when an object gains or loses a component, a
    // child or its active state (GameObject::hierarchyEpoch): the check runs every frame.
    mutable std::vector<engine::Renderer*> renderers_;
    mutable uint64_t renderers_epoch_ = ~uint64_t{0};
};

}  // namespace game
