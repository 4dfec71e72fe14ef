#pragma once
// objDestructorTrail: a bullet trail, one of the two the machine gun reuses for every burst.
// PlayTrail puts it on; it flies along the shot (CarController::fire_direction) until it
// reaches the burst's hit point, and switches itself off after timeToDestruct.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

class objDestructorTrail : public engine::Component {
public:
    static constexpr float kSpeed = 80;  // units per second

    float timeToDestruct = 0.4f;

    static void Fields(engine::FieldList<objDestructorTrail>& f);

    void Awake() override;
    void Update() override;
    // Restarts the trail from where it stands: timer to 0, shown, its particles played.
    void PlayTrail();
    float age() const { return curTime; }

private:
    float curTime = 0;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::ParticleSystem> explosion;
};

}  // namespace game
