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
// A tank lights its fuse when the car comes within a reach that grows with the car's speed,
// and takes three bursts. Up to this speed the three, started as it comes into the gun's reach,
// land before the fuse burns down with the car still clear of the blast; faster, the car is on
// it first. (Slower buys spare bursts but costs the speed that smashes a crate in the way: a
// crate pushed ahead of a slow car takes every shot.)
constexpr float kTankCaution = 100;   // m: from here on the car keeps its speed down for it
constexpr float kTankSpeed = 85;      // km/h
constexpr float kTankFireRange = 21;  // m: about as far as the gun carries
// A burst lasts 0.3 s: the gun is kept free for the moment the tank comes into reach, so the
// first burst leaves then.
constexpr float kBurstSeconds = 0.35f;
// The gun fires along the car: near a tank the car is held level with the road towards it, or
// the shots go into the road or over the tank. High in the air they would pass over it.
constexpr float kTankAim = 32;          // m
constexpr float kAimDeadband = 2;       // degrees
constexpr float kAimLookahead = 0.15f;  // s
constexpr float kHighFlight = 0.3f;     // s still to fall
// Shots are kept for tanks: ordinary zombies are shot only while more than this is left, or
// when a tank stands close behind them.
constexpr int kAmmoReserve = 12;
constexpr float kClearForTank = 45;  // m
// Through a crowd the hits cost speed: nitro holds it, while enough is left for the jumps.
constexpr float kCrowdReach = 25;  // m
constexpr float kCrowdSpeed = 75;  // km/h
constexpr float kNitroReserve = 1500;
// A row of bombs is cleared by a flight off the kicker before it: from the kicker's lip, a few
// metres short of the first bomb, to a car's length past the last.
constexpr float kBombLip = 4;    // m from the kicker's lip to the first bomb
constexpr float kBombClear = 4;  // m past the last bomb
// Off the kicker the car noses down as its front wheels leave the lip while the rear ones still
// push: at 60 km/h it comes down about 10 m past the lip (the reach grows with the square of
// the speed). The flight is kept short, with some speed to spare: what comes after the bombs
// is best met on the wheels.
constexpr float kKickerSpeed = 60;  // km/h
constexpr float kKickerReach = 10;  // m
constexpr float kBombMargin = 1.15f;
// Over the last metres to the lip the nose is lifted, against that dive.
constexpr float kLipLift = 8;          // degrees above the road
constexpr float kLipReachBombs = 10;   // m before the first bomb
constexpr float kLeastBombSpeed = 55;  // km/h
// Faster than the row asks is only more hops before the kicker, and a hop that comes down on
// the kicker's face or past its lip ruins the jump.
constexpr float kBombOverSpeed = 5;  // km/h
// A flight coming down on the bombs is stretched by nitro with the nose well up, so its push
// lifts as well.
constexpr float kBombFlightPitch = 15;  // degrees
// Short of fuel, the throttle only holds this pace. Of the road a tank is spent on, about a
// third goes by off the throttle anyway (over crests, in the air, at the cruise).
constexpr float kEconomySpeed = 55;  // km/h
constexpr float kCoastShare = 1.5f;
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

