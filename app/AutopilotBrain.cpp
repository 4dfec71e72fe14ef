#include "app/AutopilotBrain.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// In the air the tilt is judged on where the pitch will be a moment from now, so a spin already
// under way is caught before it overshoots.
constexpr float kAirLookahead = 0.3f;  // s
constexpr float kAirDeadband = 4;      // degrees
// On the wheels the car is only righted when it stands up or noses down this far from the road.
constexpr float kWheelieLimit = 28;
// Guns reach about 20 m; a zombie is fired at from a little inside that.
constexpr float kFireRange = 19;
// A ravine this close is run at flat out, nitro and all.
constexpr float kGapRunUp = 145;
// Heavy and throwing zombies throw sooner the faster the car comes: slow down for them.
constexpr float kSlowForThreat = 45;
constexpr float kThreatSpeed = 55;  // km/h
// Climbs worth nitro, and a crest taken too fast.
constexpr float kClimbSlope = 7;   // degrees
constexpr float kCrestDrop = 2;    // m
constexpr float kCrestSpeed = 75;  // km/h
// The speed kept to away from ravines, and how far above it the throttle is let go.
constexpr float kCruiseSpeed = 95;  // km/h
constexpr float kCruiseMargin = 10;
// The run-up to a ravine takes nitro up to the speed its width asks for, and no more than
// this; the flight's own nitro does the rest when it falls short, and a faster car only lands
// too fast to stay on the road.
constexpr float kJumpSpeed = 130;  // km/h
constexpr float kLeastJumpSpeed = 60;
constexpr float kRampAngle = 25;  // degrees: how steeply a ramp and the springs throw the car
constexpr float kJumpMargin = 1.3f;
// A crest this close to where the road stops is the ravine's own lip.
constexpr float kLipReach = 30;
// No road under the car (the scan finds none at its first steps): it is over a ravine.
constexpr float kOverGap = 4;
constexpr float kGapFlightPitch = 5;  // degrees nose up, so the nitro's push lifts a little too

// What a ravine `width` metres wide asks for: the range of a throw off the ramp's lip, with
// room to spare.
float JumpSpeed(float width) {
    if (!std::isfinite(width)) return kJumpSpeed;
    const float throw_speed = std::sqrt(9.81f * width / std::sin(2 * kRampAngle / 57.29578f));
    return std::clamp(kJumpMargin * throw_speed * 3.6f, kLeastJumpSpeed, kJumpSpeed);
}

int TiltToward(float target, const AutopilotView& v, float lookahead, float deadband) {
    const float error = target - (v.pitch + v.spin * lookahead);
    if (error > deadband) return 1;
    if (error < -deadband) return -1;
    return 0;
}

}  // namespace

float LandingPitch(const AutopilotView& v) {
    return std::clamp(v.landing_slope, -35.0f, 35.0f);
}

AutopilotControls DecideControls(const AutopilotView& v) {
    AutopilotControls c;
    c.throttle = v.fuel > 0;
    const bool airborne = v.wheels_down == 0;
    const bool gap_ahead = v.gap_at < kGapRunUp;

    if (airborne) {
        // Over a ravine nitro still pushes: it stretches a flight that would fall short.
        const bool over_gap = v.gap_at <= kOverGap;
        c.nitro = over_gap && v.landing_short && v.nitro > 0;
        c.tilt = TiltToward(over_gap ? std::max(LandingPitch(v), kGapFlightPitch) : LandingPitch(v), v,
                            kAirLookahead, kAirDeadband);
    } else {
        const float lean = v.pitch - v.slope_here;
        if (lean > kWheelieLimit && v.spin > -20)
            c.tilt = -1;
        else if (lean < -kWheelieLimit && v.spin < 20)
            c.tilt = 1;
        const bool climbing = v.slope_ahead > kClimbSlope || v.slope_here > kClimbSlope;
        c.nitro = v.nitro > 0 && ((gap_ahead && v.speed_kmh < JumpSpeed(v.gap_length)) ||
                                  (climbing && v.speed_kmh < kCruiseSpeed));
        // Away from a ravine there is nothing to gain from speed but flights off every bump: the
        // car keeps to a cruise.
        if (!gap_ahead && v.speed_kmh > kCruiseSpeed + kCruiseMargin) c.throttle = false;
        // Far too fast for a short ravine: the flight would carry past the landing onto whatever
        // comes next.
        if (gap_ahead && v.speed_kmh > JumpSpeed(v.gap_length) + kCruiseMargin) c.throttle = false;
        // A crest short of a ravine's lip would throw the car into a long flight that lands it
        // slow on the run-up: lift off for it, and keep on only when the crest is the lip.
        if (v.crest_drop > kCrestDrop && v.speed_kmh > kCrestSpeed && v.gap_at > kLipReach) {
            c.throttle = false;
            c.nitro = false;
        }
    }
    if (v.zombie_dangerous && v.zombie_at < kSlowForThreat && v.speed_kmh > kThreatSpeed && !gap_ahead) {
        c.throttle = false;
        c.nitro = false;
    }
    // A car that stands still under the throttle has run into something: shoot it away.
    c.fire = v.has_gun && v.ammo > 0 && (v.zombie_at < kFireRange || v.stalled);

    // A tutorial page waits for its own action: give it that (the race is paused meanwhile).
    switch (v.tutorial) {
        case TutorialAsk::Throttle:
            c.throttle = true;
            break;
        case TutorialAsk::Fire:
            c.fire = true;
            break;
        case TutorialAsk::Nitro:
            c.nitro = true;
            break;
        case TutorialAsk::Tilt:
            c.tilt = 1;
            break;
        case TutorialAsk::None:
            break;
    }
    if (!c.throttle && c.nitro) c.throttle = true;
    return c;
}

}  // namespace app
