// CarController: the gun, the flamethrower and the electric arc.
#include "game/vehicle/CarController.h"

namespace game {

void CarController::Fire() {}
void CarController::SetGunAmmo(int ammo) { GunAmmo = ammo; }

}  // namespace game
