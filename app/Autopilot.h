#pragma once
// --autopilot: a bot that races through the same touch buttons a player has (throttle, nitro,
// fire, the tilt buttons or the accelerometer). It sits in front of the run's other input: a
// script, when there is one, drives the menus, and the bot holds the race buttons while a race
// runs. It reads only what a player sees: the car's pitch and spin, whether its wheels touch,
// the road ahead by rays, the zombies on it and the gauges. Without a script it ends the run a
// few seconds after the race's results window opens.
#include <vector>

#include "app/AutopilotBrain.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace game {
class CarController;
class Zombie;
struct Button;
}  // namespace game

namespace app {

class Autopilot : public engine::InputSource {
public:
    // `inner` (may be null) is polled first; the bot's fingers are added to what it gives.
    explicit Autopilot(engine::InputSource* inner) : inner_(inner) {}
    void Poll(engine::RawInput& raw) override;

    // The view of the race in progress, read from the world; false when there is no race to drive.
    bool Look(AutopilotView* view);
    const AutopilotControls& last_controls() const { return last_; }
    int frames_driven() const { return frames_driven_; }

private:
    void Press(engine::RawInput& raw, const game::Button& button, int finger);
    void AnswerIntro(engine::RawInput& raw);
    void Trace(const AutopilotView& view) const;  // RR_AUTOPILOT_TRACE=1: a line every tenth of a second
    void TraceWreck();
    void WatchFuel(double now, AutopilotView* view);
    void RefreshZombies();
    void LookAtZombies(const game::CarController& car, AutopilotView* view);
    void LookAtBombs(const engine::Vector3& at, AutopilotView* view) const;

    engine::InputSource* inner_;
    AutopilotControls last_;
    std::vector<engine::Ref<game::Zombie>> zombies_;
    std::vector<engine::Ref<engine::GameObject>> bombs_;
    double zombies_at_ = -1;     // unscaled time the zombie list was taken
    double over_since_ = -1;     // unscaled time the race was first seen over
    double results_since_ = -1;  // and its results window open
    int frames_driven_ = 0;
    double still_since_ = 0;  // game time the car last moved (or the throttle was let go)
    // The fuel gauge as last seen, and how fast it falls under the throttle (per second).
    float last_fuel_ = -1;
    double last_fuel_at_ = -1;
    float fuel_rate_ = 0;
    bool intro_finger_down_ = false;
    bool wreck_traced_ = false;
};

}  // namespace app
