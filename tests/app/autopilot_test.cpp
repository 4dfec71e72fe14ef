// The driving bot: its decisions over small made-up situations, and its races through the real
// game (headless, --autopilot, from the garage as GO does).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/AutopilotBrain.h"

namespace {

using app::AutopilotControls;
using app::AutopilotView;
using app::TutorialAsk;

// A car on a flat road at a cruising speed, with a full tank, nitro and a loaded gun, nothing in
// sight: each case below changes what it needs from this.
AutopilotView Cruising() {
    AutopilotView v;
    v.wheels_down = 4;
    v.wheels = 4;
    v.speed_kmh = 60;
    v.fuel = 1000;
    v.nitro = 3000;
    v.has_gun = true;
    v.ammo = 10;
    return v;
}

AutopilotView Airborne(float pitch, float spin, float landing_slope) {
    AutopilotView v = Cruising();
    v.wheels_down = 0;
    v.pitch = pitch;
    v.spin = spin;
    v.landing_slope = landing_slope;
    v.landing_in = 1;
    return v;
}

struct Situation {
    const char* name;
    AutopilotView view;
    AutopilotControls want;  // throttle, nitro, fire, tilt
};

AutopilotView With(AutopilotView v, void (*change)(AutopilotView&)) {
    change(v);
    return v;
}

const Situation kSituations[] = {
    {"flat road: throttle only", Cruising(), {true, false, false, 0}},
    {"no fuel left: the throttle does nothing, so it is let go",
     With(Cruising(), [](AutopilotView& v) { v.fuel = 0; }),
     {false, false, false, 0}},
    // In the air the nose is brought to the slope it will land on.
    {"air, nose high over a flat landing: nose down", Airborne(30, 0, 0), {true, false, false, -1}},
    {"air, nose low over a flat landing: nose up", Airborne(-30, 0, 0), {true, false, false, 1}},
    {"air, level over a downhill landing: nose down", Airborne(0, 0, -25), {true, false, false, -1}},
    {"air, already at the landing slope: hands off", Airborne(-20, 0, -20), {true, false, false, 0}},
    // Level now, but turning fast: a player lets go before it overshoots, and checks a spin.
    {"air, level but spinning nose down: caught with nose up", Airborne(0, -80, 0), {true, false, false, 1}},
    {"air, nose high but already coming down fast: hands off", Airborne(12, -40, 0), {true, false, false, 0}},
    {"air, past the vertical backwards: nose down", Airborne(120, 0, 0), {true, false, false, -1}},
    {"air: no nitro however much is left", Airborne(0, 0, 0), {true, false, false, 0}},
    // On the wheels it only acts when the car stands up or dives against the road.
    {"wheelie on the flat: nose down",
     With(Cruising(),
          [](AutopilotView& v) {
              v.wheels_down = 2;
              v.pitch = 40;
              v.spin = 10;
          }),
     {true, false, false, -1}},
    {"steep climb, the car along the road: no tilt, nitro up it",
     With(Cruising(),
          [](AutopilotView& v) {
              v.pitch = 30;
              v.slope_here = 30;
              v.slope_ahead = 30;
          }),
     {true, true, false, 0}},
    {"climb ahead without nitro: throttle only",
     With(Cruising(),
          [](AutopilotView& v) {
              v.slope_ahead = 15;
              v.nitro = 0;
          }),
     {true, false, false, 0}},
    {"fast on the flat, nothing to jump: let go to the cruise",
     With(Cruising(), [](AutopilotView& v) { v.speed_kmh = 130; }),
     {false, false, false, 0}},
    {"fast climb: no nitro beyond the cruise",
     With(Cruising(),
          [](AutopilotView& v) {
              v.slope_ahead = 15;
              v.speed_kmh = 100;
          }),
     {true, false, false, 0}},
    {"ravine ahead: flat out with nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 60;
              v.speed_kmh = 110;
          }),
     {true, true, false, 0}},
    {"ravine ahead, already fast enough: throttle, no more nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 60;
              v.speed_kmh = 140;
          }),
     {true, false, false, 0}},
    {"narrow ravine ahead, slow: nitro up to the speed it asks for",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 16;
          }),
     {true, true, false, 0}},
    {"narrow ravine ahead at a wide ravine's speed: coast",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 16;
              v.speed_kmh = 125;
          }),
     {false, false, false, 0}},
    {"wide ravine ahead at the same speed: nitro on",
     With(Cruising(),
          [](AutopilotView& v) {
              v.gap_at = 80;
              v.gap_length = 70;
              v.speed_kmh = 125;
          }),
     {true, true, false, 0}},
    {"ravine far off: nothing yet",
     With(Cruising(), [](AutopilotView& v) { v.gap_at = 400; }),
     {true, false, false, 0}},
    {"fast over a crest: lift off",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
          }),
     {false, false, false, 0}},
    {"slow over a crest: keep on",
     With(Cruising(), [](AutopilotView& v) { v.crest_drop = 4; }),
     {true, false, false, 0}},
    {"fast over a crest well short of a ravine: lift off, no nitro",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
              v.gap_at = 90;
          }),
     {false, false, false, 0}},
    {"air over a ravine, falling short: nitro on, nose a little up",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.gap_at = 2;
              v.landing_short = true;
          }),
     {true, true, false, 1}},
    {"air over a ravine, reaching the far side: no nitro",
     With(Airborne(5, 0, 0), [](AutopilotView& v) { v.gap_at = 2; }),
     {true, false, false, 0}},
    {"air over a ravine, falling short without nitro: nose a little up",
     With(Airborne(0, 0, 0),
          [](AutopilotView& v) {
              v.gap_at = 2;
              v.landing_short = true;
              v.nitro = 0;
          }),
     {true, false, false, 1}},
    {"fast over a crest before a ravine: keep on for the jump",
     With(Cruising(),
          [](AutopilotView& v) {
              v.crest_drop = 4;
              v.speed_kmh = 100;
              v.gap_at = 30;
          }),
     {true, true, false, 0}},
    // Zombies: shot within the gun's reach, and a heavy one approached slowly.
    {"zombie in reach: fire",
     With(Cruising(), [](AutopilotView& v) { v.zombie_at = 12; }),
     {true, false, true, 0}},
    {"zombie out of reach: hold fire",
     With(Cruising(), [](AutopilotView& v) { v.zombie_at = 35; }),
     {true, false, false, 0}},
    {"zombie in reach, no ammunition",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.ammo = 0;
          }),
     {true, false, false, 0}},
    {"zombie in reach, no gun fitted",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 12;
              v.has_gun = false;
          }),
     {true, false, false, 0}},
    {"heavy zombie coming at speed: slow down, not yet in reach",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 35;
              v.zombie_dangerous = true;
              v.speed_kmh = 90;
          }),
     {false, false, false, 0}},
    {"heavy zombie at a slow speed: drive on and shoot",
     With(Cruising(),
          [](AutopilotView& v) {
              v.zombie_at = 15;
              v.zombie_dangerous = true;
              v.speed_kmh = 40;
          }),
     {true, false, true, 0}},
    // A tutorial page is answered with the action it asks for.
    {"tutorial asks for nitro",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Nitro; }),
     {true, true, false, 0}},
    {"tutorial asks for a shot",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Fire; }),
     {true, false, true, 0}},
    {"tutorial asks for a tilt",
     With(Cruising(), [](AutopilotView& v) { v.tutorial = TutorialAsk::Tilt; }),
     {true, false, false, 1}},
};

class AutopilotDecisionTest : public ::testing::TestWithParam<Situation> {};

TEST_P(AutopilotDecisionTest, HoldsTheButtonsTheSituationNeeds) {
    const Situation& s = GetParam();
    const AutopilotControls got = app::DecideControls(s.view);
    EXPECT_EQ(got.throttle, s.want.throttle) << "throttle";
    EXPECT_EQ(got.nitro, s.want.nitro) << "nitro";
    EXPECT_EQ(got.fire, s.want.fire) << "fire";
    EXPECT_EQ(got.tilt, s.want.tilt) << "tilt";
}

INSTANTIATE_TEST_SUITE_P(Situations, AutopilotDecisionTest, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
