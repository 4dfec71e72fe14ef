// CarController: the tutorial pages a race offers and what completes their tasks.
#include "game/vehicle/CarController.h"

namespace game {

void CarController::Tutorial() {}
void CarController::TutorialShow(int, float, int) {}
void CarController::TutorialTaskComplete() {}
void CarController::TutorialTaskCancel() {}

}  // namespace game
