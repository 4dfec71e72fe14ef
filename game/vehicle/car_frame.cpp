// CarController: the frame update of a race — distance, the race interface values, fuel and
// nitro, running out of fuel, too slow, flips, dust and the motor sound.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/Main.h"
#include "game/core/SoundScript.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"
#include "game/vehicle/CarController.h"
#include "game/world/Level.h"
#include "game/world/objDestructorHints.h"

namespace game {
namespace {

// Runs a frame of the player's car: distance and controls first, then the gauges, the ending
// checks, the nitro fade and the detectors, with dust and fuel burn last. FlipsDetect counts flips
// in flips_temp, and Update pays them once the rear wheel is over dusty ground. An empty tank and
// standing still both end in FinishVoid, after which the checks guarded by is_gameover go quiet.
// In the garage only the suspension replaces the race part. Hint texts pass through Tr, which
// returns the key itself when there is no translator.
std::string Tr(const char* key) {
    return Translate::I ? Translate::I->DoTranslate(key) : std::string(key);
}

}  // namespace

void CarController::Update() {
    if (is_ghost || I.get() != this) return;
    const float dt = engine::Time::deltaTime();
    const float now = engine::Time::time();
    if (vibrating && vibrationTimeDuration < now) VibroStopPC();
    UpdateProjector();
    if (!is_wheels_destroyed && armor_rotate) armor_rotate->Rotate(armor_rotate_axis * (150 * dt));
    const float speed = CurrentSpeed();
    if (in_garage()) {
        UpdateSuspensionGarage();
    } else {
        // Once the race is over the car may still roll or fall off the road's end: that counts
        // for neither the distance nor the top speed.
        if (!is_gameover) {
            car_real_distance = std::max(car_real_distance, transform()->position().z);
            max_speed_kmh = std::max(max_speed_kmh, speed);
        }
        Controls();
        Tutorial();
        ReplayRecord();
        Menu* menu = Menu::I.get();
        if (menu) {
            if (menu->race_counter_label) {
                if (is_show_surv_distance)
                    menu->race_counter_label->set_text(
                        std::to_string(static_cast<int>(std::nearbyint(car_real_distance))));
                else if (is_transport_mode)
                    menu->race_counter_label->set_text(std::to_string(fuel_canister_count) + "/3");
            }
            if (menu->speed_arrow && max_speed > 0) {
                float a = menu->speed_arrow_angle;
                float angle = std::clamp(2 * a * speed / max_speed, 0.0f, 2 * a) - a;
                menu->speed_arrow->set_localEulerAngles(engine::Vector3(0, 0, -angle));
            }
            UpdateRaceGauges(*menu, speed);
        }
        if (!is_gameover && fuel <= 0 && speed < 10 && nitro <= 0) FinishVoid("out_of_fuel");
        CheckFallenOutOfTheLevel();
        if (!is_low_fuel && fuel < fuel_low_value) {
            is_low_fuel = true;
            low_fuel_timer = 0;
            ShowHint(Tr("FUEL_IS_OUT"), static_cast<int>(HintType::big));
            if (Main::I && Main::I->gameplay_gui_anim) {
                Main::I->gameplay_gui_anim->data.color = engine::Color(1, 1, 1, 1);
                if (menu && menu->fuel_icon) menu->fuel_icon->sharedMaterial = Main::I->gameplay_gui_anim;
            }
        }
        // Nitro let go: the effect fades out.
        if (is_nitro_effect && accel < 1.02f) {
            nitro_last_time_use = now;
            nitro_vibro_timer = 0;
            is_nitro_effect = false;
            is_nitro_effect_fade_off = true;
        }
        if (is_nitro_effect_fade_off && accel < 1.02f) {
            float k = (now - nitro_last_time_use) * 2.5f;
            if (!is_nitro_vibro_already_off) {
                is_nitro_vibro_already_off = true;
                VibroStopPC();
            }
            engine::AudioSource* sound =
                nitro_propeller ? SoundScript::Nitro2.get() : SoundScript::Nitro1.get();
            if (k <= 1 && !is_wheels_destroyed) {
                if (!nitro_propeller)
                    for (auto& effect : nitro_effects_new)
                        if (effect) {
                            float g = 1 - std::clamp(k, 0.0f, 1.0f);
                            effect->startColor = engine::Color(g, g, g, g);
                        }
            } else {
                for (auto& effect : nitro_effects_new)
                    if (effect) effect->emissionEnabled = false;
                if (sound) sound->Pause();
                is_nitro_effect_fade_off = false;
            }
        }
        if (nitro_propeller_speed > 5 && nitro_propeller) {
            nitro_propeller_speed -= nitro_propeller_speed * std::clamp(3 * dt, 0.0f, 1.0f);
            nitro_propeller->Rotate(engine::Vector3(0, -nitro_propeller_speed * dt, 0));
        }
        if (Main::isSound && engine_sound) {
            float r = max_speed > 0 ? std::clamp(speed / max_speed, 0.0f, 1.0f) : 0.0f;
            engine_sound->pitch = 0.5f + 0.5f * r;
            engine::AudioSource* nitro_sound =
                nitro_propeller ? SoundScript::Nitro2.get() : SoundScript::Nitro1.get();
            if (nitro_sound) nitro_sound->pitch = 0.8f + 0.4f * r;
        }
        FlipsDetect();
        SlowDetect();
        CheckFuelCanisters();
    }
    // Dust, and the flip award when the rear wheel lands on dusty ground.
    const bool dusty = (speed > 8 && accel != 0) || (speed > 15 && accel == 0);
    if (dust_front) {
        bool emit = dusty && !is_wheels_destroyed && !wheels.empty() && wheels[0].need_dust && !is_finished;
        dust_front->emissionEnabled = emit;
        dust_front->startSize = accel != 0 ? 2.5f : 2.0f;
    }
    if (is_wheels_destroyed) {
        if (dust_back) dust_back->emissionEnabled = false;
    } else if (wheels.size() > 2 && wheels[2].need_dust) {
        if (is_gameover_with_crush && !is_crushed_velocity_reset && rb) {
            rb->set_velocity(engine::Vector3(0, 0, 0));
            is_crushed_velocity_reset = true;
        }
        if (dust_back) dust_back->emissionEnabled = dusty && !is_finished;
        if (flips_temp >= 1) {
            AddCoins(cost_flip);
            total_flips++;
            std::string text = Tr("FLIP");
            if (flips_temp >= 2) text += " (x" + std::to_string(flips_temp) + ")";
            ShowHint(text, static_cast<int>(HintType::big));
            SoundScript::PlayVoice(SoundScript::FlipVoice);
            flips_temp = 0;
        } else if (angle_forward < 29) {
            flip_step = FlipType::None;
        }
    } else if (dust_back) {
        dust_back->emissionEnabled = false;
    }
    // Fuel burns with the throttle; nitro burns its own charge.
    if (!in_garage()) {
        bool burning = !is_wheels_destroyed && accel > 0 && accel < 1.02f;
        if (smoke_new) smoke_new->emissionEnabled = burning;
        if (burning) fuel = std::clamp(fuel - fuel_decrease * dt, 0.0f, max_fuel);
    }
}

// Works in two stages. Upside down with the tested wheels in the air, the pitch picks the
// direction; upright again, the flip counts only if the pitch has come round to the other side. A
// front flip noted at 40 counts at 350, but at 10 the car has merely rolled back and the step is
// dropped.
void CarController::FlipsDetect() {
    float pitch = transform()->eulerAngles().x;
    bool right_wheels_down = wheels.size() > 2 && (wheels[0].floorcontact || wheels[2].floorcontact);
    if (flip_step == FlipType::None) {
        if (angle_forward > 170 && !is_wheels_destroyed && !right_wheels_down) {
            if (pitch < 60)
                flip_step = FlipType::Front;
            else if (pitch > 300)
                flip_step = FlipType::Back;
        }
        return;
    }
    // Not upright yet: the noted direction is kept for later frames.
    if (angle_forward >= 30) return;
    if (pitch > 325) {
        if (flip_step == FlipType::Front) flips_temp++;
        flip_step = FlipType::None;
    } else if (pitch < 30) {
        if (flip_step == FlipType::Back) flips_temp++;
        flip_step = FlipType::None;
    }
}

// The distance line, the speed label, the fuel and nitro bars and the low-fuel blink.
void CarController::UpdateRaceGauges(Menu& menu, float speed) {
    if (level_length > 0 && (menu.progress_dist_car || menu.progress_dist_line)) {
        // At 300 of 1200 this is 0.25: the car mark moves a quarter of the line and the line grows
        // to a quarter of its full scale.
        const float p = std::clamp(car_real_distance / static_cast<float>(level_length), 0.0f, 1.0f);
        if (menu.progress_dist_car) {
            engine::Vector3 at = menu.progress_dist_car->localPosition();
            menu.progress_dist_car->set_localPosition(
                engine::Vector3(menu.progress_dist_start_pos + p * menu.progress_dist_length, at.y, at.z));
        }
        if (menu.progress_dist_line) {
            engine::Vector3 s = menu.progress_dist_line->localScale();
            menu.progress_dist_line->set_localScale(engine::Vector3(p * menu.progress_dist_scale, s.y, s.z));
        }
    }
    if (menu.speed_label) menu.speed_label->set_text(std::to_string(static_cast<int>(speed)));
    auto set_bar = [](engine::Transform* bar, float x) {
        engine::Vector3 s = bar->localScale();
        bar->set_localScale(engine::Vector3(x, s.y, s.z));
    };
    if (menu.fuel_bar && max_fuel > 0)
        set_bar(menu.fuel_bar.get(), menu.fuel_nitro_max_scale * fuel / max_fuel);
    if (menu.nitro_bar && is_nitro && max_nitro > 0)
        set_bar(menu.nitro_bar.get(), menu.fuel_nitro_max_scale * nitro / max_nitro);
    if (is_low_fuel) {
        if (menu.fuel_icon && menu.fuel_icon->activeMaterial()) {
            // A triangle wave of period 2 over the timer: white, red, white every 1.67 s.
            const float t = std::fmod(low_fuel_timer * 1.2f, 2.0f);
            // Folds the second half of the period back: at 1.25 s t is 1.5 and k is 0.5, halfway
            // back to white.
            const float k = t < 1 ? t : 2 - t;
            engine::Color c = engine::Color::Lerp(engine::Color(1, 1, 1, 1), menu.low_fuel_red, k);
            menu.fuel_icon->material()->data.color = c;
        }
        low_fuel_timer += engine::Time::deltaTime();
    }
}

// too_slow_time is a deadline in game time: one in the past is renewed, and -1 means the countdown
// has already ended a race. Armed at 100 it stands at 105, so the warning comes after 102.5 and
// the race ends after 104, if the throttle stays off.
void CarController::SlowDetect() {
    Level* level = Main::current_level.get();
    if (is_multiplayer || !is_started || !level || level->id == 0 || is_gameover || CurrentSpeed() >= 3)
        return;
    if (too_slow_time == -1) return;
    const float now = engine::Time::time();
    if (too_slow_time <= now) {
        too_slow_time = now + 5;
        // Lets the new countdown give its own warning.
        is_too_slow_hint_active = false;
        return;
    }
    if (accel > 0) {
        too_slow_time = 0;  // re-armed next frame: holding the throttle never runs it out
        return;
    }
    float left = too_slow_time - now;
    if (left < 2.5f && !is_too_slow_hint_active) {
        is_too_slow_hint_active = true;
        SoundScript::PlayVoice(SoundScript::TooSlowVoice);
        ShowHint(Tr("TOO_SLOW"), static_cast<int>(HintType::big_top));
    } else if (left < 1) {
        Main::DebugLog("Finish");
        too_slow_time = -1;
        FinishVoid("too_slow");
    }
}

// Counts afresh each frame the canisters within 1.8 units of the car, so one that falls off is
// lost from the count and one put back returns. At game over the number freezes for SettleRace to
// use.
void CarController::CheckFuelCanisters() {
    if (!is_transport_mode || is_gameover) return;
    int count = 0;
    for (auto& canister : fuel_canisters)
        if (canister && (canister->position() - transform()->position()).magnitude() <= 1.8f) count++;
    fuel_canister_count = count;
}

}  // namespace game
