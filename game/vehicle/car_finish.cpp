// CarController: the race end. Every way a race ends runs the finish routine; its first
// step stops the race at once. Settling the results follows in the same routine.
#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "game/core/Main.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"

namespace game {

void CarController::FinishVoid(const std::string& cause) {
    if (end_cause == "none") end_cause = cause;
    StartRoutine(Finish());
}

engine::Routine CarController::Finish() {
    race_time = 0;
    if (is_finished) finish_time = engine::Time::time();
    is_gameover = true;
    accel = 0;
    steer = 0;
    const float percent = max_fuel > 0 ? fuel / max_fuel * 100 : 0;
    Main::DebugLog("Finished. Dist: " + engine::ToText(car_real_distance) + ", Fuel: " + engine::ToText(fuel) + " (" +
                   engine::ToText(percent) + "%)");
    if (is_finished) race_time = static_cast<int>(std::nearbyint((finish_time - start_time) * 100));
    co_return;
}

}  // namespace game
