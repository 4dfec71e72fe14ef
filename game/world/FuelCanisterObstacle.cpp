#include "game/world/FuelCanisterObstacle.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundScript.h"
#include "game/vehicle/CarController.h"
#include "game/world/DynamicAccessor.h"

namespace game {

void FuelCanisterObstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != kRoadLayer) return;
    if (CarController::is_finished) return;
    if (CarController::I)
        CarController::I->ShowExplosion(ObjectPullType::Expl_Fast_Big, transform()->position(),
                                        engine::Quaternion::Euler(0, -50, 0));
    SoundScript::PlaySound(SoundScript::Explosion);
    engine::Destroy(gameObject());
}

}  // namespace game
