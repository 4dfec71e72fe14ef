#include "game/world/RoadManager.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/CarController.h"

namespace game {

void RoadManager::Start() {
    if (!CarController::I) return;  // looked at again on the next frames
    UpdateParts(CarController::I->transform()->position().z);
    checked_once_ = true;
    lastUpdateTime = engine::Time::time();
}

void RoadManager::Update() {
    CarController* car = CarController::I.get();
    if (!car) return;
    if (checked_once_ && engine::Time::time() - lastUpdateTime <= curDelay) return;
    checked_once_ = true;
    lastUpdateTime = engine::Time::time();
    UpdateParts(car->transform()->position().z);
}

void RoadManager::UpdateParts(float car_z) {
    for (size_t i = 0; i < road_parts.size(); ++i) {
        engine::Transform* part = road_parts[i].get();
        if (!part) continue;
        const float d = part->position().z - car_z;
        if (d > 0 && d < kAhead)
            part->gameObject()->SetActive(true);
        else if (d >= kAhead)
            part->gameObject()->SetActive(false);
        else if (d < kBehind && i + 1 != road_parts.size())
            part->gameObject()->SetActive(false);
    }
}

}  // namespace game
