#include "game/vehicle/CarController.h"

namespace game {

engine::Ref<CarController> CarController::I;
bool CarController::is_started = false;
bool CarController::is_gameover = false;
bool CarController::is_finished = false;
bool CarController::is_play_with_ghost = false;
bool CarController::is_multiplayer = false;

void CarController::Awake() { I = this; }

void CarController::OnDestroy() {
    // A newer car may already have taken I; its reference must survive.
    if (I == this) I.reset();
}

void CarController::ResetStatics() {
    I.reset();
    is_started = false;
    is_gameover = false;
    is_finished = false;
    is_play_with_ghost = false;
    is_multiplayer = false;
}

}  // namespace game
