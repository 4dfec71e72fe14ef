// CarController: the kill operations, one per kind of thing the car or its weapon destroys.
#include "game/vehicle/CarController.h"

namespace game {

void CarController::KillZombie(DamageType, engine::GameObject*) {}
void CarController::KillBarrel(DamageType, engine::GameObject*, engine::Transform*) {}
void CarController::KillBat(DamageType, engine::GameObject*, engine::Transform*) {}
void CarController::KillTramplinBarrel(DamageType, engine::GameObject*, engine::Transform*) {}
void CarController::KillIceCrystal(DamageType, engine::GameObject*) {}
void CarController::KillSnowMan(DamageType, engine::GameObject*) {}

}  // namespace game