float BombJumpSpeed(float row) {
    const float width = row + kBombLip + kBombClear;
    const float speed = kBombMargin * kKickerSpeed * std::sqrt(width / kKickerReach);
    return std::clamp(speed, kLeastBombSpeed, kJumpSpeed);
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
    // What is to be jumped next: a ravine, or a row of bombs off the kicker before it, each
    // with the speed it asks for.
    const bool bombs_ahead = v.bomb_at > 0 && v.bomb_at < kGapRunUp && v.bomb_at < v.gap_at;
    const float jump_at = bombs_ahead ? v.bomb_at - kBombLip : v.gap_at;
    const float jump_speed = bombs_ahead ? BombJumpSpeed(v.bomb_end - v.bomb_at) : JumpSpeed(v.gap_length);
    const bool jump_ahead = jump_at < kGapRunUp;
    // A tank nearer than the next jump comes first.
    const bool tank_first = v.tank_at < kTankCaution && v.tank_at < jump_at;

    if (airborne) {
        // Over a ravine nitro still pushes: it stretches a flight that would fall short, and
        // one that would come down on the bombs.
        const bool over_gap = v.gap_at <= kOverGap;
        c.nitro = v.nitro > 0 && ((over_gap && v.landing_short) || v.landing_on_bombs);
        const float pitch = v.landing_on_bombs ? std::max(LandingPitch(v), kBombFlightPitch)
                            : over_gap         ? std::max(LandingPitch(v), kGapFlightPitch)
                                               : LandingPitch(v);
        c.tilt = TiltToward(pitch, v, kAirLookahead, kAirDeadband);
    } else {
        const float lean = v.pitch - v.slope_here;
        if (lean > kWheelieLimit && v.spin > -20)
            c.tilt = -1;
        else if (lean < -kWheelieLimit && v.spin < 20)
            c.tilt = 1;
        else if (bombs_ahead && v.bomb_at < kLipReachBombs)
            c.tilt = TiltToward(v.slope_here + kLipLift, v, kAimLookahead, kAimDeadband);
        else if (v.tank_at < kTankAim)
            c.tilt = TiltToward(v.slope_ahead, v, kAimLookahead, kAimDeadband);
        const bool climbing = v.slope_ahead > kClimbSlope || v.slope_here > kClimbSlope;
        const bool crowd = v.zombie_at < kCrowdReach && v.nitro > kNitroReserve && !tank_first;
        // Before a jump no push takes the car past the speed that jump asks for.
        const float push_to =
            std::min(crowd ? kCrowdSpeed : kCruiseSpeed, jump_ahead ? jump_speed : kCruiseSpeed);
        c.nitro = v.nitro > 0 && ((jump_ahead && v.speed_kmh < jump_speed) ||
                                  ((climbing || crowd) && v.speed_kmh < push_to));
        // Away from a jump there is nothing to gain from speed but flights off every bump: the
        // car keeps to a cruise.
        if (!jump_ahead && v.speed_kmh > kCruiseSpeed + kCruiseMargin) c.throttle = false;
        // Far too fast for a short ravine: the flight would carry past the landing onto whatever
        // comes next.
        if (jump_ahead && v.speed_kmh > jump_speed + (bombs_ahead ? kBombOverSpeed : kCruiseMargin))
            c.throttle = false;
        // A crest short of a jump's lip would throw the car into a long flight that lands it
        // slow on the run-up: lift off for it, and keep on only when the crest is the lip.
        if (v.crest_drop > kCrestDrop && v.speed_kmh > kCrestSpeed && jump_at > kLipReach) {
            c.throttle = false;
            c.nitro = false;
        }
        // Too little fuel for the road left at this speed: the car rolls on what it has and takes
        // the throttle only to keep a pace, so the last of the fuel is not burnt into a crowd.
        const float reach = kCoastShare * v.fuel_seconds * std::max(v.speed_kmh, 0.0f) / 3.6f;
        if (std::isfinite(v.finish_at) && reach < v.finish_at && v.speed_kmh > kEconomySpeed && !jump_ahead)
            c.throttle = false;
    }
    if (tank_first && v.speed_kmh > kTankSpeed) {
        c.throttle = false;
        c.nitro = false;
    }
    // A car that stands still under the throttle has run into something: shoot it away.
    const bool worth_a_shot =
        v.zombie_at < kFireRange && (v.zombie_heavy || v.ammo > kAmmoReserve || v.tank_at < kClearForTank);
    const bool tank_coming = v.tank_at >= kTankFireRange &&
                             v.tank_at < kTankFireRange + std::max(v.speed_kmh, 0.0f) / 3.6f * kBurstSeconds;
    const bool high = airborne && v.landing_in > kHighFlight;
    c.fire = v.has_gun && v.ammo > 0 &&
             (v.stalled || (!high && (v.tank_at < kTankFireRange || (worth_a_shot && !tank_coming))));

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
