// CarController: vibration, the camera shake and the springy shake of the body.
#include "game/vehicle/CarController.h"

namespace game {

bool CarController::isShake = false;
void CarController::ImpulsePseudoBody(float) {}
void CarController::ImpulseVibro() {}
void CarController::VibroExplosion() {}
void CarController::VibroStartPC(float, float, float) {}
void CarController::VibroStopPC() {}
bool CarController::IsVibroAvailable() { return false; }
engine::Routine CarController::CameraShake() { co_return; }

}  // namespace game
