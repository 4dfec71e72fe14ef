#pragma once
// The driving bot's decisions: from what a player sees of the race (the car's pitch and spin,
// its wheels on the ground, the road ahead, zombies, the gauges) to the race buttons a player
// would hold this frame. No world access here, so every decision can be tried on a made-up view.
#include <limits>

namespace app {

inline constexpr float kNoGap = std::numeric_limits<float>::infinity();

// The tutorial page waiting for its action, by the help page it shows.
enum class TutorialAsk { None, Throttle, Fire, Nitro, Tilt };

struct AutopilotView {
    // Degrees; pitch counts nose up as positive, spin is the pitch rate (nose up positive), in
    // degrees per second.
    float pitch = 0;
    float spin = 0;
    int wheels_down = 0;
    int wheels = 4;
    float speed_kmh = 0;  // along the road; negative rolling back
    // The road under the car and ahead, as the rays read it (degrees, uphill positive):
    // under the car, over the next 15 m, and the drop of the road 10–40 m ahead against the
    // straight line of the road under the car (metres, positive when the road falls away).
    float slope_here = 0;
    float slope_ahead = 0;
    float crest_drop = 0;
    float gap_at = kNoGap;      // metres ahead to where the road stops (a ravine), or kNoGap
    float gap_length = kNoGap;  // and how wide that ravine is, to the far side (kNoGap: unseen)
    float finish_at = kNoGap;   // metres to the finish line (the race's distance bar), or kNoGap
    // In the air: the slope of the road where the car is going to come down (degrees), and the
    // seconds until then.
    float landing_slope = 0;
    float landing_in = 0;
    // The flight falls short: it comes down on the far side of a ravine at its edge or below.
    bool landing_short = false;
    // The nearest zombie ahead on the road, metres (kNoGap: none), and whether it is one of the
    // kinds that cost speed when driven into or throw at the car (fat, shielded, with a barrel).
    float zombie_at = kNoGap;
    bool zombie_heavy = false;
    // The nearest tank ahead (kNoGap: none): it blows up a short fuse after the car comes near,
    // and its blast, or its death by the gun close by, wrecks a car within a few metres.
    float tank_at = kNoGap;
    // Bombs on the road ahead: metres to the nearest (a little negative while the car is over
    // it) and to the far end of its row (kNoGap: none in sight). They are jumped.
    float bomb_at = kNoGap;
    float bomb_end = kNoGap;
    // In the air: the flight comes down on the row of bombs.
    bool landing_on_bombs = false;
    int ammo = 0;
    bool has_gun = false;
    float nitro = 0;  // what is left in the tank; 0 without nitro
    float fuel = 0;
    // Seconds of throttle the fuel left holds, as the gauge has been seen to fall (kNoGap while
    // not yet seen).
    float fuel_seconds = kNoGap;
    TutorialAsk tutorial = TutorialAsk::None;
    // The car has stood still for a while with the throttle held: something blocks the road.
    bool stalled = false;
};

// The buttons, as a finger holds them this frame. tilt: +1 holds nose up, -1 nose down.
struct AutopilotControls {
    bool throttle = false;
    bool nitro = false;
    bool fire = false;
    int tilt = 0;
    bool operator==(const AutopilotControls&) const = default;
};

AutopilotControls DecideControls(const AutopilotView& view);

// The pitch the car aims for while airborne: the slope it will land on, leaning a little more
// into it on the steep ones, held within what the wheels can take.
float LandingPitch(const AutopilotView& view);

}  // namespace app
